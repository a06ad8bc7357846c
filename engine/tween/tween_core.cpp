#include "engine/tween/tween_core.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/sequence_core.h"

namespace tulvi::engine {

TweenCore* TweenCore::ParentCore() const {
  return parent;
}

int TweenCore::LoopAt(double p) const {
  if (duration <= 0 || p <= 0) return 0;
  int loop = static_cast<int>(std::min(std::ceil(p / duration) - 1.0, 2147483646.0));
  if (loops >= 0) loop = std::min(loop, loops - 1);
  return std::max(loop, 0);
}

bool TweenCore::Fire(const std::function<void()>& f, EMode mode) {
  if (!f || mode == EMode::Silent) return true;
  TweenCore* root = Root();
  const uint32_t before = root->epoch;
  f();
  return !root->killed && root->epoch == before;
}

bool TweenCore::MoveTo(double to, EMode mode) {
  if (!startupDone) {
    if (!Startup()) return false;
    startupDone = true;
  }
  // A zero-length tween cannot loop forever: it would never end and never move.
  if (duration <= 0 && loops < 0) loops = 1;
  if (mode != EMode::Silent && !playedOnce) {
    playedOnce = true;
    if (!Fire(callbacks.onStart, mode)) return true;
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
