#pragma once
// The synthesizer's random numbers: small, fast and the same on every run for the same seed.
#include <cstdint>
#include <string_view>

namespace tulvi::content {

class SynthRandom {
 public:
  explicit SynthRandom(uint64_t seed) : _state(seed) {}

  uint64_t Next() {
    uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Uniform in [0, 1).
  double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
  // Uniform in [-1, 1).
  float Signed() { return static_cast<float>(Unit() * 2.0 - 1.0); }
  double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }
  // Uniform integer in [0, n).
  int Below(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<uint64_t>(n)); }
  bool Chance(double p) { return Unit() < p; }

 private:
  uint64_t _state;
};

// FNV-1a: stable seeds and digests from names.
inline uint64_t HashText(std::string_view text, uint64_t h = 0xCBF29CE484222325ull) {
  for (unsigned char c : text) h = (h ^ c) * 0x100000001B3ull;
  return h;
}

}  // namespace tulvi::content
