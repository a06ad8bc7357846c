/*
 * Runs the Transform and component shortcuts inside an engine that the harness steps at 60 frames
 * per second, so times turn into frame counts: 0.5 s is 30 frames. The shortcuts register their
 * tweens with TweenManager::Default(), which here is the manager of the harness's engine, and the
 * engine advances it as part of a frame. Tests set up objects, run some frames and read the
 * components back, checking where tweening falls within the frame, how object lifetime and time
 * scale affect it, and what the shortcuts write.
 */
#include "engine/tween/transform_tweens.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/testing/test_harness.h"
#include "engine/tween/component_tweens.h"
#include "engine/tween/tween_manager.h"

namespace tulvi::engine {
namespace {

using ::testing::ElementsAre;

class TransformTweensTest : public ::testing::Test {
 protected:
  TestHarness harness;  // 60 frames per second
  Transform& Make(const char* name = "thing", Transform* parent = nullptr) {
    return *GameObject::Create(name, parent)->GetTransform();
  }
};

TEST_F(TransformTweensTest, RunsInTheEnginesTweenPhaseAndEndsOnTheExactFrame) {
  Transform& t = Make();
  int completedAt = -1;
  DOMove(t, Vector3(3, 0, 0), 0.5f).SetEase(EEase::Linear).OnComplete([&] {
    completedAt = static_cast<int>(Time::FrameCount());
  });
  EXPECT_EQ(TweenManager::Default().ActiveCount(), 1);
  harness.RunFrames(15);
  EXPECT_NEAR(t.Position().x, 1.5f, 1e-4);
  harness.RunFrames(14);
  EXPECT_EQ(completedAt, -1);
  harness.RunFrames(1);
  EXPECT_EQ(completedAt, 30);
  EXPECT_EQ(t.Position(), Vector3(3, 0, 0));
}

TEST_F(TransformTweensTest, DelayedCallOfTwoSecondsFiresOnTheHundredTwentiethFrame) {
  int firedAt = -1;
  TweenManager::Default().DelayedCall(2, [&] { firedAt = static_cast<int>(Time::FrameCount()); });
  harness.RunFrames(119);
  EXPECT_EQ(firedAt, -1);
  harness.RunFrames(1);
  EXPECT_EQ(firedAt, 120);
}

TEST_F(TransformTweensTest, SequenceMembersMeetFrameTimesExactly) {
  // 0.1 + 0.2 is not 0.3 in floating point; the members still end on the frames of 0.1 s and 0.3 s.
  Transform& t = Make();
  std::vector<int64_t> frames;
  auto note = [&] { frames.push_back(Time::FrameCount()); };
  TweenManager::Default()
      .NewSequence()
      .Append(DOLocalMoveX(t, 1, 0.1f).OnComplete(note))
      .Append(DOLocalMoveX(t, 2, 0.2f).OnComplete(note))
      .AppendCallback(note)
      .AppendInterval(0.4f)
      .OnComplete(note);
  // The ends fall at 0.1, 0.3 and 0.7 s, which times 60 gives frames 6, 18 and 42; the callback
  // shares frame 18 with the second tween's end. A sum a hair above 0.3 must not push them to
  // frame 19.
  harness.RunFrames(60);
  EXPECT_THAT(frames, ElementsAre(6, 18, 18, 42));
}

// Order inside a frame: Update, then timed sequences, then tweens, then LateUpdate.
class PhaseWatcher : public Component {
 public:
  // Positions are stored times 60: the tween covers 1 unit per second, so the numbers read as
  // frames of movement so far.
  std::vector<float> seenInLateUpdate, seenBySequence;
  Tween started;

 protected:
  void Update() override {
    if (!started.IsActive() && Time::FrameCount() == 1) {
      started = DOLocalMoveX(*GetTransform(), 1, 1).SetEase(EEase::Linear);
      StartCoroutine(CWatch());
    }
  }
  void LateUpdate() override { seenInLateUpdate.push_back(GetTransform()->LocalPosition().x * 60); }
  // Started in frame 1's Update, it resumes in frames 2 and 3 ahead of the tweens, so it sees 1
  // and 2 where LateUpdate of the same frames sees 2 and 3.
  Task CWatch() {
    for (int i = 0; i < 2; ++i) {
      co_await WaitForNextFrame();
      seenBySequence.push_back(GetTransform()->LocalPosition().x * 60);
    }
  }
};

TEST_F(TransformTweensTest, TweensMoveAfterSequencesAndBeforeLateUpdate) {
  auto* watcher = GameObject::Create("w")->AddComponent<PhaseWatcher>();
  harness.RunFrames(3);
  // Created in frame 1's Update: it already moved by that frame's delta when LateUpdate runs.
  ASSERT_EQ(watcher->seenInLateUpdate.size(), 3u);
  EXPECT_NEAR(watcher->seenInLateUpdate[0], 1, 1e-3);
  EXPECT_NEAR(watcher->seenInLateUpdate[2], 3, 1e-3);
  // A sequence resuming in frame 2 sees the value of frame 1: the tweens of frame 2 run after it.
  ASSERT_EQ(watcher->seenBySequence.size(), 2u);
  EXPECT_NEAR(watcher->seenBySequence[0], 1, 1e-3);
  EXPECT_NEAR(watcher->seenBySequence[1], 2, 1e-3);
}

TEST_F(TransformTweensTest, DestroyedObjectEndsItsTweensQuietly) {
  Transform& easel = Make("easel");
  Transform& other = Make("other");
  bool completed = false, killed = false;
  Tween move =
      DOMove(easel, Vector3(5, 5, 0), 1).OnComplete([&] { completed = true; }).OnKill([&] { killed = true; });
  bool sequenceDone = false;
  TweenManager::Default()
      .NewSequence()
      .Append(DOLocalMoveY(other, 1, 0.5f))
      .Append(DOScale(easel, 2, 0.5f))
      .OnComplete([&] { sequenceDone = true; });
  harness.RunFrames(10);
  Object::Destroy(easel.GetGameObject());
  // These frames take the sequence past 0.5 s, where its second member needs the destroyed easel.
  // It ends without completing, though its first member moves another object.
  harness.RunFrames(60);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(completed);
  EXPECT_FALSE(killed);
  EXPECT_FALSE(sequenceDone);
  EXPECT_EQ(TweenManager::Default().ActiveCount(), 0);
}

TEST_F(TransformTweensTest, DOKillWithAndWithoutCompleting) {
  Transform& a = Make("a");
  Transform& b = Make("b");
  DOMove(a, Vector3(1, 0, 0), 1);
  DOScale(a, 3, 1);
  DOMove(b, Vector3(2, 0, 0), 1);
  harness.RunFrames(6);
  // Both tweens are bound to the same Transform, so one call finds them and sets their end values;
  // the single scale number went to all three axes.
  EXPECT_EQ(DOKill(a, true), 2);
  EXPECT_EQ(a.Position(), Vector3(1, 0, 0));
  EXPECT_EQ(a.LocalScale(), Vector3(3, 3, 3));
  EXPECT_TRUE(TweenManager::Default().IsTweeningTarget(&b));
  const Vector3 before = b.Position();
  EXPECT_EQ(DOKill(b), 1);
  harness.RunFrames(6);
  EXPECT_EQ(b.Position(), before);
}

TEST_F(TransformTweensTest, AxisTweensKeepTheOtherAxes) {
  Transform& parent = Make("parent");
  parent.SetPosition(Vector3(10, 0, 0));
  Transform& child = Make("child", &parent);
  // World and local tweens act on the same child at once, so each may write only its own axis or
  // it would undo the other's work. World x 12 under a parent at 10 is local x 2.
  DOMoveX(child, 12, 1).SetEase(EEase::Linear);
  DOLocalMoveY(child, 4, 1).SetEase(EEase::Linear);
  DOScaleX(child, 2, 1).SetEase(EEase::Linear);
  harness.RunSeconds(1);
  EXPECT_NEAR(child.Position().x, 12, 1e-4);
  EXPECT_NEAR(child.LocalPosition().x, 2, 1e-4);
  EXPECT_NEAR(child.LocalPosition().y, 4, 1e-4);
  EXPECT_EQ(child.LocalScale(), Vector3(2, 1, 1));
}

TEST_F(TransformTweensTest, RotationsAndJumps) {
  Transform& light = Make("light");
  // A turn of -360 ends in the orientation it began with, so the angle itself has to be tweened.
  // After 0.5 s it is at -120, read back as 240; after 2 s at -480, which is 240 again.
  DORotate(light, Vector3(0, 0, -360), 1.5f, ERotateMode::FastBeyond360)
      .SetEase(EEase::Linear)
      .SetLoops(-1, ELoopType::Incremental);
  Transform& mark = Make("mark");
  DOLocalRotate(mark, Vector3(0, 0, -15), 1).SetEase(EEase::Linear);
  Transform& character = Make("character");
  character.SetLocalPosition(Vector3(-3, 0, 0));
  // The hop peaks half-way, at 0.25 s, with x at -3 + 4 / 2 = -1. The star below makes two hops in
  // 1 s, so its first one also peaks at 0.25 s.
  DOLocalJump(character, Vector3(1, 0, 0), 1, 1, 0.5f).SetEase(EEase::Linear);
  Transform& star = Make("star");
  DOJump(star, Vector3(0, 0, 0), 0.2f, 2, 1).SetEase(EEase::Linear);

  harness.RunFrames(15);                              // 0.25 s
  EXPECT_NEAR(character.LocalPosition().y, 1, 1e-4);  // half-way: the top of its one hop
  EXPECT_NEAR(character.LocalPosition().x, -1, 1e-4);
  EXPECT_NEAR(star.Position().y, 0.2f, 1e-4);  // top of the first of two small hops
  harness.RunFrames(15);                       // 0.5 s
  EXPECT_EQ(character.LocalPosition(), Vector3(1, 0, 0));
  EXPECT_NEAR(star.Position().y, 0, 1e-4);
  EXPECT_NEAR(light.EulerAngles().z, 360 - 120, 1e-2);  // a third of a turn clockwise, read back in 0..360
  harness.RunFrames(30);                                // 1 s
  EXPECT_NEAR(mark.LocalEulerAngles().z, 345, 1e-2);
  harness.RunFrames(60);  // 2 s: one full turn and a third
  EXPECT_NEAR(light.EulerAngles().z, 360 - 120, 1e-2);
}

TEST_F(TransformTweensTest, GameTimeScaleStopsTweensButNotRealTimeOnes) {
  Transform& game = Make("game");
  Transform& real = Make("real");
  DOLocalMoveX(game, 1, 1).SetEase(EEase::Linear);
  DOLocalMoveX(real, 1, 1).SetEase(EEase::Linear).SetUpdate(true);
  // For 30 frames game time stands still and only the SetUpdate(true) tween moves. Once the scale
  // returns, the game tween goes on from 0 to half-way, while the real-time one has had its full
  // second.
  Time::SetTimeScale(0);
  harness.RunFrames(30);
  EXPECT_EQ(game.LocalPosition().x, 0);
  EXPECT_NEAR(real.LocalPosition().x, 0.5f, 1e-4);
  Time::SetTimeScale(1);
  harness.RunFrames(30);
  EXPECT_NEAR(game.LocalPosition().x, 0.5f, 1e-4);
  EXPECT_EQ(real.LocalPosition().x, 1);
}

TEST_F(TransformTweensTest, EachEngineHasItsOwnManager) {
  TweenManager* first = &TweenManager::Default();
  EXPECT_EQ(&TweenManager::Default(), first);
  EXPECT_EQ(harness.GetEngine().GetSystem<TweenManager>(), first);
  // This long tween marks the first manager: the inner engine must count 0, and the first still 1
  // once the inner one has gone.
  DOMove(Make(), Vector3(1, 1, 1), 10);
  {
    TestHarness inner;
    EXPECT_NE(&TweenManager::Default(), first);
    EXPECT_EQ(TweenManager::Default().ActiveCount(), 0);
  }
  EXPECT_EQ(&TweenManager::Default(), first);
  EXPECT_EQ(first->ActiveCount(), 1);
}

// A shortcut for another component, built the way the rendering and UI code builds theirs.
class Glow : public Component {
 public:
  float alpha = 1;
};

TEST_F(TransformTweensTest, PropertyTweensOfAnyComponent) {
  Glow* glow = GameObject::Create("glow")->AddComponent<Glow>();
  // The shortcut supplies a getter and a setter, and the tween is bound to the component.
  // Destroying the component alone, with its object left in place, therefore ends the tween by the
  // next frame.
  auto fade = [](Glow& g, float to, float d) {
    return TweenProperty<float>(
        g, [](Glow& x) { return x.alpha; }, [](Glow& x, const float& a) { x.alpha = a; }, to, d);
  };
  fade(*glow, 0, 0.5f).SetEase(EEase::Linear);
  harness.RunFrames(15);
  EXPECT_NEAR(glow->alpha, 0.5f, 1e-4);
  EXPECT_TRUE(TweenManager::Default().IsTweeningTarget(glow));
  Object::Destroy(glow);
  harness.RunFrames(1);
  EXPECT_FALSE(TweenManager::Default().IsTweeningTarget(glow));
  EXPECT_EQ(TweenManager::Default().ActiveCount(), 0);
}

}  // namespace
}  // namespace tulvi::engine
