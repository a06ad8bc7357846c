#pragma once
// A small seeded generator (splitmix64) whose sequence is the same on every platform and library,
// unlike the standard distributions.
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace tulvi::content {

class Rng {
 public:
  explicit Rng(uint64_t seed) : _state(seed) {}
  // A generator for one named job, independent of how many numbers other jobs drew.
  static Rng For(uint64_t seed, std::string_view name, uint64_t index = 0) {
    uint64_t h = 1469598103934665603ull ^ seed;
    for (char c : name) h = (h ^ static_cast<uint8_t>(c)) * 1099511628211ull;
    return Rng(h ^ (index * 0x9E3779B97F4A7C15ull));
  }
  uint64_t Next() {
    uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
  // Uniform in [lo, hi] (both included).
  int Range(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<uint64_t>(hi - lo + 1)); }
  double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }
  template <class T>
  void Shuffle(std::vector<T>& v) {
    for (size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[Next() % i]);
  }

 private:
  uint64_t _state;
};

}  // namespace tulvi::content
