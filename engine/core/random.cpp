/*
 * Serves integers, floats, doubles and points from one process-wide generator. The helpers all
 * draw through NextUInt, so a draw by one caller shifts what later callers get. GetState and
 * SetState save and restore the position in that sequence.
 */
#include "engine/core/random.h"

#include <cmath>

namespace tulvi::engine {
namespace {

constexpr uint32_t DEFAULT_SEED = 0x74756c76;

struct Generator {
  Random::State s{};
  uint32_t seed = 0;

  void Init(uint32_t value) {
    seed = value;
    uint64_t x = value;
    for (uint32_t& word : s) {
      // splitmix64 spreads the seed over the whole state (never all zero).
      uint64_t z = (x += 0x9e3779b97f4a7c15ull);
      z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
      z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
      word = static_cast<uint32_t>((z ^ (z >> 31)) >> 16);
    }
    if ((s[0] | s[1] | s[2] | s[3]) == 0) s[0] = 1;
  }

  static uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

  uint32_t Next() {
    uint32_t result = Rotl(s[1] * 5, 7) * 9;
    uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
  }
};

Generator& Gen() {
  static Generator g = [] {
    Generator init;
    init.Init(DEFAULT_SEED);
    return init;
  }();
  return g;
}

}  // namespace

void Random::InitState(uint32_t seed) {
  Gen().Init(seed);
}
uint32_t Random::Seed() {
  return Gen().seed;
}
Random::State Random::GetState() {
  return Gen().s;
}
// The stored seed is left alone, so Seed() still reports the last value given to InitState.
void Random::SetState(const State& state) {
  Gen().s = state;
}

uint32_t Random::NextUInt() {
  return Gen().Next();
}

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  // Widened before subtracting: from INT_MIN to INT_MAX the difference is 4294967295, which
  // overflows int.
  uint64_t range = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
  // Lemire's multiply-and-reject: unbiased for every range.
  uint64_t m = static_cast<uint64_t>(NextUInt()) * range;
  uint32_t low = static_cast<uint32_t>(m);
  if (low < range) {
    // This is 2^32 mod range. For range 6 it is 4, so low words 0 to 3 are redrawn and each result
    // keeps the same number of inputs.
    uint32_t threshold = static_cast<uint32_t>((0x100000000ull - range) % range);
    while (low < threshold) {
      m = static_cast<uint64_t>(NextUInt()) * range;
      low = static_cast<uint32_t>(m);
    }
  }
  return static_cast<int>(min + static_cast<int64_t>(m >> 32));
}

float Random::Value() {
  // The 24 bits kept fit a float exactly, and dividing by 2^24 - 1 lets the largest draw reach 1.
  return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float Random::Range(float min, float maxInclusive) {
  return min + (maxInclusive - min) * Value();
}

double Random::NextDouble() {
  // Two draws give 27 high and 26 low bits, together the 53 bits a double holds exactly.
  uint64_t hi = NextUInt() >> 5, lo = NextUInt() >> 6;
  return static_cast<double>(hi * 67108864ull + lo) / 9007199254740992.0;
}

Vector2 Random::InsideUnitCircle() {
  double angle = NextDouble() * 6.283185307179586;
  // The root spreads points evenly by area; a plain uniform radius would crowd them at the centre.
  double radius = std::sqrt(NextDouble());
  return {static_cast<float>(radius * std::cos(angle)), static_cast<float>(radius * std::sin(angle))};
}

}  // namespace tulvi::engine
