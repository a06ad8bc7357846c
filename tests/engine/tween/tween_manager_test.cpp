/*
 * Exercises the manager that holds the tweens and advances them, without an engine: the tests tick
 * it by hand. They address tweens by id, by target and all together, and compare the ways a tween
 * can end (completing, being killed, losing its target, being cleared) by the callbacks that run.
 * Later tests make calls from within callbacks, where killing or clearing only marks tweens and a
 * nested tick is refused, so that a tween is not freed under its own callback.
 */
#include "engine/tween/tween_manager.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/engine/tween/tween_test_util.h"

namespace tulvi::engine {
namespace {

using namespace testing_tween;

class TweenManagerTest : public ::testing::Test {
 protected:
  TweenManager tweens;
  Journal journal;

  Tween Linear(Value& value, float end, float duration) {
    return tweens.To<float>(value.Get(), value.Set(), end, duration).SetEase(EEase::Linear);
  }
};

TEST_F(TweenManagerTest, KillByIdWithAndWithoutCompleting) {
  // Only the address serves as the id; the number stored there plays no part.
  const int owner = 0;
  struct Case {
    TweenId id;
    bool complete;
  } cases[] = {{TweenId("popup"), false}, {TweenId("popup"), true}, {TweenId(7), false},
               {TweenId(7), true},        {TweenId(&owner), false}, {TweenId(&owner), true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.complete);
    TweenManager local;
    Journal j;
    Value a, b, other;
    local.To<float>(a.Get(), a.Set(), 1, 1)
        .SetId(c.id)
        .OnComplete(j.Note("a complete"))
        .OnKill(j.Note("a kill"));
    local.To<float>(b.Get(), b.Set(), 2, 1).SetId(c.id).OnComplete(j.Note("b complete"));
    local.To<float>(other.Get(), other.Set(), 1, 1).SetId("other");
    Frames(local, 8);
    const float before = a.v;
    EXPECT_EQ(local.Kill(c.id, c.complete), 2);
    EXPECT_TRUE(local.IsTweening("other"));
    EXPECT_FALSE(local.IsTweening(c.id));
    if (c.complete) {
      EXPECT_EQ(a.v, 1);
      EXPECT_EQ(b.v, 2);
      // Tweens are handled one after the other in creation order: a completes and is killed before
      // b completes.
      EXPECT_EQ(j.entries, (std::vector<std::string>{"a complete", "a kill", "b complete"}));
    } else {
      EXPECT_EQ(a.v, before);
      EXPECT_EQ(j.entries, std::vector<std::string>{"a kill"});
    }
    Frames(local, 8);
    EXPECT_EQ(local.ActiveCount(), 1);
    EXPECT_EQ(local.Kill(c.id), 0);
  }
}

TEST_F(TweenManagerTest, KillByTargetWithAndWithoutCompleting) {
  for (bool complete : {false, true}) {
    SCOPED_TRACE(complete);
    TweenManager local;
    Life button, other;
    Value a, b;
    bool completed = false;
    local.To<float>(a.Get(), a.Set(), 1, 1).SetTarget(button.Target()).OnComplete([&] { completed = true; });
    local.To<float>(b.Get(), b.Set(), 1, 1).SetTarget(other.Target());
    Frames(local, 4);
    EXPECT_TRUE(local.IsTweeningTarget(&button));
    EXPECT_EQ(local.KillTarget(&button, complete), 1);
    EXPECT_FALSE(local.IsTweeningTarget(&button));
    EXPECT_TRUE(local.IsTweeningTarget(&other));
    EXPECT_EQ(completed, complete);
    EXPECT_EQ(a.v == 1, complete);
  }
}

TEST_F(TweenManagerTest, DeadTargetDiesQuietly) {
  Life target;
  Value value;
  Tween t = Linear(value, 1, 1)
                .SetTarget(target.Target())
                .OnComplete(journal.Note("complete"))
                .OnKill(journal.Note("kill"))
                .OnUpdate(journal.Note("update"));
  Frames(tweens, 2);
  target.alive = false;
  const int writes = value.writes;
  // The target is checked before the value is written, so this third tick leaves the write count
  // and the two update notes as they were.
  Frames(tweens, 1);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(value.writes, writes);
  EXPECT_EQ(journal.entries, (std::vector<std::string>{"update", "update"}));
  EXPECT_EQ(tweens.ActiveCount(), 0);

  // Completing a tween whose target is gone does not run its callbacks either.
  Life gone;
  Value v2;
  Linear(v2, 1, 1).SetTarget(gone.Target()).OnComplete(journal.Note("complete 2")).SetId("x");
  gone.alive = false;
  // The kill by id still finds and counts the tween, but the dead target keeps it from writing its
  // end value or running its completion. The next call finds nothing left.
  EXPECT_EQ(tweens.Kill("x", true), 1);
  EXPECT_EQ(tweens.KillTarget(&gone, true), 0);
  EXPECT_EQ(v2.writes, 0);
  EXPECT_EQ(journal.entries.size(), 2u);
}

TEST_F(TweenManagerTest, PausedTweenWithDeadTargetAlsoDies) {
  Life target;
  Value value;
  Tween t = Linear(value, 1, 1).SetTarget(target.Target()).SetDelay(5);
  // Neither the pause nor the 5 s delay may shield the tween from the target check.
  t.Pause();
  target.alive = false;
  Frames(tweens, 1);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenManagerTest, TweensCreatedDuringAPassStartOnTheNextTick) {
  Value first, second;
  Tween created;
  // One STEP is the whole duration, so the first tick completes this tween and creates the second
  // from inside the pass.
  Linear(first, 1, STEP).OnComplete([&] { created = Linear(second, 1, 1); });
  Frames(tweens, 1);
  EXPECT_EQ(first.v, 1);
  EXPECT_TRUE(created.IsActive());
  EXPECT_EQ(second.writes, 0);  // not moved in the pass that created it
  Frames(tweens, 1);
  EXPECT_FLOAT_EQ(second.v, STEP);

  // One created outside a tick moves on the next tick by its whole delta.
  Value third;
  Linear(third, 1, 1);
  Frames(tweens, 1);
  EXPECT_FLOAT_EQ(third.v, STEP);
}

TEST_F(TweenManagerTest, KillDuringAPassOnlyMarks) {
  Value a, b, c;
  Tween tb, tc;
  Linear(a, 1, 1).OnUpdate([&] {
    // a was created first, so this runs before b and c get their turn; marked tweens are skipped
    // in the same pass and gone by its end.
    tb.Kill();
    tweens.KillAll();  // everything, the running tween included
  });
  tb = Linear(b, 1, 1);
  tc = Linear(c, 1, 1);
  Frames(tweens, 1);
  EXPECT_EQ(b.writes, 0);
  EXPECT_EQ(c.writes, 0);
  EXPECT_FALSE(tb.IsActive());
  EXPECT_FALSE(tc.IsActive());
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenManagerTest, KillAllWithCompletion) {
  Value a, b;
  Linear(a, 1, 1).OnComplete(journal.Note("a"));
  Linear(b, 2, 3).OnComplete(journal.Note("b"));
  Value endless;
  Linear(endless, 1, 1).SetLoops(-1).OnKill(journal.Note("endless kill"));
  // An endless tween has no end to jump to, so for it only the killing is left; it still counts
  // towards the 3.
  EXPECT_EQ(tweens.KillAll(true), 3);
  EXPECT_EQ(a.v, 1);
  EXPECT_EQ(b.v, 2);
  EXPECT_EQ(journal.entries, (std::vector<std::string>{"a", "b", "endless kill"}));
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenManagerTest, GroupControlsById) {
  Value a, b;
  Linear(a, 1, 1).SetId(3).SetAutoKill(false);
  Linear(b, 1, 1).SetId(3).SetAutoKill(false);
  Frames(tweens, 16);
  // The count tells how many tweens changed state, so pausing a paused group gives 0.
  EXPECT_EQ(tweens.Pause(3), 2);
  EXPECT_EQ(tweens.Pause(3), 0);
  EXPECT_TRUE(tweens.IsTweening(3));
  EXPECT_FALSE(tweens.IsTweening(3, true));
  EXPECT_EQ(tweens.PlayingCount(), 0);
  EXPECT_EQ(tweens.Play(3), 2);
  EXPECT_EQ(tweens.Complete(3), 2);
  EXPECT_EQ(a.v, 1);
  // SetAutoKill(false) keeps both tweens after Complete: they no longer count as tweening, but can
  // still be rewound and restarted.
  EXPECT_FALSE(tweens.IsTweening(3));
  EXPECT_EQ(tweens.Rewind(3), 2);
  EXPECT_EQ(a.v, 0);
  EXPECT_EQ(tweens.Restart(3), 2);
  Frames(tweens, 32);
  EXPECT_FLOAT_EQ(b.v, 0.5f);
  EXPECT_EQ(tweens.ActiveCount(), 2);
}

TEST_F(TweenManagerTest, ReservedCapacityHoldsTheGamesTweens) {
  tweens.SetCapacity(1250, 312);
  // Sized up front, as the tweens write to these elements and a growing vector would move them.
  std::vector<Value> values(1250);
  for (Value& v : values) Linear(v, 1, 0.5f);
  for (int i = 0; i < 312; ++i) tweens.NewSequence().AppendInterval(0.25f);
  EXPECT_EQ(tweens.ActiveCount(), 1562);
  Seconds(tweens, 0.5f);
  EXPECT_EQ(tweens.ActiveCount(), 0);
  for (const Value& v : values) EXPECT_EQ(v.v, 1);
}

TEST_F(TweenManagerTest, ClearDropsEverythingWithoutCallbacks) {
  Value a;
  Tween t = Linear(a, 1, 1).OnKill(journal.Note("kill")).OnComplete(journal.Note("complete"));
  tweens.Clear();
  EXPECT_FALSE(t.IsActive());
  EXPECT_TRUE(journal.entries.empty());
  Frames(tweens, 64);
  EXPECT_EQ(a.writes, 0);
}

TEST_F(TweenManagerTest, TickInsideACallbackIsRefused) {
  LogCapture log;
  Value a;
  Linear(a, 1, 1).OnUpdate([&] { tweens.Tick(1, 1); });
  // Had the inner tick of 1 s run, the tween would have reached its end; the value shows just the
  // outer STEP.
  Frames(tweens, 1);
  EXPECT_FLOAT_EQ(a.v, STEP);
  EXPECT_TRUE(log.ContainsFragment("inside a tween callback"));
}

TEST_F(TweenManagerTest, CallbacksOutsideATickCannotFreeTheirOwnTween) {
  // Complete() from game code runs onComplete outside any tick; clearing or ticking from there only marks.
  LogCapture log;
  Value a, b;
  // The tween holds this lambda, so freeing the tween here would destroy the captures in mid-call.
  // The note pushed after Clear and Tick goes through such a capture.
  Tween t = Linear(a, 1, 1).OnComplete([&] {
    tweens.Clear();
    tweens.Tick(1, 1);
    journal.entries.push_back("still here");
  });
  Linear(b, 1, 1);
  t.Complete();
  EXPECT_EQ(journal.entries, std::vector<std::string>{"still here"});
  EXPECT_TRUE(log.ContainsFragment("inside a tween callback"));
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(tweens.ActiveCount(), 0);
  Frames(tweens, 1);
  EXPECT_EQ(b.writes, 0);
}

TEST_F(TweenManagerTest, DefaultWithoutAnEngineIsOneDetachedManager) {
  EXPECT_EQ(&TweenManager::Default(), &TweenManager::Default());
}

}  // namespace
}  // namespace tulvi::engine
