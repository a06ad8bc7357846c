/*
 * Implements the handle side of tweens. Each call first turns the slot and generation into a live
 * core, and returns a default or does nothing when that fails. Controls go to the manager, which
 * keeps clock, position and callbacks in step, while setters write the core's fields directly.
 * Setters for loops, delay, relative ends and From first check whether the core is nested or
 * already started, and log a warning when they refuse.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/tween_manager.h"

namespace tulvi::engine {
namespace {

// Timing settings of a nested tween are fixed by its sequence.
bool TimingLocked(const TweenCore& core, const char* what) {
  if (!core.parent) return false;
  Log::Warning("Tween {}: ignored on a tween inside a sequence", what);
  return true;
}

}  // namespace

TweenCore* TweenRef::Core() const {
  // Resolve also turns down a core that is marked killed but not yet freed, so a handle reads
  // inactive as soon as the kill happens, even inside the tween's own onKill.
  return _manager ? _manager->Resolve(_slot, _generation) : nullptr;
}

bool TweenRef::IsPlaying() const {
  const TweenCore* c = Core();
  // A tween still waiting out its delay counts as playing.
  return c && c->playing && !c->complete;
}

bool TweenRef::IsComplete() const {
  const TweenCore* c = Core();
  return c && c->complete;
}

bool TweenRef::IsNested() const {
  const TweenCore* c = Core();
  return c && c->parent;
}

float TweenRef::Duration(bool includeLoops) const {
  const TweenCore* c = Core();
  if (!c) return 0;
  return static_cast<float>(includeLoops ? c->FullDuration() : c->duration);
}

float TweenRef::Elapsed(bool includeLoops) const {
  const TweenCore* c = Core();
  if (!c) return 0;
  if (includeLoops || c->duration <= 0) return static_cast<float>(c->position);
  // At the end of the last loop the subtraction below would give 0 once that loop is counted, so a
  // full loop is reported instead.
  if (c->complete) return static_cast<float>(c->duration);
  // The position runs across all loops: with duration 2, position 5 and two completed loops, the
  // current loop stands at 1.
  return static_cast<float>(c->position - c->completedLoops * c->duration);
}

float TweenRef::ElapsedPercentage(bool includeLoops) const {
  const TweenCore* c = Core();
  if (!c) return 0;
  const double length = includeLoops ? c->FullDuration() : c->duration;
  // A zero or endless length has no meaningful fraction, so the result is 0 until the tween is
  // complete. The negated comparison catches NaN as well.
  if (!(length > 0) || std::isinf(length)) return c->complete ? 1.0f : 0.0f;
  return static_cast<float>(std::clamp(Elapsed(includeLoops) / length, 0.0, 1.0));
}

int TweenRef::CompletedLoops() const {
  const TweenCore* c = Core();
  return c ? c->completedLoops : 0;
}

int TweenRef::Loops() const {
  const TweenCore* c = Core();
  return c ? c->loops : 0;
}

TweenId TweenRef::Id() const {
  const TweenCore* c = Core();
  return c && c->extras ? c->extras->id : TweenId();
}

void TweenRef::Pause() {
  if (TweenCore* c = Core()) _manager->PauseCore(*c, true);
}

void TweenRef::Play() {
  if (TweenCore* c = Core()) _manager->PauseCore(*c, false);
}

void TweenRef::TogglePause() {
  // The current playing flag serves as the pause request, which flips the state.
  if (TweenCore* c = Core()) _manager->PauseCore(*c, c->playing);
}

void TweenRef::Restart(bool includeDelay) {
  if (TweenCore* c = Core()) _manager->RewindCore(*c, includeDelay, true);
}

void TweenRef::Rewind(bool includeDelay) {
  if (TweenCore* c = Core()) _manager->RewindCore(*c, includeDelay, false);
}

void TweenRef::Complete(bool withCallbacks) {
  if (TweenCore* c = Core()) _manager->CompleteCore(*c, withCallbacks);
}

void TweenRef::Goto(float position, bool andPlay) {
  // Negative positions become 0, and so does NaN, because max keeps its first argument when the
  // comparison fails. The upper end is clamped in GotoCore.
  if (TweenCore* c = Core()) _manager->GotoCore(*c, std::max(0.0f, position), andPlay);
}

void TweenRef::Kill(bool complete) {
  if (TweenCore* c = Core()) _manager->KillCore(*c, complete);
}

void TweenRef::DoSetEase(EEase ease, float overshoot, float period) {
  if (TweenCore* c = Core()) {
    c->ease = ease;
    c->overshoot = overshoot;
    c->period = period;
    // EaseProgress prefers a custom curve, so an old one must go or the new ease would have no
    // effect.
    c->SetCustomEase(nullptr);
  }
}

void TweenRef::DoSetEaseCurve(std::function<float(float)> curve) {
  if (TweenCore* c = Core()) c->SetCustomEase(std::move(curve));
}

void TweenRef::DoSetLoops(int loops, ELoopType type) {
  TweenCore* c = Core();
  if (!c || TimingLocked(*c, "SetLoops")) return;
  // Any negative count means forever and 0 means once: -5 becomes -1, 0 becomes 1, 3 stays 3.
  c->loops = loops < 0 ? -1 : std::max(loops, 1);
  c->loopType = type;
}

void TweenRef::DoSetDelay(float delay) {
  TweenCore* c = Core();
  if (!c || TimingLocked(*c, "SetDelay")) return;
  if (c->playedOnce) {
    Log::Warning("Tween SetDelay: ignored on a tween that already started");
    return;
  }
  const double seconds = std::isfinite(delay) ? TweenCore::SnapSeconds(std::max(0.0f, delay)) : 0.0;
  // Without extras the delay is already 0, so nothing needs allocating.
  if (seconds <= 0 && !c->extras) return;
  c->Extras().delay = seconds;
  // Changing the delay while it is still running starts the count again from zero.
  c->extras->elapsedDelayMicros = 0;
  c->delayComplete = seconds <= 0;
}

void TweenRef::DoSetId(TweenId id) {
  if (TweenCore* c = Core()) c->Extras().id = std::move(id);
}

void TweenRef::DoSetTarget(TweenTarget target) {
  if (TweenCore* c = Core()) {
    // Either an identity or a liveness check is enough to count as a target.
    c->hasTarget = target.identity != nullptr || static_cast<bool>(target.alive);
    c->target = std::move(target);
  }
}

void TweenRef::DoSetUpdate(bool independentUpdate) {
  if (TweenCore* c = Core()) c->independentUpdate = independentUpdate;
}

void TweenRef::DoSetAutoKill(bool autoKill) {
  TweenCore* c = Core();
  if (c && !c->parent) c->autoKill = autoKill;
}

void TweenRef::DoSetRelative(bool relative) {
  TweenCore* c = Core();
  if (!c) return;
  if (c->startupDone) {
    Log::Warning("Tween SetRelative: ignored on a tween that already started");
    return;
  }
  c->relative = relative;
}

void TweenRef::DoSetTimeScale(float scale) {
  // Negative factors become 0, which holds the tween still; NaN and infinity fall back to normal
  // speed.
  if (TweenCore* c = Core()) c->timeScale = std::isfinite(scale) ? std::max(0.0f, scale) : 1.0f;
}

void TweenRef::DoFrom(bool relative) {
  TweenCore* c = Core();
  if (!c) return;
  if (c->startupDone || c->isSequence) {
    Log::Warning("Tween From: only a tween that has not started can play from its end value");
    return;
  }
  // The start is written at once, so a missing target shows up here and ends the tween without
  // onKill.
  if (!c->StartFromEnd(relative)) _manager->KillQuietly(*c);
}

void TweenRef::DieQuietly() {
  if (TweenCore* c = Core()) _manager->KillQuietly(*c);
}

void TweenRef::DoSetCallback(ECallback which, std::function<void()> f) {
  if (TweenCore* c = Core()) c->SetCallback(which, std::move(f));
}

}  // namespace tulvi::engine
