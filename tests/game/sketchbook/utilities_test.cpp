// The drawing engine's small utilities: the easing table, MathUtil, colour conversion.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/sketchbook/brush/util/color_util.h"
#include "game/sketchbook/brush/util/math_util.h"
#include "game/sketchbook/brush/util/tween.h"

namespace tulvi::game::sketchbook {
namespace {

// Checks pure helper functions against tables of worked values. The tween arguments are time,
// start, change and duration, so (2, 3, 5, 2) ends at 3 + 5 = 8. The table is also called directly
// by index, which ties the order of Methods to the values of TweenType.
TEST(TweenTable, EveryEasingStartsAtBAndEndsAtBPlusC) {
  for (int i = 0; i < Tween::COUNT; ++i) {
    const auto type = static_cast<TweenType>(i);
    EXPECT_FLOAT_EQ(Tween::ChangeFloat(0, 3, 5, 2, type), 3) << i;
    EXPECT_FLOAT_EQ(Tween::ChangeFloat(2, 3, 5, 2, type), 8) << i;
    EXPECT_EQ(Tween::Methods[static_cast<size_t>(i)](1, 3, 5, 2), Tween::ChangeFloat(1, 3, 5, 2, type)) << i;
  }
}

TEST(TweenTable, OutBackOvershootsAndOutBounceNeverDoes) {
  float backPeak = 0, bouncePeak = 0;
  for (int k = 0; k <= 100; ++k) {
    backPeak = std::max(backPeak, Tween::ChangeFloat(k / 100.0f, 0, 10, 1, TweenType::EaseOutBack));
    bouncePeak = std::max(bouncePeak, Tween::ChangeFloat(k / 100.0f, 0, 10, 1, TweenType::EaseOutBounce));
  }
  // The range ends at 10, so easing out with "back" must pass it by more than 0.5 on the way.
  EXPECT_GT(backPeak, 10.5f);
  EXPECT_LE(bouncePeak, 10.0f + 1e-5f);
}

TEST(TweenTable, VectorsEaseEachComponent) {
  const engine::Vector3 v =
      Tween::ChangeVector(0.5f, {0, 10, -4}, {2, -10, 8}, 1, TweenType::Linear);
  EXPECT_FLOAT_EQ(v.x, 1);
  EXPECT_FLOAT_EQ(v.y, 5);
  EXPECT_FLOAT_EQ(v.z, 0);
}

TEST(MathUtil, LoopValueFoldsIntoTheRange) {
  struct Case {
    float value, min, max, expected;
  } cases[] = {{1.05f, 0, 1, 0.05f}, {2.0f, 0, 1, 0.0f}, {-0.3f, 0, 1, 0.7f}, {1.0f, 0, 1, 1.0f},
               {0.4f, 0, 1, 0.4f},   {7.5f, 2, 4, 3.5f},  {5.0f, 3, 3, 3.0f},   {-1e30f, 2, 2, 2.0f}};
  for (const auto& c : cases)
    EXPECT_NEAR(MathUtil::LoopValue(c.value, c.min, c.max), c.expected, 1e-5f) << c.value << " in " << c.min;
}

TEST(MathUtil, LoopValueWithMaxBelowMinIsLogged) {
  engine::LogCapture log;
  // With the bounds reversed, the value comes back unchanged.
  EXPECT_FLOAT_EQ(MathUtil::LoopValue(0.5f, 1, 0), 0.5f);
  EXPECT_TRUE(log.Contains("max must be greater than min"));
}

// The upper bound is exclusive: in 0..4, 3 steps up to 0 and 0 steps down to 3.
TEST(MathUtil, IntLoopsWrap) {
  EXPECT_EQ(MathUtil::IncrementIntLoop(3, 0, 4), 0);
  EXPECT_EQ(MathUtil::IncrementIntLoop(2, 0, 4), 3);
  EXPECT_EQ(MathUtil::DecrementIntLoop(0, 0, 4), 3);
  EXPECT_EQ(MathUtil::DecrementIntLoop(2, 0, 4), 1);
}

TEST(ColorUtil, ConversionsAreTheStandardOnes) {
  struct Case {
    float r, g, b, h, s, v;
  } cases[] = {{1, 0, 0, 0, 1, 1},           {0, 1, 0, 1.0f / 3, 1, 1}, {0, 0, 1, 2.0f / 3, 1, 1},
               {1, 0, 1, 5.0f / 6, 1, 1},    {0.5f, 0.5f, 0.5f, 0, 0, 0.5f}, {0, 0, 0, 0, 0, 0},
               {1, 0.5f, 0, 1.0f / 12, 1, 1}};
  for (const auto& c : cases) {
    float h, s, v, r, g, b;
    ColorUtil::RgbToHsv(c.r, c.g, c.b, h, s, v);
    EXPECT_NEAR(h, c.h, 1e-6f);
    EXPECT_NEAR(s, c.s, 1e-6f);
    EXPECT_NEAR(v, c.v, 1e-6f);
    // Converting the result back must restore the input, greys and black included, where hue and
    // saturation are 0.
    ColorUtil::HsvToRgb(h, s, v, r, g, b);
    EXPECT_NEAR(r, c.r, 1e-6f);
    EXPECT_NEAR(g, c.g, 1e-6f);
    EXPECT_NEAR(b, c.b, 1e-6f);
  }
  // Starting from 1 shows that the outputs really are overwritten with 0.
  float r = 1, g = 1, b = 1;
  ColorUtil::HsvToRgb(1.0f, 1, 1, r, g, b);  // sextant 6 is outside 0..5
  EXPECT_EQ(r + g + b, 0);
}

TEST(ColorUtil, RandomColoursJumpInHue) {
  engine::Random::InitState(3);
  float previous = -1;
  for (int i = 0; i < 20; ++i) {
    const engine::Color32 c = ColorUtil::GetRandomColor();
    float h, s, v;
    ColorUtil::RgbToHsv(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, h, s, v);
    EXPECT_NEAR(v, 1, 0.01f);
    EXPECT_GE(s, 0.79f);
    if (previous >= 0) {
      // Adding 1 before fmod keeps the step positive across the wrap: from 0.9 to 0.1 it is 0.2.
      // The bounds demand a jump of about a fifth of the wheel in either direction, with a margin
      // for 8-bit rounding.
      const float step = std::fmod(h - previous + 1, 1.0f);
      EXPECT_GE(step, 0.19f);
      EXPECT_LE(step, 0.81f);
    }
    previous = h;
  }
}

}  // namespace
}  // namespace tulvi::game::sketchbook
