/*
 * Runs fade and colour tweens on a sprite renderer by stepping the harness frame by frame, then
 * checks the colour midway, at the end, after a kill and after the target is destroyed. At 60
 * frames per second, 30 frames are half a second.
 */
#include "engine/render/sprite_renderer_tweens.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/testing/test_harness.h"
#include "engine/tween/tween_manager.h"

namespace tulvi::engine {
namespace {

class SpriteRendererTweensTest : public ::testing::Test {
 protected:
  TestHarness harness;  // 60 frames per second
  SpriteRenderer& Make() { return *GameObject::Create("sprite")->AddComponent<SpriteRenderer>(); }
};

TEST_F(SpriteRendererTweensTest, FadeChangesOnlyAlphaAndColorChangesAll) {
  SpriteRenderer& r = Make();
  r.SetColor({1, 0.5f, 0, 1});
  DOFade(r, 0, 1.0f).SetEase(EEase::Linear);
  harness.RunFrames(30);
  // Midway values are compared with a tolerance, while finished tweens must land exactly on their
  // target.
  EXPECT_NEAR(r.color().a, 0.5f, 1e-4f);
  EXPECT_EQ(r.color().g, 0.5f);
  harness.RunFrames(30);
  EXPECT_EQ(r.color(), (Color{1, 0.5f, 0, 0}));

  // Starts from the faded colour {1, 0.5, 0, 0}, so after 15 of 30 frames red, blue and alpha all
  // pass 0.5.
  DOColor(r, {0, 0, 1, 1}, 0.5f).SetEase(EEase::Linear);
  harness.RunFrames(15);
  EXPECT_NEAR(r.color().r, 0.5f, 1e-4f);
  EXPECT_NEAR(r.color().b, 0.5f, 1e-4f);
  EXPECT_NEAR(r.color().a, 0.5f, 1e-4f);
  harness.RunFrames(15);
  EXPECT_EQ(r.color(), (Color{0, 0, 1, 1}));
}

TEST_F(SpriteRendererTweensTest, KilledByTargetAndQuietWhenTheRendererDies) {
  SpriteRenderer& r = Make();
  bool completed = false;
  DOFade(r, 0, 1.0f).OnComplete([&] { completed = true; });
  harness.RunFrames(10);
  EXPECT_EQ(DOKill(r), 1);
  float alpha = r.color().a;
  harness.RunFrames(10);
  EXPECT_EQ(r.color().a, alpha);

  SpriteRenderer& other = Make();
  DOColor(other, Color::Clear(), 0.5f).OnComplete([&] { completed = true; });
  harness.RunFrames(5);
  // Destroyed after 5 of 30 frames; the 60 that follow would complete any tween still running.
  Object::Destroy(other.GetGameObject());
  harness.RunFrames(60);
  EXPECT_FALSE(completed);
  EXPECT_EQ(TweenManager::Default().ActiveCount(), 0);
}

}  // namespace
}  // namespace tulvi::engine
