/*
 * Tests when timed sequences started on a component resume and what ends them. Runner and small
 * local components note a frame number or a journal line after their waits, while the harness
 * moves time on by 1/60 s a frame. A sequence runs at once up to its first wait, inside
 * StartCoroutine, and goes on only in frames the harness runs. Expected frame numbers count from
 * the creation of the harness, so an extra RunFrames early in a test shifts every later number.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/testing/test_harness.h"
#include "tests/engine/core/recorder.h"

namespace tulvi::engine {
namespace {

using test::Journal;
using ::testing::ElementsAre;

// Sets a flag when destroyed: shows that a stopped sequence's locals are cleaned up.
struct Guard {
  // Must outlive the sequence, because it is written when the coroutine frame is destroyed, which
  // may be as late as shutdown.
  bool* destroyed;
  ~Guard() { *destroyed = true; }
};

class Runner : public Component {
 public:
  std::vector<int64_t> resumedAt;  // frame numbers

  Task CWaitSeconds(float s) {
    co_await WaitForSeconds(s);
    resumedAt.push_back(Time::FrameCount());
  }
  Task CWaitRealtime(float s) {
    co_await WaitForSecondsRealtime(s);
    resumedAt.push_back(Time::FrameCount());
  }
  Task CFrames(int n) {
    for (int i = 0; i < n; ++i) {
      co_await WaitForNextFrame();
      resumedAt.push_back(Time::FrameCount());
    }
  }
  // Never finishes by itself, so the guard's flag can only be set by destroying the suspended
  // sequence from outside.
  Task CForever(bool* destroyed) {
    Guard guard{destroyed};
    while (true) co_await WaitForNextFrame();
  }
  Task CInner(Journal& j) {
    j.Add("inner begin");
    co_await WaitForSeconds(0.5f);
    j.Add("inner end");
  }
  Task COuter(Journal& j) {
    j.Add("outer begin");
    co_await CInner(j);
    j.Add("outer after inner");
    co_await CInner(j);
    j.Add("outer end");
  }
};

class CoroutineTest : public ::testing::Test {
 protected:
  Runner* MakeRunner(const std::string& name = "runner") {
    return GameObject::Create(name)->AddComponent<Runner>();
  }
  Journal journal;  // outlives the harness: recorders write to it at shutdown
  TestHarness harness;
};

TEST_F(CoroutineTest, TwoSecondsAtSixtyFramesPerSecondResumesOnTheHundredTwentiethFrame) {
  Runner* r = MakeRunner();
  r->StartCoroutine(r->CWaitSeconds(2));  // started at frame 0, time 0
  harness.RunFrames(119);
  EXPECT_TRUE(r->resumedAt.empty());
  harness.RunFrames(1);
  EXPECT_THAT(r->resumedAt, ElementsAre(120));

  // Started from inside frame 120: 120 frames later again.
  r->StartCoroutine(r->CWaitSeconds(2));
  harness.RunFrames(120);
  EXPECT_THAT(r->resumedAt, ElementsAre(120, 240));
}

TEST_F(CoroutineTest, WaitsOfSecondsResumeOnTheFirstFrameThatReachesTheEnd) {
  struct Case {
    float seconds;
    int64_t frame;
  };
  // A frame lasts about 0.0167 s, so 0.02 s is not over at frame 1 and ends at frame 2, and 1.25 s
  // ends at frame 75. A wait of zero seconds still costs one frame.
  for (Case c : {Case{0.0f, 1}, Case{0.001f, 1}, Case{1.0f / 60, 1}, Case{0.02f, 2}, Case{0.5f, 30},
                 Case{1.25f, 75}}) {
    // The expected frames are absolute, so each case needs a harness whose frame count starts at
    // 0.
    TestHarness h;
    Runner* r = GameObject::Create("r")->AddComponent<Runner>();
    r->StartCoroutine(r->CWaitSeconds(c.seconds));
    h.RunFrames(100);
    EXPECT_THAT(r->resumedAt, ElementsAre(c.frame)) << c.seconds;
  }
}

TEST_F(CoroutineTest, OneFrameWaitsNeverResumeInTheSameTick) {
  Runner* r = MakeRunner();
  r->StartCoroutine(r->CFrames(3));
  harness.RunFrames(5);
  EXPECT_THAT(r->resumedAt, ElementsAre(1, 2, 3));

  // Started during the coroutine phase of frame 6 (by another sequence): the first wait ends in frame 7.
  struct Starter : Component {
    Runner* target = nullptr;
    Task CStart() {
      co_await WaitForNextFrame();
      // Starts a sequence from within the phase that resumes them. If the new wait were served in
      // the same pass, the list would begin with 6 instead of 7.
      target->StartCoroutine(target->CFrames(2));
    }
  };
  r->resumedAt.clear();
  Starter* starter = GameObject::Create("s")->AddComponent<Starter>();
  starter->target = r;
  starter->StartCoroutine(starter->CStart());  // resumes in frame 6
  harness.RunFrames(3);
  EXPECT_THAT(r->resumedAt, ElementsAre(7, 8));
}

TEST_F(CoroutineTest, GameTimeWaitsStopWithTheTimeScaleRealTimeWaitsDoNot) {
  Runner* game = MakeRunner("game");
  Runner* real = MakeRunner("real");
  Time::SetTimeScale(0);
  game->StartCoroutine(game->CWaitSeconds(1));
  real->StartCoroutine(real->CWaitRealtime(1));
  // Game time stands still for these 120 frames, while one real second is over at frame 60. The
  // game-time wait then needs 60 more frames at scale 1 and ends at frame 180.
  harness.RunFrames(120);
  EXPECT_TRUE(game->resumedAt.empty());
  EXPECT_THAT(real->resumedAt, ElementsAre(60));
  Time::SetTimeScale(1);
  harness.RunFrames(60);
  EXPECT_THAT(game->resumedAt, ElementsAre(180));
}

TEST_F(CoroutineTest, NestedSequencesRunAsSteps) {
  Runner* r = MakeRunner();
  CoroutineHandle h = r->StartCoroutine(r->COuter(journal));
  // No frame has run yet: starting the outer sequence also enters the inner one and stops at its
  // half-second wait.
  EXPECT_THAT(journal.Take(), ElementsAre("outer begin", "inner begin"));
  // Half a second is 30 frames. In the frame where the inner sequence ends, the outer one goes
  // straight on and enters the second inner one, so no frame is lost between steps.
  harness.RunFrames(30);
  EXPECT_THAT(journal.Take(), ElementsAre("inner end", "outer after inner", "inner begin"));
  EXPECT_TRUE(h.IsRunning());
  harness.RunFrames(30);
  EXPECT_THAT(journal.Take(), ElementsAre("inner end", "outer end"));
  EXPECT_FALSE(h.IsRunning());
  EXPECT_EQ(r->RunningCoroutineCount(), 0);
}

TEST_F(CoroutineTest, StoppingByHandleDestroysTheFrame) {
  Runner* r = MakeRunner();
  bool destroyed = false;
  CoroutineHandle h = r->StartCoroutine(r->CForever(&destroyed));
  harness.RunFrames(3);
  EXPECT_TRUE(h.IsRunning());
  r->StopCoroutine(h);
  // Checked without running a frame in between: stopping destroys the sequence and its locals
  // inside the call.
  EXPECT_TRUE(destroyed);
  EXPECT_FALSE(h.IsRunning());
  h.Stop();  // harmless again
  harness.RunFrames(1);
}

TEST_F(CoroutineTest, AComponentCannotStopAnotherComponentsSequence) {
  Runner* owner = MakeRunner("owner");
  Runner* other = MakeRunner("other");
  bool destroyed = false;
  CoroutineHandle h = owner->StartCoroutine(owner->CForever(&destroyed));
  // The handle is valid but belongs to the other component, so this call leaves the sequence
  // running.
  other->StopCoroutine(h);
  EXPECT_TRUE(h.IsRunning());
  owner->StopCoroutine(h);
  EXPECT_FALSE(h.IsRunning());
  EXPECT_TRUE(destroyed);
}

TEST_F(CoroutineTest, ShutdownDestroysWaitingSequences) {
  bool destroyed = false;
  {
    // An inner harness that ends with the block while the sequence is still waiting; the flag
    // lives outside so it can be read afterwards.
    TestHarness h;
    Runner* r = GameObject::Create("r")->AddComponent<Runner>();
    r->StartCoroutine(r->CForever(&destroyed));
    h.RunFrames(2);
  }
  EXPECT_TRUE(destroyed);
}

TEST_F(CoroutineTest, StopAllAndOwnerDestructionStopEverySequence) {
  Runner* r = MakeRunner();
  bool a = false, b = false;
  CoroutineHandle ha = r->StartCoroutine(r->CForever(&a));
  CoroutineHandle hb = r->StartCoroutine(r->CForever(&b));
  EXPECT_EQ(r->RunningCoroutineCount(), 2);
  r->StopAllCoroutines();
  EXPECT_TRUE(a && b);

  Runner* other = MakeRunner("other");
  bool c = false;
  CoroutineHandle hc = other->StartCoroutine(other->CForever(&c));
  Object::Destroy(other->GetGameObject());
  EXPECT_TRUE(c);  // at once, not at the end of the frame
  EXPECT_FALSE(hc.IsRunning());
  // Gives the scheduler frames in which a leftover entry for a destroyed sequence would be
  // resumed.
  harness.RunFrames(2);
}

TEST_F(CoroutineTest, DeactivatingTheObjectStopsSequencesDisablingTheComponentDoesNot) {
  GameObject* parent = GameObject::Create("parent");
  Runner* r = GameObject::Create("r", parent->GetTransform())->AddComponent<Runner>();
  r->StartCoroutine(r->CFrames(100));
  harness.RunFrames(2);
  // Frames 3 and 4 are still recorded below: a disabled component keeps its sequences.
  r->SetEnabled(false);
  harness.RunFrames(2);
  EXPECT_THAT(r->resumedAt, ElementsAre(1, 2, 3, 4));
  // Only the parent is switched off; the child becomes inactive through it, and that is enough to
  // drop its sequences for good.
  parent->SetActive(false);
  EXPECT_EQ(r->RunningCoroutineCount(), 0);
  parent->SetActive(true);
  harness.RunFrames(2);
  EXPECT_EQ(r->resumedAt.size(), 4u);  // not resumed after reactivation

  LogCapture capture;
  // Starting on an inactive object is refused with a log line and a handle that is not running, so
  // callers may still query the handle.
  parent->SetActive(false);
  CoroutineHandle refused = r->StartCoroutine(r->CFrames(1));
  EXPECT_FALSE(refused.IsRunning());
  EXPECT_TRUE(capture.ContainsFragment("not started: \"r\" is inactive"));
}

TEST_F(CoroutineTest, ConditionsArePolledOncePerTick) {
  struct Poller : Component {
    int polls = 0;
    int64_t doneAt = -1;
    Task CUntil() {
      co_await WaitUntil([this] { return ++polls >= 3; });
      doneAt = Time::FrameCount();
    }
    Task CWhile(bool* flag) {
      co_await WaitWhile([flag] { return *flag; });
      doneAt = Time::FrameCount();
    }
  };
  Poller* p = GameObject::Create("p")->AddComponent<Poller>();
  p->StartCoroutine(p->CUntil());
  EXPECT_EQ(p->polls, 1);  // checked once when entered
  // The condition was polled once on entry and is polled once in each of these frames, so the
  // third poll, which ends the wait, falls in frame 2.
  harness.RunFrames(2);
  EXPECT_EQ(p->polls, 3);
  EXPECT_EQ(p->doneAt, 2);

  bool busy = false;
  p->doneAt = -1;
  p->StartCoroutine(p->CWhile(&busy));
  EXPECT_EQ(p->doneAt, 2);  // already false: no wait at all
  busy = true;
  p->doneAt = -1;
  p->StartCoroutine(p->CWhile(&busy));
  // Frames 3 to 5 see the flag set; it is cleared before frame 6, whose poll ends the wait.
  harness.RunFrames(3);
  EXPECT_EQ(p->doneAt, -1);
  busy = false;
  harness.RunFrames(1);
  EXPECT_EQ(p->doneAt, 6);
}

TEST_F(CoroutineTest, EndOfFrameResumesAfterRenderingOfTheSameFrame) {
  struct Eof : Component {
    Journal* journal = nullptr;
    Task CEnd() {
      co_await WaitForNextFrame();
      journal->Add("resumed " + std::to_string(Time::FrameCount()));
      co_await WaitForEndOfFrame();
      journal->Add("end of frame " + std::to_string(Time::FrameCount()));
      co_await WaitForEndOfFrame();
      journal->Add("end of frame " + std::to_string(Time::FrameCount()));
    }
  };
  // The render line shows on which side of rendering a resumption falls. The second end-of-frame
  // wait begins at the end of frame 1 and is not served until frame 2 has rendered, which leaves
  // frame 3 with its render line alone.
  harness.GetEngine().AddTick(EFramePhase::Render, [&] { journal.Add("render"); });
  Eof* e = GameObject::Create("e")->AddComponent<Eof>();
  e->journal = &journal;
  e->StartCoroutine(e->CEnd());
  harness.RunFrames(3);
  EXPECT_THAT(journal.Take(),
              ElementsAre("resumed 1", "render", "end of frame 1", "render", "end of frame 2", "render"));
}

TEST_F(CoroutineTest, SequenceThatStopsItselfRunsToItsNextWaitOnly) {
  struct SelfStop : Component {
    CoroutineHandle self;
    int steps = 0;
    Task CRun() {
      ++steps;
      co_await WaitForNextFrame();
      ++steps;
      self.Stop();
      ++steps;  // still runs: the sequence ends at its next wait
      co_await WaitForNextFrame();
      ++steps;
    }
  };
  SelfStop* s = GameObject::Create("s")->AddComponent<SelfStop>();
  // The handle is assigned only after the body has already run to its first wait, so CRun may use
  // it only after that wait.
  s->self = s->StartCoroutine(s->CRun());
  harness.RunFrames(3);
  // One step ran at the start and two in the first frame; the one behind the second wait never
  // runs.
  EXPECT_EQ(s->steps, 3);
  EXPECT_FALSE(s->self.IsRunning());
}

TEST_F(CoroutineTest, SequenceThatDestroysItsOwnObjectEndsCleanly) {
  struct Suicide : Component {
    Task CRun() {
      co_await WaitForNextFrame();
      Object::Destroy(GetGameObject());
      // The owner is destroyed by now, so the body touches none of its members on the way to this
      // wait, from which it must not return.
      co_await WaitForNextFrame();
      ADD_FAILURE() << "resumed after its owner was destroyed";
    }
  };
  Suicide* s = GameObject::Create("s")->AddComponent<Suicide>();
  s->StartCoroutine(s->CRun());
  harness.RunFrames(3);
  EXPECT_EQ(GameObject::Find("s"), nullptr);
}

TEST_F(CoroutineTest, ExceptionStopsTheSequenceAndIsLogged) {
  struct Thrower : Component {
    Task CRun() {
      co_await WaitForNextFrame();
      throw std::runtime_error("bad step");
    }
  };
  Thrower* t = GameObject::Create("t")->AddComponent<Thrower>();
  CoroutineHandle h = t->StartCoroutine(t->CRun());
  // In place before the frame that throws. The exception does not leave RunFrames; it becomes a
  // log line with the object's name and the message.
  LogCapture capture;
  harness.RunFrames(2);
  EXPECT_FALSE(h.IsRunning());
  EXPECT_TRUE(capture.Contains("timed sequence on \"t\" stopped by an exception: bad step"));
}

}  // namespace
}  // namespace tulvi::engine
