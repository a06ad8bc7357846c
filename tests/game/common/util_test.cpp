/*
 * Checks the shared helper's timed work: delayed callbacks, the shake and pulse animations, and
 * the particle switch. The helper only starts the work; the harness then steps frames of 1/60 s,
 * and the tests compare the state at step boundaries. Targets that are null or destroyed midway
 * are covered by running on for a second, where finishing without a crash is the result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/particles/particle_system.h"
#include "engine/testing/test_harness.h"
#include "game/common/util.h"

namespace tulvi::game::common {
namespace {

using engine::GameObject;
using engine::TestHarness;
using engine::Vector3;

class UtilTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.Scenes().Register("A", [](engine::Scene&) {});
    h.Scenes().LoadScene("A");
    h.RunFrames(1);
  }
  TestHarness h;
};

TEST_F(UtilTest, DelayCallbackRunsAfterItsDelayOfGameTime) {
  int calls = 0;
  Util::Instance()->DelayCallback(0.5f, [&] { ++calls; });
  // 0.5 s is 30 frames, so after 29 the callback must still be pending, and the next frame runs
  // it.
  h.RunFrames(29);
  EXPECT_EQ(calls, 0);
  h.RunFrames(1);
  EXPECT_EQ(calls, 1);
  h.RunSeconds(1);
  EXPECT_EQ(calls, 1);
  // Without a callback nothing happens; a stopped delay never calls.
  Util::Instance()->DelayCallback(0.1f, nullptr);
  engine::CoroutineHandle handle = Util::Instance()->DelayCallback(0.1f, [&] { ++calls; });
  // Stopped before any frame runs; if the delay went on, the count below would be 2.
  handle.Stop();
  h.RunSeconds(1);
  EXPECT_EQ(calls, 1);
}

TEST_F(UtilTest, DelayCallbackSurvivesSceneLoads) {
  int calls = 0;
  Util::Instance()->DelayCallback(0.5f, [&] { ++calls; });
  // The delay is started before the load, so whatever runs it must not belong to the scene being
  // replaced.
  h.Scenes().LoadScene("A");
  h.RunSeconds(1);
  EXPECT_EQ(calls, 1);
}

TEST_F(UtilTest, ShakingMovesRightLeftAndBackTwice) {
  GameObject* obj = GameObject::Create("Shaken");
  obj->GetTransform()->SetPosition({1, 2, 3});
  Util::Instance()->AnimationShaking(obj, 0.5f, 0.1f);
  // Sampled at the end of each 0.1 s step: right, left, home, then the same again; z goes to 0.
  const std::vector<float> xs = {1.5f, 0.5f, 1.0f, 1.5f, 0.5f, 1.0f};
  for (float x : xs) {
    // Six frames are one 0.1 s step, so the samples fall where a step ends: 1 + 0.5, then 1 - 0.5,
    // then 1.
    h.RunFrames(6);
    Vector3 p = obj->GetTransform()->Position();
    EXPECT_NEAR(p.x, x, 1e-4f);
    EXPECT_NEAR(p.y, 2.0f, 1e-4f);
    EXPECT_NEAR(p.z, 0.0f, 1e-4f);
  }
  h.RunSeconds(1);
  EXPECT_NEAR(obj->GetTransform()->Position().x, 1.0f, 1e-4f);
}

TEST_F(UtilTest, ScalingPulsesTwiceAndKeepsTheDepthScale) {
  GameObject* obj = GameObject::Create("Pulsed");
  obj->GetTransform()->SetLocalScale({2, 3, 1});
  Util::Instance()->AnimationScaling(obj, 1.5f, 0.2f);
  const std::vector<float> factors = {1.5f, 1.0f, 1.5f, 1.0f};
  for (float f : factors) {
    // Twelve frames are one 0.2 s step. The factor applies to the object's own scale, so x goes 2,
    // 3, 2 and y goes 3, 4.5, 3, and z is left alone.
    h.RunFrames(12);
    Vector3 s = obj->GetTransform()->LocalScale();
    EXPECT_NEAR(s.x, 2 * f, 1e-4f);
    EXPECT_NEAR(s.y, 3 * f, 1e-4f);
    EXPECT_EQ(s.z, 1.0f);
  }
}

TEST_F(UtilTest, AnimationsOfAMissingObjectDoNothing) {
  Util::Instance()->AnimationShaking(nullptr, 1, 0.1f);
  Util::Instance()->AnimationScaling(nullptr, 1, 0.1f);
  h.RunSeconds(1);
}

TEST_F(UtilTest, ParticleEmissionSwitchesEmittingAndPlaying) {
  auto* system = GameObject::Create("Sparkles")->AddComponent<engine::ParticleSystem>();
  system->emission.rateOverTime = 30;
  // Stopped first, so that playing afterwards can only come from the ParticleEmission call.
  system->Stop();
  Util::Instance()->ParticleEmission(system, true);
  EXPECT_TRUE(system->emission.enabled);
  EXPECT_TRUE(system->isPlaying());
  h.RunSeconds(0.5);
  EXPECT_GT(system->particleCount(), 0);
  Util::Instance()->ParticleEmission(system, false);
  EXPECT_FALSE(system->emission.enabled);
  EXPECT_FALSE(system->isEmitting());
  Util::Instance()->ParticleEmission(nullptr, true);
}

TEST_F(UtilTest, TheShakenObjectMayGoAwayMidway) {
  GameObject* obj = GameObject::Create("Shaken");
  Util::Instance()->AnimationShaking(obj, 0.5f, 0.1f);
  // Halfway through the first six-frame step; the other 33 frames of the shake have no object to
  // move.
  h.RunFrames(3);
  engine::Object::Destroy(obj);
  h.RunSeconds(1);
}

}  // namespace
}  // namespace tulvi::game::common
