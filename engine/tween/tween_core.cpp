/*
 * Moves a tween along its timeline and runs its callbacks. MoveTo captures start values on first
 * use, fires onStart, clamps the position and leaves the rest to Advance. Each running callback
 * raises a depth count that managers check before they tick or free, and the root's epoch reveals
 * whether a callback jumped the tween.
 */
#include "engine/tween/tween_core.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/sequence_core.h"

namespace tulvi::engine {
namespace {
int g_callbackDepth = 0;  // main thread only, like everything here
}  // namespace

TweenCore* TweenCore::ParentCore() const {
  // Defined here because converting to the base pointer needs the full SequenceCore type, which
  // the header only declares.
  return parent;
}

void TweenCore::RunCallback(const std::function<void()>& f) {
  std::function<void()> call = f;
  ++g_callbackDepth;
  call();
  --g_callbackDepth;
}

bool TweenCore::InCallback() {
  return g_callbackDepth > 0;
}

TweenCore* TweenCore::Root() {
  TweenCore* t = this;
  while (t->ParentCore()) t = t->ParentCore();
  return t;
}

void TweenCore::SetCallback(ECallback which, std::function<void()> f) {
  const bool set = static_cast<bool>(f);
  if (!set && !extras) return;
  Extras().callbacks[static_cast<int>(which)] = std::move(f);
  callbackBits = set ? (callbackBits | Bit(which)) : (callbackBits & ~Bit(which));
}

void TweenCore::SetCustomEase(std::function<float(float)> curve) {
  hasCustomEase = static_cast<bool>(curve);
  if (hasCustomEase || extras) Extras().customEase = std::move(curve);
}

int TweenCore::LoopAtSlow(double p) const {
  // With duration 2, position 4 gives loop 1 and 4.5 gives loop 2. The cap keeps the cast within
  // int range.
  int loop = static_cast<int>(std::min(std::ceil(p / duration) - 1.0, 2147483646.0));
  if (loops >= 0) loop = std::min(loop, loops - 1);
  return std::max(loop, 0);
}

bool TweenCore::FireNow(const std::function<void()>& f) {
  TweenCore* root = Root();
  const uint32_t before = root->epoch;
  RunCallback(f);
  return !root->killed && root->epoch == before;
}

bool TweenCore::MoveTo(double to, EMode mode) {
  if (!startupDone) {
    if (!Startup()) return false;
    startupDone = true;
  }
  // A zero-length tween cannot loop forever: it would never end and never move.
  if (duration <= 0 && loops < 0) loops = 1;
  // A silent move leaves playedOnce unset, so onStart can still fire on a later step.
  if (mode != EMode::Silent && !playedOnce) {
    playedOnce = true;
    // True here means that the target is not gone: the callback killed or jumped the root, so only
    // this move stops.
    if (!Fire(ECallback::Start, mode)) return true;
  }
  to = std::clamp(to, 0.0, FullDuration());
  return Advance(to, mode);
}

bool TweenCore::RewindSilently() {
  if (!startupDone) return true;
  position = 0;
  completedLoops = 0;
  complete = false;
  applied = false;
  return ApplyRewind();
}

}  // namespace tulvi::engine
