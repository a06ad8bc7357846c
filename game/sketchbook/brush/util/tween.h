#pragma once
// The drawing engine's easing table: TweenType indexes Tween::Methods, Penner's (t, b, c, d) functions.
// Every entry runs the engine's one easing implementation (engine/tween/ease.h), whose values equal
// these indexes.
#include <array>

#include "engine/core/math.h"

namespace tulvi::game::sketchbook {

enum class TweenType : int {
  Linear = 0,
  EaseInQuad,
  EaseOutQuad,
  EaseInOutQuad,
  EaseOutInQuad,
  EaseInCubic,
  EaseOutCubic,
  EaseInOutCubic,
  EaseOutInCubic,
  EaseInQuart,
  EaseOutQuart,
  EaseInOutQuart,
  EaseOutInQuart,
  EaseInQuint,
  EaseOutQuint,
  EaseInOutQuint,
  EaseOutInQuint,
  EaseInSine,
  EaseOutSine,
  EaseInOutSine,
  EaseOutInSine,
  EaseInExpo,
  EaseOutExpo,
  EaseInOutExpo,
  EaseOutInExpo,
  EaseInCirc,
  EaseOutCirc,
  EaseInOutCirc,
  EaseOutInCirc,
  EaseInElastic,
  EaseOutElastic,
  EaseInOutElastic,
  EaseOutInElastic,
  EaseInBack,
  EaseOutBack,
  EaseInOutBack,
  EaseOutInBack,
  EaseInBounce,
  EaseOutBounce,
  EaseInOutBounce,
  EaseOutInBounce,
};

class Tween {
 public:
  static constexpr int COUNT = 41;
  // Elapsed time t, start value b, total change c, duration d.
  using Method = float (*)(float t, float b, float c, float d);
  static const std::array<Method, COUNT> Methods;

  // The chosen easing of a float; an index outside the table eases linearly.
  static float ChangeFloat(float t, float b, float c, float d, TweenType type);
  // The same easing applied to each component.
  static engine::Vector3 ChangeVector(float t, const engine::Vector3& b, const engine::Vector3& c, float d,
                                      TweenType type);
};

}  // namespace tulvi::game::sketchbook
