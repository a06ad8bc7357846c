#pragma once
// Number helpers of the drawing engine.

namespace tulvi::game::sketchbook {

class MathUtil {
 public:
  // value folded into [min, max] by whole periods of max - min: 1.05 -> 0.05, 2.0 -> 0.0, -0.3 -> 0.7 in
  // [0, 1]. An empty range (max equal to min) gives min; max below min is logged and gives value.
  static float LoopValue(float value, float min, float max);
  // value + 1, wrapping to min at maxExclusive.
  static int IncrementIntLoop(int value, int minInclusive, int maxExclusive);
  // value - 1, wrapping to maxExclusive - 1 below min.
  static int DecrementIntLoop(int value, int minInclusive, int maxExclusive);
};

}  // namespace tulvi::game::sketchbook
