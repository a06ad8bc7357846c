/*
 * Plays the success mark from its template on a simulated clock of 60 frames a second and checks
 * what shows at chosen frames. The fixture builds one mark with nothing visible; a test starts the
 * fill, the full show or the mirrored show, then steps the harness. The ring's arc runs from 360
 * (undrawn) to 0 (complete), after which a second star flies to the end point and a callback
 * reports its arrival. Expectations are tied to frame counts, so a change of timing in the effect
 * shifts them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/templates.h"
#include "engine/animation/animator.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "engine/testing/test_harness.h"
#include "game/common/arc_sprite_renderer.h"
#include "game/common/game_data.h"
#include "game/common/success_effect.h"
#include "game/scenes/common_templates.h"
#include "game/scenes/success_effect_template.h"

namespace tulvi::game::common {
namespace {

using engine::GameObject;
using engine::Vector3;

class SuccessEffectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scenes::RegisterCommonTemplates();
    h.Scenes().Register("Game", [](engine::Scene&) {});
    h.Scenes().LoadScene("Game");
    h.RunFrames(1);
    // SpotGameMode is static and outlives a test, so it is set before the mark exists and put back
    // in TearDown; otherwise the versus test would change the tests that run after it.
    GameData::SpotGameMode = GameData::ESpotMode::Single;
    GameObject* go = engine::Templates::Instantiate(scenes::SUCCESS_EFFECT_TEMPLATE);
    go->GetTransform()->SetPosition({1, 1, 0});
    effect = go->GetComponent<SuccessEffect>();
  }
  void TearDown() override { GameData::SpotGameMode = GameData::ESpotMode::Single; }
  // Gives null once the flying star has been destroyed, so tests ask again after running frames
  // instead of keeping the pointer.
  GameObject* Flying() { return effect->objStarFlying.Get(); }
  float StarAlpha() { return effect->objStar->GetComponent<engine::SpriteRenderer>()->color().a; }

  engine::TestHarness h;
  SuccessEffect* effect = nullptr;
};

TEST_F(SuccessEffectTest, ANewMarkShowsNothingYet) {
  ASSERT_NE(effect, nullptr);
  ASSERT_NE(Flying(), nullptr);
  EXPECT_FALSE(Flying()->ActiveSelf());
  EXPECT_EQ(StarAlpha(), 0.0f);
  EXPECT_EQ(effect->Ring()->Arc(), 360.0f);
  EXPECT_EQ(effect->Ring()->material->GetFloat("_Arc2"), 360.0f);
  EXPECT_FALSE(effect->GetComponent<engine::Animator>()->GetBool("ShowEffect"));
  h.RunSeconds(1);
  EXPECT_EQ(effect->Ring()->Arc(), 360.0f);
}

TEST_F(SuccessEffectTest, TheFillDrawsTheRingInNineFrames) {
  effect->StartFillEffect();
  EXPECT_EQ(effect->Ring()->Arc(), 360.0f);
  std::vector<float> steps;
  // Nine steps of 40 take 360 to 0; the two frames beyond them show that the arc stops at 0.
  for (int i = 0; i < 11; ++i) {
    h.RunFrames(1);
    steps.push_back(effect->Ring()->Arc());
  }
  EXPECT_EQ(steps, (std::vector<float>{320, 280, 240, 200, 160, 120, 80, 40, 0, 0, 0}));
}

TEST_F(SuccessEffectTest, ThePlayersFindFliesAStarThatPulsesThenReportsIt) {
  int arrived = 0;
  const Vector3 end{-4, 3, 0};
  effect->Show(
      end, [&] { ++arrived; }, false);
  EXPECT_EQ(effect->Ring()->sprite(), effect->sprSuccessRound[0]);
  EXPECT_TRUE(effect->GetComponent<engine::Animator>()->GetBool("ShowEffect"));
  // The animation draws the ring in and brings up the star, then the other star leaves.
  h.RunSeconds(0.34);
  EXPECT_EQ(effect->Ring()->Arc(), 0.0f);
  EXPECT_NEAR(StarAlpha(), 1.0f, 1e-3f);
  EXPECT_FALSE(Flying()->ActiveSelf());
  // The flight moves from the frame it starts in: 0.4 s (24 frames) to the end point, growing to full
  // size; then 0.2 s up and 0.2 s back.
  ASSERT_TRUE(h.RunUntil([&] { return Flying()->ActiveSelf(); }, 30));
  // The frame that activated the star already moved it, so 23 more make the 24 of the flight.
  h.RunFrames(23);
  Vector3 p = Flying()->GetTransform()->Position();
  EXPECT_NEAR(p.x, end.x, 1e-3f);
  EXPECT_NEAR(p.y, end.y, 1e-3f);
  EXPECT_NEAR(Flying()->GetTransform()->LocalScale().x, 1.0f, 1e-3f);
  h.RunSeconds(0.2);
  EXPECT_NEAR(Flying()->GetTransform()->LocalScale().x, 1.1f, 1e-3f);
  // In single play the arrival is reported after the pulse, 0.8 s after take-off, not when the
  // star reaches the end point.
  EXPECT_EQ(arrived, 0);
  h.RunSeconds(0.2);
  EXPECT_EQ(arrived, 1);
  EXPECT_NEAR(Flying()->GetTransform()->LocalScale().x, 1.0f, 1e-3f);
  // The flying star goes 0.2 s later; the mark stays.
  h.RunSeconds(0.25);
  EXPECT_EQ(effect->objStarFlying.Get(), nullptr);
  EXPECT_FALSE(effect->IsDestroyed());
  h.RunSeconds(1);
  EXPECT_EQ(arrived, 1);
}

TEST_F(SuccessEffectTest, InVersusPlayTheStarShrinksAwayAsItArrives) {
  GameData::SpotGameMode = GameData::ESpotMode::VSMode;
  int arrived = 0;
  effect->Show(
      {3, -2, 0}, [&] { ++arrived; }, true);
  EXPECT_EQ(effect->Ring()->sprite(), effect->sprSuccessRound[1]);
  ASSERT_TRUE(h.RunUntil([&] { return Flying()->ActiveSelf(); }, 60));
  h.RunFrames(17);  // 0.3 s of flight: the shrink starts now
  EXPECT_NEAR(Flying()->GetTransform()->LocalScale().x, 0.6f, 1e-3f);
  EXPECT_EQ(arrived, 0);
  // The take-off frame and the 17 above made 18; six more reach 24, or 0.4 s, where the scale is 0
  // and the callback has fired without a pulse.
  h.RunFrames(6);
  EXPECT_NEAR(Flying()->GetTransform()->LocalScale().x, 0.0f, 1e-3f);
  EXPECT_EQ(arrived, 1);
}

TEST_F(SuccessEffectTest, TheMirroredMarkOnlyDrawsItsRing) {
  effect->ShowSymmetryEffect(true);
  EXPECT_EQ(effect->Ring()->sprite(), effect->sprSuccessRound[1]);
  h.RunSeconds(1);
  EXPECT_EQ(effect->Ring()->Arc(), 0.0f);
  EXPECT_FALSE(Flying()->ActiveSelf());
  EXPECT_EQ(StarAlpha(), 0.0f);
}

TEST_F(SuccessEffectTest, TheFlightCurvesOneWayOrTheOther) {
  // Half way, one axis is further along (out-sine) than the other (linear).
  int curvedX = 0, curvedY = 0;
  for (int i = 0; i < 12; ++i) {
    GameObject* go2 = engine::Templates::Instantiate(scenes::SUCCESS_EFFECT_TEMPLATE);
    SuccessEffect* e2 = go2->GetComponent<SuccessEffect>();
    e2->Show({4, 4, 0}, nullptr, false);
    // Launched directly, because at 0.2 s the flight that Show leads to has not begun. Over a
    // distance of 4 the linear axis is at 2 and the out-sine axis at about 2.83, so a margin of
    // 0.3 tells them apart.
    e2->FlyingStar();
    h.RunSeconds(0.2);
    const Vector3 p = e2->objStarFlying->GetTransform()->Position();
    if (p.x > p.y + 0.3f) ++curvedX;
    if (p.y > p.x + 0.3f) ++curvedY;
    engine::Object::Destroy(go2);
    h.RunFrames(1);
  }
  // If both ways are equally likely, 12 flights all bending alike have a chance of 2 in 4096.
  EXPECT_EQ(curvedX + curvedY, 12);
  EXPECT_GT(curvedX, 0);
  EXPECT_GT(curvedY, 0);
}

}  // namespace
}  // namespace tulvi::game::common
