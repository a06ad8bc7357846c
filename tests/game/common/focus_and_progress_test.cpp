#include <gtest/gtest.h>

#include "engine/render/material.h"
#include "engine/render/screen.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "game/common/focus.h"
#include "game/common/focus_mask.h"
#include "game/common/loading_progress.h"
#include "game/common/screen_effect_manager.h"
#include "tests/game/common/common_fixture.h"

namespace tulvi::game::common {
namespace {

class FocusAndProgressTest : public ::testing::Test, public testing::CommonFixture {};

TEST_F(FocusAndProgressTest, FocusPlacesItsHoleAndAnimatesItsSize) {
  Focus* focus = ScreenEffectManager::Instance()->Focus();
  ASSERT_NE(focus, nullptr);
  focus->SetPosition(320, 540);  // screen pixels of the 1280 x 720 screen
  engine::Vector4 position = focus->material->GetVector(Focus::MASK_POSITION);
  EXPECT_FLOAT_EQ(position.x, 320.0f / engine::Screen::width());
  EXPECT_FLOAT_EQ(position.y, 540.0f / engine::Screen::height());
  focus->SetSize(0.1f);
  EXPECT_FLOAT_EQ(focus->Size(), 0.1f);
  auto texture = std::make_shared<engine::Texture2D>(4, 4, engine::Color32{255, 255, 255, 255});
  focus->SetTexture2D(texture);
  EXPECT_EQ(focus->material->GetTexture(Focus::MASK_TEX), texture);

  int ended = 0;
  focus->Change(0.5f, 1.0f, [&] { ++ended; });
  h.RunSeconds(0.5);
  EXPECT_NEAR(focus->Size(), 0.3f, 1e-3f);  // linear by default
  h.RunSeconds(0.55);
  EXPECT_FLOAT_EQ(focus->Size(), 0.5f);
  EXPECT_EQ(ended, 1);

  // A custom curve replaces the standard easing until a standard one is set again.
  focus->SetEase([](float t) { return t * t; });
  focus->Change(1.5f, 1.0f, nullptr);
  h.RunSeconds(0.5);
  EXPECT_NEAR(focus->Size(), 0.75f, 1e-2f);
  h.RunSeconds(0.6);
  focus->SetEase(engine::EEase::Linear);
  focus->Change(0.5f, 1.0f, nullptr);
  h.RunSeconds(0.5);
  EXPECT_NEAR(focus->Size(), 1.0f, 1e-2f);
}

TEST_F(FocusAndProgressTest, TheFocusHoleLetsTouchesThroughAndTheDimTakesThem) {
  Focus* focus = ScreenEffectManager::Instance()->Focus();
  focus->GetComponent<FocusMask>()->raycastTarget = true;
  focus->SetAlpha(0.6f);
  focus->SetPosition(640, 360);
  focus->SetSize(0.2f);  // 144 pixels of radius around the scene's button
  h.RunFrames(1);
  TapMiddle();
  EXPECT_EQ(clicks, 1);
  focus->SetPosition(100, 100);
  h.RunFrames(1);
  TapMiddle();
  EXPECT_EQ(clicks, 1);
}

TEST_F(FocusAndProgressTest, TheProgressSliderSlidesByItselfAndWraps) {
  LoadingProgress* progress = ScreenEffectManager::Instance()->LoadingProgress();
  ASSERT_NE(progress, nullptr);
  // The pictures come from the built content; without them the picture count below would be zero.
  ASSERT_FALSE(progress->animationSprites.empty());
  progress->GetGameObject()->SetActive(true);
  progress->Reset();
  engine::Slider* slider = progress->StartAnimation(10, 0.25f, true);
  ASSERT_NE(slider, nullptr);
  EXPECT_EQ(slider, progress->slider.Get());
  std::vector<float> values;
  for (int i = 0; i < 5; ++i) {
    h.RunSeconds(0.1);
    values.push_back(slider->Value());
  }
  EXPECT_EQ(values, (std::vector<float>{0.25f, 0.5f, 0.75f, 0.0f, 0.25f}));
  // The pictures step at the same rate.
  EXPECT_EQ(progress->CurrentSpriteIndex(), 5 % static_cast<int>(progress->animationSprites.size()));
  progress->StopAnimation();
  h.RunSeconds(0.5);
  EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
  // Without auto sliding only the pictures move.
  progress->StartAnimation(10, 0.25f, false);
  h.RunSeconds(0.5);
  EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
}

}  // namespace
}  // namespace tulvi::game::common
