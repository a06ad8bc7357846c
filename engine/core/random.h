#pragma once
// Random: the one seedable random source that everything drawing random numbers uses (xoshiro128**,
// the same sequence on every platform for a given seed). Main thread only.
#include <array>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

#include "engine/core/math.h"

namespace tulvi::engine {

class Random {
 public:
  using State = std::array<uint32_t, 4>;

  // Restarts the sequence from seed. Until called, the source is seeded with 0x7475'6c76.
  static void InitState(uint32_t seed);
  static uint32_t Seed();
  static State GetState();
  static void SetState(const State& state);

  // Uniform integer in [min, maxExclusive); min when the range is empty.
  static int Range(int min, int maxExclusive);
  // Uniform float in [min, maxInclusive] (also when max < min: a value between the two).
  static float Range(float min, float maxInclusive);
  // Uniform float in [0, 1], both ends included.
  static float Value();
  // Uniform double in [0, 1).
  static double NextDouble();
  static uint32_t NextUInt();
  // A point uniformly inside the unit circle.
  static Vector2 InsideUnitCircle();

  // Fisher-Yates shuffle of [first, last).
  template <class It>
  static void Shuffle(It first, It last) {
    auto n = std::distance(first, last);
    for (auto i = n - 1; i > 0; --i) std::iter_swap(first + i, first + Range(0, static_cast<int>(i) + 1));
  }
  template <class T>
  static void Shuffle(std::vector<T>& items) {
    Shuffle(items.begin(), items.end());
  }
};

}  // namespace tulvi::engine
