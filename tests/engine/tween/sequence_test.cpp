/*
 * Drives sequences through a private TweenManager that moves only when a test ticks it, so an
 * expected value is a matter of counting steps. Tweens are first created in that manager and then
 * handed to a sequence, which places them on its own timeline and from then on decides when they
 * run. Tests check the values written, the order of notes in the journal and the state of the
 * handle afterwards, through placement, looping, nesting, killing, jumps in time and refused
 * edits.
 */
#include "engine/tween/sequence.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/tween/tween_manager.h"
#include "tests/engine/tween/tween_test_util.h"

namespace tulvi::engine {
namespace {

using namespace testing_tween;

class SequenceTest : public ::testing::Test {
 protected:
  TweenManager tweens;
  Journal journal;
  Value x, y;

  // No start value is given: it is read through the getter when the tween begins, so a later
  // member carries on from where an earlier one stopped. Linear easing keeps values proportional
  // to elapsed time.
  Tween Linear(Value& value, float end, float duration) {
    return tweens.To<float>(value.Get(), value.Set(), end, duration).SetEase(EEase::Linear);
  }
};

TEST_F(SequenceTest, AppendsPlayOneAfterTheOtherFromWhereThePreviousEnded) {
  Sequence s = tweens.NewSequence()
                   .Append(Linear(x, 1, 1).OnComplete(journal.Note("first")))
                   .Append(Linear(x, 3, 1).OnStart(journal.Note("second start")))
                   .OnComplete(journal.Note("sequence"));
  EXPECT_FLOAT_EQ(s.Duration(), 2);
  Seconds(tweens, 0.5f);
  EXPECT_FLOAT_EQ(x.v, 0.5f);
  Seconds(tweens, 1.0f);
  EXPECT_FLOAT_EQ(x.v, 2);  // the second member starts from 1, read when it was reached
  Seconds(tweens, 0.5f);
  EXPECT_EQ(x.v, 3);
  EXPECT_EQ(journal.entries, (std::vector<std::string>{"first", "second start", "sequence"}));
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(SequenceTest, JoinLastsAsLongAsItsLongestMember) {
  float callbackAt = -1;
  float clock = 0;
  // Join starts y together with the first x tween, so the pair lasts max(1, 2) = 2 seconds. The
  // callback therefore sits at 2, and the last half second ends at 2.5.
  Sequence s = tweens.NewSequence()
                   .Append(Linear(x, 1, 1))
                   .Join(Linear(y, 1, 2))
                   .AppendCallback([&] { callbackAt = clock; })
                   .Append(Linear(x, 0, 0.5f));
  EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
  for (int i = 0; i < 64 * 3; ++i) {
    clock += STEP;
    tweens.Tick(STEP, STEP);
    if (i == 63) {
      EXPECT_EQ(x.v, 1);
      EXPECT_FLOAT_EQ(y.v, 0.5f);
    }
  }
  EXPECT_FLOAT_EQ(callbackAt, 2);
  EXPECT_EQ(x.v, 0);
  EXPECT_EQ(y.v, 1);
}

TEST_F(SequenceTest, InsertsIntervalsAndCallbacksAtTheirTimes) {
  std::vector<std::pair<std::string, float>> fired;
  float clock = 0;
  // The name is captured by value because the returned callback outlives this call, while fired
  // and clock are shared with the test body.
  auto at = [&](std::string name) { return [&fired, &clock, name] { fired.push_back({name, clock}); }; };
  tweens.NewSequence()
      .AppendInterval(0.5f)
      .Append(Linear(x, 1, 0.5f))  // 0.5 .. 1
      .Insert(0.25f, Linear(y, 1, 0.25f).OnComplete(at("inserted")))
      .InsertCallback(0.75f, at("at 0.75"))
      .AppendInterval(0.25f)
      .AppendCallback(at("end"))
      .PrependInterval(0.25f)  // everything 0.25 later
      .PrependCallback(at("prepended"))
      .Join(Linear(x, 5, 0.25f).SetDelay(0.125f));  // joins the last Insert-type placement
  for (int i = 0; i < 64 * 2; ++i) {
    clock += STEP;
    tweens.Tick(STEP, STEP);
  }
  // Before the prepends, y runs from 0.25 to 0.5, the inserted callback sits at 0.75 and the end
  // at 0.5 + 0.5 + 0.25 = 1.25; the prepended interval shifts each by 0.25. The prepended callback
  // is at time 0, which the first tick reaches when the clock already shows one STEP.
  const std::vector<std::pair<std::string, float>> expected = {
      {"prepended", STEP}, {"inserted", 0.75f}, {"at 0.75", 1.0f}, {"end", 1.5f}};
  EXPECT_EQ(fired, expected);
}

TEST_F(SequenceTest, PrependPutsAMemberFirst) {
  Sequence s = tweens.NewSequence().Append(Linear(x, 2, 1)).Prepend(Linear(x, 1, 0.5f));
  EXPECT_FLOAT_EQ(s.Duration(), 1.5f);
  Seconds(tweens, 0.5f);
  EXPECT_EQ(x.v, 1);
  Seconds(tweens, 0.5f);
  EXPECT_FLOAT_EQ(x.v, 1.5f);
}

TEST_F(SequenceTest, ABigStepFinishesEveryMemberAndFiresCallbacksInOrder) {
  Value z;
  tweens.NewSequence()
      .Append(Linear(x, 1, 1).OnComplete(journal.Note("x done")))
      .AppendCallback(journal.Note("callback 1"))
      .Append(Linear(x, 2, 1).OnComplete(journal.Note("x again done")))
      .Insert(0.5f, Linear(y, 4, 0.25f).OnComplete(journal.Note("y done")))
      .InsertCallback(0.25f, journal.Note("callback 0.25"))
      .Join(Linear(z, 7, 3).OnComplete(journal.Note("z done")))
      .OnComplete(journal.Note("sequence done"))
      .OnKill(journal.Note("sequence killed"));
  // One tick passes the whole timeline, yet the notes must come in order of time: 0.25, y at 0.5 +
  // 0.25 = 0.75, x at 1, x again at 2, then the 3 s member. At time 1 the tween's completion comes
  // before the callback appended after it.
  tweens.Tick(100, 100);
  EXPECT_EQ(x.v, 2);
  EXPECT_EQ(y.v, 4);
  EXPECT_EQ(z.v, 7);
  EXPECT_EQ(journal.entries,
            (std::vector<std::string>{"callback 0.25", "y done", "x done", "callback 1", "x again done",
                                      "z done", "sequence done", "sequence killed"}));
}

TEST_F(SequenceTest, LoopsReplayMembersAndCallbacks) {
  // Each pass lasts one second and first takes x from 0 to 1. Yoyo plays the second pass backwards
  // and ends it at 0; Incremental builds each pass on the end of the last, giving 1, 2, 3.
  struct Case {
    ELoopType type;
    std::vector<float> ends;  // x at the end of each loop
    int callbacks;            // passes over the callback at time 0
  } cases[] = {{ELoopType::Restart, {1, 1, 1}, 3},
               {ELoopType::Yoyo, {1, 0, 1}, 2},
               {ELoopType::Incremental, {1, 2, 3}, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    TweenManager local;
    Value v;
    int callbacks = 0, steps = 0;
    local.NewSequence()
        .AppendCallback([&] { ++callbacks; })
        .Append(local.To<float>(v.Get(), v.Set(), 0.5f, 0.5f).SetEase(EEase::Linear))
        .Append(local.To<float>(v.Get(), v.Set(), 1.0f, 0.5f).SetEase(EEase::Linear))
        .SetLoops(3, c.type)
        .OnStepComplete([&] { ++steps; });
    for (int loop = 0; loop < 3; ++loop) {
      Seconds(local, 0.75f);
      Seconds(local, 0.25f);
      EXPECT_FLOAT_EQ(v.v, c.ends[loop]) << "loop " << loop;
    }
    EXPECT_EQ(steps, 3);
    // Yoyo passes time 0 at the start and at the end of the backward loop only.
    EXPECT_EQ(callbacks, c.callbacks);
    EXPECT_EQ(local.ActiveCount(), 0);
  }
}

TEST_F(SequenceTest, RestartLoopGoesBackToTheStartValues) {
  tweens.NewSequence().Append(Linear(x, 1, 1)).Append(Linear(x, 2, 1)).SetLoops(2);
  // One pass lasts 2 s, so this is 0.25 s into the second. x must have been put back to 0 first;
  // carrying on from 2 would give 1.75.
  Seconds(tweens, 2.25f);
  EXPECT_FLOAT_EQ(x.v, 0.25f);
}

TEST_F(SequenceTest, EndlessSequenceKeepsLooping) {
  int callbacks = 0;
  Sequence s = tweens.NewSequence()
                   .Append(Linear(x, 1, 0.25f))
                   .AppendCallback([&] { ++callbacks; })
                   .SetLoops(-1)
                   .OnComplete(journal.Note("complete"));
  Seconds(tweens, 10);
  EXPECT_EQ(callbacks, 40);
  EXPECT_TRUE(s.IsPlaying());
  EXPECT_TRUE(journal.entries.empty());
}

TEST_F(SequenceTest, NestedDelayBecomesAnOffset) {
  // Squash at 0.1 s for 0.1 s while the move runs 0..0.2 s (the easel's hop).
  Sequence s =
      tweens.NewSequence().Append(Linear(x, 1, 0.25f)).Join(Linear(y, 0.5f, 0.125f).SetDelay(0.125f));
  EXPECT_FLOAT_EQ(s.Duration(), 0.25f);
  // The delay of 0.125 s is 8 steps, so 7 leave y untouched. After 12 steps y is 4 of 8 steps into
  // its run, half of 0.5, and after 16 it ends together with x.
  Frames(tweens, 7);
  EXPECT_EQ(y.writes, 0);
  Frames(tweens, 5);
  EXPECT_FLOAT_EQ(y.v, 0.25f);
  Frames(tweens, 4);
  EXPECT_EQ(y.v, 0.5f);
}

TEST_F(SequenceTest, SequenceDelayAndEase) {
  Sequence s = tweens.NewSequence().Append(Linear(x, 1, 1)).SetDelay(0.5f).SetEase(EEase::InQuad);
  // The delay is 32 steps, so 31 show nothing. At step 64 the sequence is half-way: in-quad turns
  // 0.5 into 0.25, and the linear member is placed at that time.
  Frames(tweens, 31);
  EXPECT_EQ(x.writes, 0);
  Frames(tweens, 33);
  EXPECT_FLOAT_EQ(x.v, 0.25f);  // the sequence's ease remaps its members' time
  Seconds(tweens, 0.5f);
  EXPECT_EQ(x.v, 1);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, MemberWithDeadTargetTakesTheSequenceQuietly) {
  Life easel;
  Sequence s = tweens.NewSequence()
                   .Append(Linear(x, 1, 1))
                   .AppendCallback(journal.Note("callback"))
                   .Append(Linear(y, 1, 1).SetTarget(easel.Target()))
                   .OnComplete(journal.Note("complete"))
                   .OnKill(journal.Note("kill"));
  Seconds(tweens, 0.5f);
  easel.alive = false;
  // The target dies during the first member, but that matters only when the timeline reaches the
  // tween bound to it. The callback at 1 s still fires; then the sequence ends with neither its
  // completion nor its kill callback.
  Seconds(tweens, 2);
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(y.writes, 0);
  EXPECT_EQ(journal.entries, std::vector<std::string>{"callback"});
}

TEST_F(SequenceTest, KilledWhileWaitingItNeverRunsItsCompletion) {
  bool loaded = false;
  Sequence s = tweens.NewSequence().AppendInterval(0.5f).OnComplete([&] { loaded = true; });
  Seconds(tweens, 0.25f);
  tweens.KillAll();
  Seconds(tweens, 1);
  EXPECT_FALSE(loaded);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, KillWithCompleteFiresEverythingLeftInOrder) {
  tweens.NewSequence()
      .Append(Linear(x, 1, 1))
      .AppendCallback(journal.Note("callback"))
      .Append(Linear(y, 2, 1).OnComplete(journal.Note("y done")))
      .OnComplete(journal.Note("complete"))
      .SetId("seq");
  Seconds(tweens, 0.5f);
  // Only the sequence carries the id, so the count is 1 although its members end with it.
  // Completing plays the rest of the timeline, so the callbacks still ahead are heard before the
  // sequence's own.
  EXPECT_EQ(tweens.Kill("seq", true), 1);
  EXPECT_EQ(x.v, 1);
  EXPECT_EQ(y.v, 2);
  EXPECT_EQ(journal.entries, (std::vector<std::string>{"callback", "y done", "complete"}));
}

TEST_F(SequenceTest, NestedSequences) {
  Sequence inner = tweens.NewSequence().Append(Linear(y, 1, 0.5f)).AppendCallback(journal.Note("inner"));
  Sequence outer =
      tweens.NewSequence().Append(Linear(x, 1, 0.5f)).Append(inner).AppendCallback(journal.Note("outer"));
  EXPECT_TRUE(inner.IsNested());
  EXPECT_FLOAT_EQ(outer.Duration(), 1);
  Seconds(tweens, 0.75f);
  EXPECT_FLOAT_EQ(y.v, 0.5f);
  Seconds(tweens, 0.25f);
  EXPECT_EQ(journal.entries, (std::vector<std::string>{"inner", "outer"}));
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(SequenceTest, CallbackOnlySequenceRunsOnTheFirstTick) {
  tweens.NewSequence()
      .AppendCallback(journal.Note("a"))
      .AppendCallback(journal.Note("b"))
      .OnComplete(journal.Note("done"));
  tweens.Tick(0, 0);
  EXPECT_EQ(journal.entries, (std::vector<std::string>{"a", "b", "done"}));
}

TEST_F(SequenceTest, DelayedCallOnGameOrRealTime) {
  int game = 0, real = 0;
  tweens.DelayedCall(0.5f, [&] { ++game; });
  tweens.DelayedCall(
      0.5f, [&] { ++real; }, true);
  // Tick takes the game delta first and the real delta second. With a game delta of 0, these 32
  // steps make up 0.5 s for the real-time call alone.
  for (int i = 0; i < 32; ++i) tweens.Tick(0, STEP);
  EXPECT_EQ(game, 0);
  EXPECT_EQ(real, 1);
  Frames(tweens, 31);
  EXPECT_EQ(game, 0);
  Frames(tweens, 1);
  EXPECT_EQ(game, 1);
}

TEST_F(SequenceTest, CallbackThatKillsItsSequenceStopsTheRest) {
  Sequence s;
  s = tweens.NewSequence()
          .AppendCallback(journal.Note("first"))
          .AppendCallback([&] { s.Kill(); })
          .AppendCallback(journal.Note("never"))
          .Append(Linear(x, 1, 1));
  tweens.Tick(5, 5);
  EXPECT_EQ(journal.entries, std::vector<std::string>{"first"});
  EXPECT_EQ(x.writes, 0);
}

TEST_F(SequenceTest, RestartFromItsOwnCompletion) {
  int rounds = 0;
  Sequence s;
  // SetAutoKill(false) keeps the sequence after it completes, so it can be replayed. Completions
  // fall at 0.5, 1 and 1.5 s; the third does not restart it, so x stays at 1.
  s = tweens.NewSequence().Append(Linear(x, 1, 0.5f)).SetAutoKill(false).OnComplete([&] {
    if (++rounds < 3) s.Restart();
  });
  Seconds(tweens, 0.75f);
  EXPECT_EQ(rounds, 1);
  EXPECT_FLOAT_EQ(x.v, 0.5f);
  Seconds(tweens, 1.0f);
  EXPECT_EQ(rounds, 3);
  EXPECT_EQ(x.v, 1);
}

TEST_F(SequenceTest, RefusedEditsAreLogged) {
  LogCapture log;
  Sequence s = tweens.NewSequence().Append(Linear(x, 1, 1));
  Tween endless = Linear(y, 1, 1).SetLoops(-1);
  s.Append(endless);
  EXPECT_TRUE(log.ContainsFragment("cannot loop forever"));
  // The member is accepted, but its endless loop is cut to one pass, as a sequence needs a finite
  // length to place what follows.
  EXPECT_EQ(endless.Loops(), 1);
  endless.SetLoops(4);  // timing of a nested tween is fixed
  EXPECT_EQ(endless.Loops(), 1);
  Frames(tweens, 1);
  s.Append(Linear(y, 2, 1));
  EXPECT_TRUE(log.ContainsFragment("already played"));
  Tween started = Linear(y, 1, 1);
  Frames(tweens, 1);
  tweens.NewSequence().Append(started);
  EXPECT_TRUE(log.ContainsFragment("only a fresh"));
  EXPECT_FALSE(started.IsNested());
}

TEST_F(SequenceTest, RewindAndGotoRestoreMemberValues) {
  Sequence s = tweens.NewSequence()
                   .Append(Linear(x, 1, 1))
                   .Append(Linear(x, 3, 1))
                   .Join(Linear(y, 1, 1))
                   .SetAutoKill(false)
                   .OnComplete(journal.Note("complete"));
  Seconds(tweens, 1.5f);
  EXPECT_FLOAT_EQ(x.v, 2);
  // Jumping back before the second member returns y to its start value and x to the first member's
  // range. Going to 1.75 then gives x = 1 + 0.75 * 2 = 2.5 and y = 0.75.
  s.Goto(0.5f);
  EXPECT_FLOAT_EQ(x.v, 0.5f);
  EXPECT_EQ(y.v, 0);
  s.Goto(1.75f, true);
  EXPECT_FLOAT_EQ(x.v, 2.5f);
  EXPECT_FLOAT_EQ(y.v, 0.75f);
  s.Rewind();
  EXPECT_EQ(x.v, 0);
  EXPECT_EQ(y.v, 0);
  EXPECT_TRUE(journal.entries.empty());
  s.Complete();
  EXPECT_EQ(x.v, 3);
  EXPECT_EQ(journal.entries, std::vector<std::string>{"complete"});
}

}  // namespace
}  // namespace tulvi::engine
