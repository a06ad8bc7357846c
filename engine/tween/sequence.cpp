/*
 * Checks handles and turns each placement call into a start time for SequenceCore, which keeps the
 * timeline. A call whose sequence or member cannot be resolved changes nothing and still returns
 * the handle, so chains go on. The manager is told of a nested tween only after the core has
 * accepted it.
 */
#include "engine/tween/sequence.h"

#include <algorithm>

#include "engine/tween/tween_manager.h"

namespace tulvi::engine {

SequenceCore* Sequence::Edit() const {
  TweenCore* c = Core();
  return c && c->isSequence ? static_cast<SequenceCore*>(c) : nullptr;
}

TweenCore* Sequence::Member(const TweenRef& member) const {
  // A handle with no manager is refused without a warning; only a real mix of managers is logged.
  if (member.Manager() != Manager()) {
    if (member.Manager()) Log::Warning("Tween sequence: the member belongs to another tween manager");
    return nullptr;
  }
  return member.Core();
}

Sequence Sequence::Append(const TweenRef& member) {
  SequenceCore* s = Edit();
  TweenCore* m = Member(member);
  if (s && m && s->InsertTween(s->duration, *m)) Manager()->NoteNested();
  return *this;
}

Sequence Sequence::Join(const TweenRef& member) {
  SequenceCore* s = Edit();
  TweenCore* m = Member(member);
  if (s && m && s->InsertTween(s->LastInsertTime(), *m)) Manager()->NoteNested();
  return *this;
}

Sequence Sequence::Insert(float at, const TweenRef& member) {
  SequenceCore* s = Edit();
  TweenCore* m = Member(member);
  if (s && m && s->InsertTween(std::max(0.0f, at), *m)) Manager()->NoteNested();
  return *this;
}

Sequence Sequence::Prepend(const TweenRef& member) {
  SequenceCore* s = Edit();
  TweenCore* m = Member(member);
  // Checked before the shift, so a refused member does not leave a gap at the start.
  if (!s || !m || !s->Accepts(*m)) return *this;
  // Read before InsertTween clears the delay. An endless member counts as one play, matching the
  // single loop InsertTween will give it: delay 0.5 and duration 1 make room for 1.5 seconds.
  const double length = m->Delay() + (m->loops < 0 ? m->duration : m->FullDuration());
  s->Shift(length);
  if (s->InsertTween(0, *m, true)) Manager()->NoteNested();
  // InsertTween recorded 0 plus the member's delay; a following Join should count from 0.
  s->SetLastInsertTime(0);
  return *this;
}

Sequence Sequence::AppendInterval(float seconds) {
  if (SequenceCore* s = Edit()) s->AppendInterval(std::max(0.0f, seconds));
  return *this;
}

Sequence Sequence::PrependInterval(float seconds) {
  if (SequenceCore* s = Edit()) s->Shift(std::max(0.0f, seconds));
  return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> callback) {
  if (SequenceCore* s = Edit()) s->InsertCallback(s->duration, std::move(callback));
  return *this;
}

Sequence Sequence::InsertCallback(float at, std::function<void()> callback) {
  if (SequenceCore* s = Edit()) s->InsertCallback(std::max(0.0f, at), std::move(callback));
  return *this;
}

Sequence Sequence::PrependCallback(std::function<void()> callback) {
  if (SequenceCore* s = Edit()) {
    // Kept and restored so that a later Join still lines up with the item added before this
    // callback.
    const double last = s->LastInsertTime();
    s->InsertCallback(0, std::move(callback), true);
    s->SetLastInsertTime(last);
  }
  return *this;
}

}  // namespace tulvi::engine
