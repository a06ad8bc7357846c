#pragma once
// The easing set shared by the tweens and by every other eased motion in the game (the drawing engine's
// easing table indexes it directly): Robert Penner's equations in normalised form.
#include <cstdint>
#include <limits>
#include <string_view>

namespace tulvi::engine {

// The numeric values are stable and equal the drawing engine's easing indexes, so an int from its table can
// be cast to EEase. Out-in variants run the out half first, then the in half.
enum class EEase : uint8_t {
  Linear = 0,
  InQuad,
  OutQuad,
  InOutQuad,
  OutInQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  OutInCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  OutInQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  OutInQuint,
  InSine,
  OutSine,
  InOutSine,
  OutInSine,
  InExpo,
  OutExpo,
  InOutExpo,
  OutInExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  OutInCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  OutInElastic,
  InBack,
  OutBack,
  InOutBack,
  OutInBack,
  InBounce,
  OutBounce,
  InOutBounce,
  OutInBounce,
};

class Ease {
 public:
  static constexpr int COUNT = 41;
  // "Use the family's standard value" for the overshoot / amplitude parameter.
  static constexpr float STANDARD = std::numeric_limits<float>::quiet_NaN();
  // Overshoot of the back easings.
  static constexpr float BACK_OVERSHOOT = 1.70158f;
  // Period of the elastic easings as a fraction of the duration; in-out uses 1.5 times this.
  static constexpr float ELASTIC_PERIOD = 0.3f;

  // Eased progress for t in 0..1 (clamped). Returns exactly 0 at t = 0 and exactly 1 at t = 1 for every
  // easing. `overshootOrAmplitude` is the back overshoot (standard 1.70158) or the elastic amplitude
  // (standard 1; values below 1 count as 1); `period` replaces the elastic period when positive. Pure
  // function, safe anywhere.
  static float Evaluate(EEase ease, float t, float overshootOrAmplitude = STANDARD, float period = 0.0f);

  // Penner's (t, b, c, d) form: start value b, change c, elapsed t of duration d. d <= 0 yields b + c.
  static float Penner(EEase ease, float t, float b, float c, float d);

  // Name of an easing ("OutBack"), for logs and tests; "Unknown" for out-of-range values.
  static std::string_view Name(EEase ease);
};

}  // namespace tulvi::engine
