/*
 * Checks the easing curves on their own, as functions from progress to a factor, with no tween or
 * manager involved. Broad properties come first, in a loop over indexes cast to EEase: exact end
 * points, clamping and the Penner form. A table then pins single values, one sweep looks at
 * overshoot, bounce and the optional shape parameter, and another checks that a chosen set of
 * curves does not fall. The last test ties enumerators to fixed numbers, so a reordered enum fails
 * there.
 */
#include "engine/tween/ease.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

namespace tulvi::engine {
namespace {

// The cast does no range check, so an index past the last easing gets through as well; the index
// test uses At(41) to reach the "Unknown" name.
EEase At(int i) {
  return static_cast<EEase>(i);
}

TEST(EaseTest, EveryEasingStartsAtZeroAndEndsAtOneExactly) {
  for (int i = 0; i < Ease::COUNT; ++i) {
    SCOPED_TRACE(std::string(Ease::Name(At(i))));
    EXPECT_EQ(Ease::Evaluate(At(i), 0.0f), 0.0f);
    EXPECT_EQ(Ease::Evaluate(At(i), 1.0f), 1.0f);
    // Outside 0..1 the progress is clamped.
    EXPECT_EQ(Ease::Evaluate(At(i), -0.5f), 0.0f);
    EXPECT_EQ(Ease::Evaluate(At(i), 1.5f), 1.0f);
    // Penner's form: b at t = 0, b + c at t = d.
    EXPECT_EQ(Ease::Penner(At(i), 0.0f, 3.0f, 2.5f, 0.7f), 3.0f);
    // The same 0.7f is passed as time and duration, so the two are exactly equal although 0.7 has
    // no exact float form, and 3 + 2.5 can be compared without a tolerance.
    EXPECT_EQ(Ease::Penner(At(i), 0.7f, 3.0f, 2.5f, 0.7f), 5.5f);
  }
}

TEST(EaseTest, KnownValues) {
  const double s = Ease::BACK_OVERSHOOT;
  // Expected values follow from the curve formulas. OutInQuad at 0.25 is half-way through its out
  // half: out-quad at 0.5 gives 0.75, halved to 0.375. At 0.75 it is half-way through the in half:
  // 0.5 + 0.25 / 2 = 0.625.
  struct Case {
    EEase ease;
    float t;
    double expected;
  } cases[] = {
      {EEase::Linear, 0.3f, 0.3},
      {EEase::InQuad, 0.5f, 0.25},
      {EEase::OutQuad, 0.5f, 0.75},
      {EEase::InOutQuad, 0.25f, 0.125},
      {EEase::InOutQuad, 0.75f, 0.875},
      {EEase::OutInQuad, 0.25f, 0.375},
      {EEase::OutInQuad, 0.75f, 0.625},
      {EEase::InCubic, 0.5f, 0.125},
      {EEase::OutCubic, 0.5f, 0.875},
      {EEase::InOutCubic, 0.25f, 0.0625},
      {EEase::InQuart, 0.5f, 0.0625},
      {EEase::OutQuart, 0.5f, 0.9375},
      {EEase::InQuint, 0.5f, 0.03125},
      {EEase::OutQuint, 0.5f, 0.96875},
      {EEase::InSine, 0.5f, 1 - std::cos(std::numbers::pi / 4)},
      {EEase::OutSine, 0.5f, std::sin(std::numbers::pi / 4)},
      {EEase::InOutSine, 0.5f, 0.5},
      {EEase::InExpo, 0.5f, 0.03125},
      {EEase::OutExpo, 0.5f, 0.96875},
      {EEase::InOutExpo, 0.5f, 0.5},
      {EEase::InCirc, 0.5f, 1 - std::sqrt(0.75)},
      {EEase::OutCirc, 0.5f, std::sqrt(0.75)},
      {EEase::InElastic, 0.5f, -0.015625},
      {EEase::OutElastic, 0.5f, 1.015625},
      {EEase::InOutElastic, 0.5f, 0.5},
      {EEase::InBack, 0.5f, 0.25 * ((s + 1) * 0.5 - s)},
      {EEase::OutBack, 0.5f, 1 + 0.25 * ((s + 1) * -0.5 + s)},
      {EEase::InOutBack, 0.5f, 0.5},
      {EEase::OutBounce, 0.5f, 0.765625},
      {EEase::InBounce, 0.5f, 0.234375},
      {EEase::InOutBounce, 0.5f, 0.5},
      {EEase::OutInBounce, 0.25f, 0.3828125},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(Ease::Name(c.ease)) + " at " + std::to_string(c.t));
    EXPECT_NEAR(Ease::Evaluate(c.ease, c.t), c.expected, 1e-5);
  }
}

TEST(EaseTest, BackOvershootsAndBounceStaysWithinTheEnd) {
  float maxOutBack = 0, maxOutBounce = 0, minInBack = 0;
  for (int i = 1; i < 1000; ++i) {
    const float t = i / 1000.0f;
    maxOutBack = std::max(maxOutBack, Ease::Evaluate(EEase::OutBack, t));
    minInBack = std::min(minInBack, Ease::Evaluate(EEase::InBack, t));
    maxOutBounce = std::max(maxOutBounce, Ease::Evaluate(EEase::OutBounce, t));
    EXPECT_GE(Ease::Evaluate(EEase::OutBounce, t), 0.0f);
  }
  EXPECT_GT(maxOutBack, 1.05f);
  EXPECT_LT(minInBack, -0.05f);
  EXPECT_LE(maxOutBounce, 1.0f);
  // The overshoot parameter shapes it: none at all makes in-back a plain cubic.
  EXPECT_NEAR(Ease::Evaluate(EEase::InBack, 0.5f, 0.0f), 0.125f, 1e-6);
  // For the back curves the third argument is the overshoot; for the elastic ones it is the
  // amplitude.
  EXPECT_GT(Ease::Evaluate(EEase::OutBack, 0.8f, 3.0f), Ease::Evaluate(EEase::OutBack, 0.8f));
  EXPECT_FLOAT_EQ(Ease::Evaluate(EEase::OutBack, 0.8f, Ease::BACK_OVERSHOOT),
                  Ease::Evaluate(EEase::OutBack, 0.8f));
  // Elastic: amplitude 1 is the standard one; a larger amplitude swings wider.
  EXPECT_FLOAT_EQ(Ease::Evaluate(EEase::OutElastic, 0.5f, 1.0f), Ease::Evaluate(EEase::OutElastic, 0.5f));
  // Magnitudes are compared because the in-elastic curve swings to both sides of zero.
  EXPECT_GT(std::abs(Ease::Evaluate(EEase::InElastic, 0.9f, 2.0f)),
            std::abs(Ease::Evaluate(EEase::InElastic, 0.9f)));
}

TEST(EaseTest, PolynomialFamiliesRiseMonotonically) {
  // The back, elastic and bounce families are left out because they turn back on their way.
  const EEase rising[] = {EEase::InQuad, EEase::OutQuad, EEase::InOutCubic, EEase::OutQuart, EEase::InQuint,
                          EEase::InSine, EEase::OutSine, EEase::InOutSine,  EEase::InExpo,   EEase::OutExpo,
                          EEase::InCirc, EEase::OutCirc, EEase::OutInQuad,  EEase::OutInCirc};
  for (EEase e : rising) {
    SCOPED_TRACE(std::string(Ease::Name(e)));
    float previous = 0;
    for (int i = 1; i <= 200; ++i) {
      const float v = Ease::Evaluate(e, i / 200.0f);
      // Equal neighbours pass, so rounding that flattens a slow stretch does not fail the sweep.
      EXPECT_GE(v, previous);
      previous = v;
    }
  }
}

TEST(EaseTest, ValuesMatchTheDrawingEngineIndexes) {
  EXPECT_EQ(At(0), EEase::Linear);
  EXPECT_EQ(At(1), EEase::InQuad);
  EXPECT_EQ(At(6), EEase::OutCubic);
  EXPECT_EQ(At(17), EEase::InSine);
  EXPECT_EQ(At(18), EEase::OutSine);
  EXPECT_EQ(At(26), EEase::OutCirc);
  EXPECT_EQ(At(34), EEase::OutBack);
  EXPECT_EQ(At(35), EEase::InOutBack);
  EXPECT_EQ(At(40), EEase::OutInBounce);
  EXPECT_EQ(Ease::Name(EEase::OutBack), "OutBack");
  EXPECT_EQ(Ease::Name(At(41)), "Unknown");
}

}  // namespace
}  // namespace tulvi::engine
