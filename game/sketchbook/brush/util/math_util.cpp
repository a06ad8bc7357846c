/*
 * Wraps floats by whole periods and steps integers round a half-open range.
 */
#include "game/sketchbook/brush/util/math_util.h"

#include <cmath>

#include "engine/core/log.h"

namespace tulvi::game::sketchbook {

float MathUtil::LoopValue(float value, float min, float max) {
  const float range = max - min;
  if (range < 0) {
    engine::Log::Error("max must be greater than min");
    return value;
  }
  // An empty range has one value; dividing by it would give infinities and NaN.
  if (range == 0) return min;
  // 2.5 in [0, 1] drops trunc(1.5) + 1 = 2 periods and gives 0.5. Max itself is returned
  // unchanged, while whole periods above it land on min.
  if (value > max) return value - range * (std::trunc((value - max) / range) + 1);
  if (value < min) return value + range * (1 - std::trunc((value - min) / range));
  return value;
}

// A single step, not a modulo: a value already past the end also goes to minInclusive.
int MathUtil::IncrementIntLoop(int value, int minInclusive, int maxExclusive) {
  const int next = value + 1;
  return next >= maxExclusive ? minInclusive : next;
}

int MathUtil::DecrementIntLoop(int value, int minInclusive, int maxExclusive) {
  const int next = value - 1;
  return next < minInclusive ? maxExclusive - 1 : next;
}

}  // namespace tulvi::game::sketchbook
