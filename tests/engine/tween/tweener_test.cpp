/*
 * Creates single tweens on a TweenManager, feeds them time by hand and checks the values they
 * write, the callbacks they fire and the state their handles report. A tween gets its value
 * through a getter and a setter over a test variable, settings are chained on the returned handle,
 * and then Frames, Seconds or a direct Tick moves time on. Between ticks the variable changes only
 * by assignment in the test or by calls that write at once, such as From, Goto, Complete, Rewind
 * and Restart. The order of set-up, tick and expectation is therefore part of what is tested.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/tween/tween_manager.h"
#include "tests/engine/tween/tween_test_util.h"

namespace tulvi::engine {
namespace {

using namespace testing_tween;

// GoogleTest builds a new fixture for each test, so ActiveCount, write counts and journal entries
// start from nothing.
class TweenerTest : public ::testing::Test {
 protected:
  TweenManager tweens;
  Value value;
  Journal journal;

  // Linear easing keeps expectations simple: start + (end - start) * elapsed / duration. The start
  // is not an argument because the tween reads it through the getter.
  Tween Linear(float end, float duration) {
    return tweens.To<float>(value.Get(), value.Set(), end, duration).SetEase(EEase::Linear);
  }
};

TEST_F(TweenerTest, ReachesTheEndExactlyWhenItsTimeIsUp) {
  value.v = 0.1f;
  Tween t = Linear(0.3f, 1.0f).OnComplete(journal.Note("complete"));
  Seconds(tweens, 0.5f);
  EXPECT_NEAR(value.v, 0.2f, 1e-6);
  EXPECT_TRUE(t.IsPlaying());
  // 32 frames have passed; 31 more make 63 of 64, the last moment at which the tween must still be
  // short of its end and silent.
  Frames(tweens, 31);
  EXPECT_LT(value.v, 0.3f);
  EXPECT_TRUE(journal.entries.empty());
  Frames(tweens, 1);
  // Compared exactly, since the final write has to be the end value itself and not a sum that
  // rounds close to it.
  EXPECT_EQ(value.v, 0.3f);
  EXPECT_EQ(journal.entries, std::vector<std::string>{"complete"});
  EXPECT_FALSE(t.IsActive());  // killed once complete
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenerTest, EaseShapesTheValueAndDefaultsToOutQuad) {
  // Skips the Linear helper because that would set an ease. At half time OutQuad gives 1 - 0.5 *
  // 0.5 = 0.75, InQuad 0.5 * 0.5 = 0.25, and the custom cubic 0.125.
  tweens.To<float>(value.Get(), value.Set(), 1.0f, 1.0f);
  Value other;
  tweens.To<float>(other.Get(), other.Set(), 1.0f, 1.0f).SetEase(EEase::InQuad);
  Value curve;
  tweens.To<float>(curve.Get(), curve.Set(), 1.0f, 1.0f).SetEase([](float t) { return t * t * t; });
  Seconds(tweens, 0.5f);
  EXPECT_FLOAT_EQ(value.v, 0.75f);
  EXPECT_FLOAT_EQ(other.v, 0.25f);
  EXPECT_FLOAT_EQ(curve.v, 0.125f);
}

TEST_F(TweenerTest, DelayWaitsThenReadsTheStartValue) {
  value.v = 5;
  Tween t = Linear(10, 1).SetDelay(0.5f).OnStart(journal.Note("start"));
  Seconds(tweens, 0.25f);
  // The setter must not run during the delay, not even to write the unchanged value back.
  EXPECT_EQ(value.writes, 0);
  EXPECT_TRUE(journal.entries.empty());
  value.v = 6;  // the start value is read when the delay is over
  Seconds(tweens, 0.25f);
  EXPECT_EQ(journal.entries, std::vector<std::string>{"start"});
  // The delay ends on this very tick with no time left for the animation, so the value is still at
  // its start.
  EXPECT_FLOAT_EQ(value.v, 6);
  Seconds(tweens, 0.5f);
  // Half-way from 6 to 10 is 8; a start value read at creation would have given 7.5.
  EXPECT_FLOAT_EQ(value.v, 8);
  Seconds(tweens, 0.5f);
  EXPECT_FLOAT_EQ(value.v, 10);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenerTest, LoopsRestartYoyoAndIncrement) {
  struct Case {
    ELoopType type;
    float at1_5;  // value 1.5 s in
    float atEnd;  // after the three loops
  } cases[] = {
      {ELoopType::Restart, 0.5f, 1.0f}, {ELoopType::Yoyo, 0.5f, 1.0f}, {ELoopType::Incremental, 1.5f, 3.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // Each loop type gets its own manager and value, so ActiveCount and the start value owe
    // nothing to the case before.
    TweenManager local;
    Value v;
    int steps = 0, completes = 0;
    local.To<float>(v.Get(), v.Set(), 1.0f, 1.0f)
        .SetEase(EEase::Linear)
        .SetLoops(3, c.type)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completes; });
    Seconds(local, 1.25f);
    // A quarter into the second loop the three types differ: Restart is at 0.25 again, Yoyo runs
    // back from 1 to 0.75, and Incremental goes on from 1 to 1.25. Half-way through, Restart and
    // Yoyo would both read 0.5.
    EXPECT_FLOAT_EQ(v.v, c.type == ELoopType::Yoyo          ? 0.75f
                         : c.type == ELoopType::Incremental ? 1.25f
                                                            : 0.25f);
    Seconds(local, 0.25f);
    EXPECT_FLOAT_EQ(v.v, c.at1_5);
    EXPECT_EQ(steps, 1);
    Seconds(local, 1.5f);
    // Yoyo ends at 1 because the third loop runs forward again; Incremental has added 1 per loop
    // and ends at 3.
    EXPECT_FLOAT_EQ(v.v, c.atEnd);
    // The last loop reports its step too, besides the completion.
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(local.ActiveCount(), 0);
  }
}

TEST_F(TweenerTest, LoopsCarryLeftoverTime) {
  int steps = 0;
  Linear(1, 1).SetLoops(3).OnStepComplete([&] { ++steps; });
  // Steps of 0.75 s do not divide the 1 s loop, so the second tick crosses a boundary with 0.5 s
  // over. Dropping that rest would leave the value at 0.
  tweens.Tick(0.75f, 0.75f);
  tweens.Tick(0.75f, 0.75f);  // 1.5 s: half-way through the second loop
  EXPECT_FLOAT_EQ(value.v, 0.5f);
  tweens.Tick(1.25f, 1.25f);  // 2.75 s
  EXPECT_FLOAT_EQ(value.v, 0.75f);
  EXPECT_EQ(steps, 2);
  // Only 0.25 s is left, so the other 9.75 s are discarded: one more step callback and no value
  // past the end.
  tweens.Tick(10, 10);  // a huge step ends it exactly
  EXPECT_EQ(value.v, 1.0f);
  EXPECT_EQ(steps, 3);
}

TEST_F(TweenerTest, InfiniteLoopsNeverComplete) {
  bool completed = false;
  Tween t = Linear(1, 0.5f).SetLoops(-1, ELoopType::Yoyo).OnComplete([&] { completed = true; });
  // 100.25 s / 0.5 s is 200.5 loops. After 200 full loops, an even number, Yoyo is running forward
  // again and stands half-way at 0.5.
  Seconds(tweens, 100.25f);
  EXPECT_TRUE(t.IsPlaying());
  EXPECT_FLOAT_EQ(value.v, 0.5f);
  EXPECT_EQ(t.CompletedLoops(), 200);
  EXPECT_TRUE(std::isinf(t.Duration()));
  t.Complete();  // no effect on endless loops
  EXPECT_TRUE(t.IsPlaying());
  EXPECT_FALSE(completed);
  // Killing ends the tween without counting as completion, so OnComplete stays silent.
  t.Kill();
  EXPECT_FALSE(t.IsActive());
  EXPECT_FALSE(completed);
}

TEST_F(TweenerTest, RelativeAndFromTweens) {
  value.v = 3;
  // Relative makes the end an offset from the start value: 3 + 2 = 5.
  Linear(2, 1).SetRelative();
  Seconds(tweens, 1);
  EXPECT_FLOAT_EQ(value.v, 5);

  // From: jumps to the given value at once, then plays back to the current one.
  value.v = 4;
  // From swaps the ends, so this runs from 10 to the 4 the variable held at the call, passing 7
  // half-way.
  Linear(10, 1).From();
  EXPECT_FLOAT_EQ(value.v, 10);
  Seconds(tweens, 0.5f);
  EXPECT_FLOAT_EQ(value.v, 7);
  Seconds(tweens, 0.5f);
  EXPECT_FLOAT_EQ(value.v, 4);

  // From an explicit value to the end given at creation, and from an offset.
  Linear(1, 1).From(-1.0f);
  // No tick has run since the call, so From itself wrote this value.
  EXPECT_FLOAT_EQ(value.v, -1);
  Seconds(tweens, 0.5f);
  EXPECT_FLOAT_EQ(value.v, 0);
  // Lets the tween finish first, otherwise it would overwrite the 2 assigned next.
  Seconds(tweens, 0.5f);
  value.v = 2;
  Linear(0, 1).From(true);  // from 2 + 0 relative: stays put
  // The explicit start is an offset here: 2 + 1 = 3, written at once.
  Linear(5, 1).From(1.0f, true);
  EXPECT_FLOAT_EQ(value.v, 3);
}

TEST_F(TweenerTest, FromWithTheWrongTypeIsLoggedAndIgnored) {
  // Has to exist before the bad call, since it collects what is logged from then on.
  LogCapture log;
  value.v = 1;
  Linear(2, 1).From(Vector2(5, 5));
  EXPECT_TRUE(log.ContainsFragment("value type"));
  // A matching From would have written immediately, so an unchanged 1 shows that the call had no
  // effect.
  EXPECT_FLOAT_EQ(value.v, 1);
}

TEST_F(TweenerTest, IndependentUpdateRunsOnRealTime) {
  Value scaled;
  tweens.To<float>(scaled.Get(), scaled.Set(), 1, 1).SetEase(EEase::Linear);
  // An independent tween advances by the second argument of Tick, the real delta, instead of the
  // first.
  Linear(1, 1).SetUpdate(true);
  Value halfSpeed;
  tweens.To<float>(halfSpeed.Get(), halfSpeed.Set(), 1, 1).SetEase(EEase::Linear).SetTimeScale(0.5f);
  // The game is paused (time scale 0): game deltas are 0, real time goes on.
  for (int i = 0; i < 32; ++i) tweens.Tick(0, STEP);
  EXPECT_FLOAT_EQ(value.v, 0.5f);
  // Game deltas of 0 must leave the dependent tween at its start even though ticks keep coming.
  EXPECT_FLOAT_EQ(scaled.v, 0);
  Frames(tweens, 32);
  EXPECT_FLOAT_EQ(scaled.v, 0.5f);
  // 0.5 s of game time at a time scale of 0.5 counts as 0.25 s.
  EXPECT_FLOAT_EQ(halfSpeed.v, 0.25f);
}

TEST_F(TweenerTest, CallbacksFireInOrder) {
  Tween t = Linear(1, 0.5f)
                .SetLoops(2)
                .OnStart(journal.Note("start"))
                .OnStepComplete(journal.Note("step"))
                .OnComplete(journal.Note("complete"))
                .OnKill(journal.Note("kill"));
  int updates = 0;
  t.OnUpdate([&] { ++updates; });
  Seconds(tweens, 1);
  // On the final tick the last loop's step comes first, then the completion, then the kill that
  // auto-kill brings.
  EXPECT_EQ(journal.entries, (std::vector<std::string>{"start", "step", "step", "complete", "kill"}));
  // One update per tick, the tick that completes the tween included: 1 s is 64 frames.
  EXPECT_EQ(updates, 64);
}

TEST_F(TweenerTest, ZeroDurationCompletesOnTheFirstTick) {
  value.v = 1;
  // Endless loops of no length could never use up any time, so a zero duration has to win over the
  // loop count and complete once.
  Tween t = Linear(9, 0).SetLoops(-1).OnComplete(journal.Note("complete"));
  EXPECT_EQ(value.writes, 0);
  // Even a delta of 0 is enough, but a tick is needed: creation alone wrote nothing.
  tweens.Tick(0, 0);
  EXPECT_EQ(value.v, 9);
  EXPECT_EQ(journal.entries, std::vector<std::string>{"complete"});
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenerTest, PausePlayGotoRewindRestartComplete) {
  Tween t =
      Linear(1, 1).SetAutoKill(false).OnComplete(journal.Note("complete")).OnRewind(journal.Note("rewind"));
  Seconds(tweens, 0.25f);
  t.Pause();
  Seconds(tweens, 0.5f);
  EXPECT_FLOAT_EQ(value.v, 0.25f);
  EXPECT_FALSE(t.IsPlaying());
  t.Play();
  Seconds(tweens, 0.25f);
  EXPECT_FLOAT_EQ(value.v, 0.5f);

  t.Goto(0.75f);  // silent jump, paused
  EXPECT_FLOAT_EQ(value.v, 0.75f);
  EXPECT_FALSE(t.IsPlaying());
  // The second argument keeps the tween playing after the jump, so the next 0.25 s brings it from
  // 0.25 to 0.5.
  t.Goto(0.25f, true);
  EXPECT_FLOAT_EQ(value.v, 0.25f);
  Seconds(tweens, 0.25f);
  EXPECT_FLOAT_EQ(value.v, 0.5f);

  t.Complete();
  EXPECT_EQ(value.v, 1);
  EXPECT_TRUE(t.IsComplete());
  EXPECT_TRUE(t.IsActive());  // autoKill off: it stays for a restart
  // Ticking a finished tween that is kept alive must not complete it a second time; the journal
  // check at the end would show an extra entry.
  Seconds(tweens, 1);
  EXPECT_TRUE(t.IsActive());

  t.Rewind();
  EXPECT_EQ(value.v, 0);
  EXPECT_FALSE(t.IsPlaying());
  t.Restart();
  Seconds(tweens, 0.5f);
  EXPECT_FLOAT_EQ(value.v, 0.5f);
  Seconds(tweens, 0.5f);
  // In order: Complete(), Rewind(), the rewind inside Restart(), which fires although the tween is
  // already at its start, and the natural end of the second run. The Goto calls leave no entry.
  EXPECT_EQ(journal.entries, (std::vector<std::string>{"complete", "rewind", "rewind", "complete"}));
}

TEST_F(TweenerTest, RestartRunsTheDelayAgain) {
  Tween t = Linear(1, 1).SetDelay(0.5f).SetAutoKill(false);
  // 0.5 s of delay and 0.5 s of animation.
  Seconds(tweens, 1);
  EXPECT_FLOAT_EQ(value.v, 0.5f);
  t.Restart();
  // Restart puts the start value back at once instead of waiting for the delay to pass.
  EXPECT_EQ(value.v, 0);
  Seconds(tweens, 0.5f);
  EXPECT_EQ(value.v, 0);
  Seconds(tweens, 0.5f);
  EXPECT_FLOAT_EQ(value.v, 0.5f);
  // Passing false skips the delay, so 0.25 s later the value has already reached 0.25.
  t.Restart(false);
  Seconds(tweens, 0.25f);
  EXPECT_FLOAT_EQ(value.v, 0.25f);
}

TEST_F(TweenerTest, VectorColourAndAngleTweens) {
  Vector3 position(1, 2, 3);
  tweens.To<Vector3>([&] { return position; }, [&](const Vector3& p) { position = p; }, Vector3(3, 2, -1), 1)
      .SetEase(EEase::Linear);
  Color color = Color::White();
  tweens.To<Color>([&] { return color; }, [&](const Color& c) { color = c; }, Color(1, 1, 1, 0), 1)
      .SetEase(EEase::Linear);
  Vector2 size(0, 0);
  // Virtual takes its start as an argument and needs no getter; y runs from 20 to 40 and is 30
  // half-way.
  tweens.Virtual<Vector2>(Vector2(10, 20), Vector2(20, 40), 1, [&](const Vector2& s) { size = s; })
      .SetEase(EEase::Linear);
  // Fast turns the short way (350 -> 370), beyond-360 turns exactly what is asked.
  Vector3 fast(0, 0, 350), full(0, 0, 0);
  tweens.ToAngles([&] { return fast; }, [&](const Vector3& a) { fast = a; }, Vector3(0, 0, 10), 1)
      .SetEase(EEase::Linear);
  tweens
      .ToAngles([&] { return full; }, [&](const Vector3& a) { full = a; }, Vector3(0, 0, -360), 1,
                ERotateMode::FastBeyond360)
      .SetEase(EEase::Linear);
  Seconds(tweens, 0.5f);
  EXPECT_FLOAT_EQ(position.x, 2);
  EXPECT_FLOAT_EQ(position.z, 1);
  EXPECT_FLOAT_EQ(color.a, 0.5f);
  EXPECT_FLOAT_EQ(size.y, 30);
  // The angle is written without wrapping: 350 plus half of the 20 degree turn is 360, not 0.
  EXPECT_FLOAT_EQ(fast.z, 360);
  EXPECT_FLOAT_EQ(full.z, -180);
  Seconds(tweens, 0.5f);
  EXPECT_EQ(position, Vector3(3, 2, -1));
  EXPECT_EQ(color, Color(1, 1, 1, 0));
  EXPECT_FLOAT_EQ(fast.z, 370);
  EXPECT_FLOAT_EQ(full.z, -360);
}

TEST_F(TweenerTest, EndlessIncrementalTurnKeepsSpinning) {
  Vector3 angles(0, 0, 0);
  tweens
      .ToAngles([&] { return angles; }, [&](const Vector3& a) { angles = a; }, Vector3(0, 0, -360), 1.5f,
                ERotateMode::FastBeyond360)
      .SetEase(EEase::Linear)
      .SetLoops(-1, ELoopType::Incremental);
  // One tick spans 3.75 / 1.5 = 2.5 loops, so both finished turns must be added to the half turn
  // under way: 2.5 * -360 = -900.
  tweens.Tick(3.75f, 3.75f);
  EXPECT_FLOAT_EQ(angles.z, -900);  // two and a half turns
}

TEST_F(TweenerTest, JumpHopsAndLands) {
  Vector3 p(0, 0, 0);
  auto get = [&] { return p; };
  auto set = [&](const Vector3& v) { p = v; };
  // The arguments after the target are hop height, number of hops and duration. The hop is added
  // to the straight line from start to target.
  tweens.Jump(get, set, Vector3(4, 2, 0), 1.0f, 1, 1).SetEase(EEase::Linear);
  Seconds(tweens, 0.5f);
  EXPECT_FLOAT_EQ(p.x, 2);
  EXPECT_FLOAT_EQ(p.y, 1 + 1.0f);  // half the rise plus the top of the hop
  Seconds(tweens, 0.5f);
  EXPECT_EQ(p, Vector3(4, 2, 0));

  // Two hops in place: tops at a quarter and three quarters, on the ground half-way.
  Vector3 q(1, 1, 0);
  // Two hops share the one second, so each lasts 0.5 s and peaks 0.2 above the ground at its
  // middle.
  tweens.Jump([&] { return q; }, [&](const Vector3& v) { q = v; }, Vector3(1, 1, 0), 0.2f, 2, 1)
      .SetEase(EEase::Linear);
  Seconds(tweens, 0.25f);
  EXPECT_FLOAT_EQ(q.y, 1.2f);
  Seconds(tweens, 0.25f);
  EXPECT_FLOAT_EQ(q.y, 1.0f);
  Seconds(tweens, 0.25f);
  EXPECT_FLOAT_EQ(q.y, 1.2f);
  EXPECT_FLOAT_EQ(q.x, 1);
}

TEST_F(TweenerTest, HandlesOfKilledTweensStayInert) {
  Tween first = Linear(1, 1).SetId("a");
  first.Kill();
  Seconds(tweens, 0.25f);  // the sweep frees the slot
  Tween second = Linear(2, 1).SetId("b");
  // The slot is reused, the old handle does not see the new tween.
  EXPECT_FALSE(first.IsActive());
  // If handles were matched by slot alone, this would pause the second tween and change its loops.
  first.SetLoops(5).Pause();
  EXPECT_EQ(first.Loops(), 0);
  EXPECT_TRUE(second.IsPlaying());
  EXPECT_EQ(second.Id(), TweenId("b"));
  // A default-made handle belongs to no tween; calls on it can still be chained and do nothing.
  Tween empty;
  empty.SetEase(EEase::Linear).Kill();
  EXPECT_FALSE(empty.IsActive());
}

TEST_F(TweenerTest, ElapsedAndDurationQueries) {
  Tween t = Linear(1, 2).SetLoops(3).SetDelay(1);
  Seconds(tweens, 4);  // 1 s of delay, then 3 s: 1 s into the second loop
  // Durations leave the delay out: 3 loops of 2 s give 6. Passing false asks about a single loop.
  EXPECT_FLOAT_EQ(t.Duration(), 6);
  EXPECT_FLOAT_EQ(t.Duration(false), 2);
  EXPECT_FLOAT_EQ(t.Elapsed(), 3);
  EXPECT_FLOAT_EQ(t.Elapsed(false), 1);
  // 3 of 6 s over the whole tween, and below 1 of 2 s in the current loop; both happen to be one
  // half.
  EXPECT_FLOAT_EQ(t.ElapsedPercentage(), 0.5f);
  EXPECT_FLOAT_EQ(t.ElapsedPercentage(false), 0.5f);
  EXPECT_EQ(t.CompletedLoops(), 1);
}

}  // namespace
}  // namespace tulvi::engine
