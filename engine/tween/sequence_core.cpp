/*
 * Plays member tweens and callbacks from one sorted item list as the sequence's own position
 * moves. Advance splits a move into loops, ApplyRange mirrors and eases each piece, and Forward or
 * Backward cuts it at item boundaries before the step functions move members and fire callbacks. A
 * false result means a member could not be moved or rewound and is passed straight up. An
 * interruption by a callback returns true and just ends the pass. Items are added before the first
 * play, since the stepping code relies on their order.
 */
#include "engine/tween/sequence_core.h"

#include <algorithm>

#include "engine/core/log.h"

namespace tulvi::engine {

bool SequenceCore::Accepts(const TweenCore& member) const {
  if (!CanEdit()) {
    Log::Warning("Tween sequence: cannot add to a sequence that already played or is nested");
    return false;
  }
  if (&member == this || member.parent != nullptr || member.killed || member.playedOnce ||
      member.position > 0) {
    Log::Warning("Tween sequence: only a fresh, unnested tween can be added");
    return false;
  }
  return true;
}

namespace {

// Where an item starting at `at` goes: after the items starting at the same time, or before them.
std::vector<SequenceCore::Item>::iterator PlaceFor(std::vector<SequenceCore::Item>& items, double at,
                                                   bool front) {
  // For starts 0, 1, 1, 2 and a new item at 1, the front place is index 1 and the normal place is
  // index 3.
  if (front) {
    return std::lower_bound(items.begin(), items.end(), at,
                            [](const SequenceCore::Item& i, double t) { return i.start < t; });
  }
  return std::upper_bound(items.begin(), items.end(), at,
                          [](double t, const SequenceCore::Item& i) { return t < i.start; });
}

}  // namespace

bool SequenceCore::InsertTween(double at, TweenCore& member, bool front) {
  if (!Accepts(member)) return false;
  if (member.loops < 0) {
    Log::Warning("Tween sequence: a nested tween cannot loop forever; it plays once");
    member.loops = 1;
  }
  // The member's delay becomes part of its start: at 1 with delay 0.5 it starts at 1.5. The delay
  // is then cleared below, or it would be counted twice.
  at = SnapSeconds(std::max(at, 0.0) + member.Delay());
  if (member.extras) {
    member.extras->delay = 0;
    member.extras->elapsedDelayMicros = 0;
  }
  member.delayComplete = true;
  // The sequence may rewind and replay this member, so it has to outlive its own completion.
  member.autoKill = false;
  member.parent = this;
  const double end = SnapSeconds(at + member.FullDuration());
  _items.insert(PlaceFor(_items, at, front), Item{at, end, &member, {}});
  _lastInsertTime = at;
  duration = std::max(duration, end);
  return true;
}

void SequenceCore::InsertCallback(double at, std::function<void()> callback, bool front) {
  if (!CanEdit()) {
    Log::Warning("Tween sequence: cannot add to a sequence that already played or is nested");
    return;
  }
  at = SnapSeconds(std::max(at, 0.0));
  // Start equals end, so a callback takes no time, but one placed past the end still lengthens the
  // sequence.
  _items.insert(PlaceFor(_items, at, front), Item{at, at, nullptr, std::move(callback)});
  _lastInsertTime = at;
  duration = std::max(duration, at);
}

// Everything moves by the same amount, so the items stay sorted without a new sort.
void SequenceCore::Shift(double by) {
  if (!CanEdit() || by <= 0) return;
  for (Item& item : _items) {
    item.start = SnapSeconds(item.start + by);
    item.end = SnapSeconds(item.end + by);
  }
  duration = SnapSeconds(duration + by);
  _lastInsertTime = SnapSeconds(_lastInsertTime + by);
}

void SequenceCore::AppendInterval(double interval) {
  if (!CanEdit() || interval <= 0) return;
  // A Join after an interval starts where the gap begins: with duration 2 and an interval of 0.5,
  // it starts at 2 while the sequence now ends at 2.5.
  _lastInsertTime = duration;
  duration = SnapSeconds(duration + interval);
}

void SequenceCore::MarkKilled() {
  killed = true;
  for (Item& item : _items) {
    if (item.tween) item.tween->MarkKilled();
  }
}

double SequenceCore::Remap(double t) const {
  if (ease == EEase::Linear && !hasCustomEase) return t;
  if (t <= 0) return 0;
  if (t >= duration) return duration;
  // Easings such as back and elastic leave 0..1, and the clamp keeps the result on the timeline:
  // with duration 4, progress 0.75 gives 3 and progress 1.1 gives 4.
  return std::clamp(duration * EaseProgress(static_cast<float>(t / duration)), 0.0, duration);
}

bool SequenceCore::RewindMembers() {
  // Last to first, so when several members drive the same property, the earliest one's start value
  // is written last and stays.
  for (size_t i = _items.size(); i-- > 0;) {
    TweenCore* member = _items[i].tween;
    if (member && !member->RewindSilently()) return false;
  }
  return true;
}

bool SequenceCore::ApplyRewind() {
  // Makes the next Advance count as fresh, so items at time 0 are played again.
  applied = false;
  return RewindMembers();
}

void SequenceCore::PrepareNextIncrement() {
  TweenCore::PrepareNextIncrement();
  PrepareMembersForNextLoop();
}

bool SequenceCore::Finish(EMode mode) {
  if (mode == EMode::Update && !Fire(ECallback::Update, mode)) return true;
  const bool finished = loops >= 0 && position >= FullDuration();
  // The complete flag keeps the callback from firing again while the sequence rests at its end; a
  // negative loop count never finishes.
  if (finished && !complete) {
    complete = true;
    Fire(ECallback::Complete, mode);
  }
  return true;
}

bool SequenceCore::Advance(double to, EMode mode) {
  // Taken before any callback can run, so a later change of the root's epoch, or its death, shows
  // that this pass is out of date.
  const Pass pass{Root(), Root()->epoch};
  if (to < position) {
    // Going back: restore the start and replay up to the new position without callbacks.
    if (!ApplyRewind()) return false;
    position = 0;
    completedLoops = 0;
    complete = false;
    mode = EMode::Silent;
  }
  const bool fresh = !applied;
  // With no length there are no loops to step through; one inclusive step at 0 plays all items,
  // once.
  if (duration <= 0) {
    if (!fresh) return true;
    if (!Forward(pass, 0, 0, true, mode)) return false;
    if (pass.Interrupted()) return true;
    applied = true;
    completedLoops = loops;
    if (!Fire(ECallback::StepComplete, mode)) return true;
    return Finish(mode);
  }
  if (to == position && !fresh) return Finish(mode);

  const double d = duration;
  const int firstLoop = LoopAt(position);
  int lastLoop = LoopAt(to);
  if (mode == EMode::Update && lastLoop - firstLoop > MAX_LOOPS_PER_STEP) {
    // Far too many loops for one frame: play the first ones and fall behind.
    lastLoop = firstLoop + MAX_LOOPS_PER_STEP;
    to = (lastLoop + 1) * d;
  }
  // The start point is included only if nothing has been applied yet. Otherwise the previous step
  // already played it, and a callback sitting exactly there would fire twice.
  bool inclusive = fresh;
  for (int loop = firstLoop; loop <= lastLoop; ++loop) {
    // Times within the loop. With d = 2, a move from 1.5 to 4.5 over loops 0 to 2 plays 1.5 to 2,
    // 0 to 2 and 0 to 0.5.
    const double from = loop == firstLoop ? position - firstLoop * d : 0;
    const double until = loop == lastLoop ? to - lastLoop * d : d;
    if (loop != firstLoop) {
      if (loopType == ELoopType::Restart && !RewindMembers()) return false;
      if (loopType == ELoopType::Incremental) PrepareMembersForNextLoop();
      // A yoyo loop starts at the point where the last one ended, which has been played; the other
      // types jump back to 0, whose items are due again.
      inclusive = loopType != ELoopType::Yoyo;
    }
    if (!ApplyRange(pass, loop, from, until, mode, inclusive)) return false;
    if (pass.Interrupted()) return true;
    applied = true;
    inclusive = false;
    // Set before StepComplete fires, so the callback sees the position at the end of the loop.
    position = loop * d + until;
    if (until >= d && loop + 1 > completedLoops) {
      completedLoops = loop + 1;
      if (!Fire(ECallback::StepComplete, mode)) return true;
    }
  }
  position = to;
  return Finish(mode);
}

void SequenceCore::PrepareMembersForNextLoop() {
  for (Item& item : _items) {
    if (item.tween) item.tween->PrepareNextIncrement();
  }
}

// Odd yoyo loops run mirrored: with duration 2, 0 to 0.5 becomes 2 to 1.5 and goes to Backward.
// Direction is decided after easing, so an overshooting ease can also turn a forward move into a
// backward one.
bool SequenceCore::ApplyRange(const Pass& pass, int loop, double from, double to, EMode mode,
                              bool inclusiveStart) {
  if (loopType == ELoopType::Yoyo && loop % 2 == 1) {
    from = duration - from;
    to = duration - to;
  }
  from = Remap(from);
  to = Remap(to);
  if (from == to && !inclusiveStart) return true;
  if (to >= from) return Forward(pass, from, to, inclusiveStart, mode);
  return Backward(pass, from, to, mode);
}

// Both limits are left out: the caller starts at one and appends the other itself. Items 0 to 1
// and 1 to 2 in a step from 0.5 to 3 give marks 1 and 2, and Forward then adds 3.
void SequenceCore::CollectMarks(double low, double high, bool descending) {
  _marks.clear();
  for (const Item& item : _items) {
    if (item.start > low && item.start < high) _marks.push_back(item.start);
    if (item.end > low && item.end < high) _marks.push_back(item.end);
  }
  std::sort(_marks.begin(), _marks.end());
  _marks.erase(std::unique(_marks.begin(), _marks.end()), _marks.end());
  if (descending) std::reverse(_marks.begin(), _marks.end());
}

bool SequenceCore::Forward(const Pass& pass, double from, double to, bool inclusiveStart, EMode mode) {
  CollectMarks(from, to, false);
  _marks.push_back(to);
  double current = from;
  // By index: a callback that jumps this sequence elsewhere reuses _marks, and we stop right after it.
  for (size_t m = 0; m < _marks.size(); ++m) {
    const double next = _marks[m];
    if (!ForwardStep(pass, current, next, inclusiveStart && m == 0, mode)) return false;
    if (pass.Interrupted()) return true;
    current = next;
  }
  return true;
}

bool SequenceCore::Backward(const Pass& pass, double from, double to, EMode mode) {
  CollectMarks(to, from, true);
  _marks.push_back(to);
  double current = from;
  for (size_t m = 0; m < _marks.size(); ++m) {
    const double next = _marks[m];
    if (!BackwardStep(pass, current, next, mode)) return false;
    if (pass.Interrupted()) return true;
    current = next;
  }
  return true;
}

bool SequenceCore::ForwardStep(const Pass& pass, double from, double to, bool inclusiveStart, EMode mode) {
  for (size_t i = 0; i < _items.size(); ++i) {
    const Item& item = _items[i];
    // Items are sorted by start, so none of the rest has begun yet.
    if (item.start > to) break;
    if (!item.tween) {
      // Fires in the range after from up to and including to: a callback at 1 fires in the step
      // 0.9 to 1, not in 1 to 1.1.
      if (item.start > from || (inclusiveStart && item.start == from)) {
        if (!Fire(item.callback, mode)) return true;
      }
      continue;
    }
    if (item.end < from) continue;
    TweenCore& member = *item.tween;
    // Its end exactly when the step reaches it, whatever the rounding of the subtraction.
    const double local =
        to >= item.end ? member.FullDuration() : std::min(to - item.start, member.FullDuration());
    // Skips members already in place, such as one that ended exactly at from.
    if (member.applied && member.position == local) continue;
    if (!member.MoveTo(local, mode)) return false;
    if (pass.Interrupted()) return true;
  }
  return true;
}

// Visits items last to first, so where members overlap on a property the earlier one has the final
// word.
bool SequenceCore::BackwardStep(const Pass& pass, double from, double to, EMode mode) {
  for (size_t i = _items.size(); i-- > 0;) {
    const Item& item = _items[i];
    // Later starts come first in this direction, so the loop has to go on to reach earlier items.
    if (item.start > from) continue;
    if (!item.tween) {
      // The mirror of the forward rule: from is excluded and to included. A callback at the
      // turning point of a yoyo fires on arrival, not again on leaving.
      if (item.start < from && item.start >= to) {
        if (!Fire(item.callback, mode)) return true;
      }
      continue;
    }
    if (item.end < to) continue;
    TweenCore& member = *item.tween;
    // A step that reaches or passes the member's start puts it at exactly 0, never at a negative
    // time.
    const double local = to <= item.start ? 0.0
                         : to >= item.end ? member.FullDuration()
                                          : std::min(to - item.start, member.FullDuration());
    if (member.applied && member.position == local) continue;
    if (!member.MoveTo(local, mode)) return false;
    if (pass.Interrupted()) return true;
  }
  return true;
}

}  // namespace tulvi::engine
