/*
 * Owns the tween cores in reusable slots, advances the roots each frame and carries out the
 * controls that handles ask for. A new core goes into a slot and onto a list of raw pointers;
 * during a pass it waits in _pending, so the list being walked does not change. Kills only mark a
 * core. Sweep later drops marked entries, frees them and raises the slot's generation, which shuts
 * out old handles. Jumps bump the epoch and set the clock along with the position, so the next
 * frame continues from there.
 */
#include "engine/tween/tween_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace tulvi::engine {
namespace {

// Brings an angle into -180..180, the shorter way round: 270 becomes -90 and -200 becomes 160.
// Exactly 180 and -180 keep their sign.
float WrapAngle(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  if (a > 180.0f) a -= 360.0f;
  if (a < -180.0f) a += 360.0f;
  return a;
}

// Height of the hops at eased progress e: `count` parabolas of height 1 end to end.
float Hop(float e, int count) {
  // Both ends are flat, so a jump starts and lands without height. Easings that leave 0..1 get no
  // hop out there.
  if (count <= 0 || e <= 0 || e >= 1) return 0;
  // With two hops, e = 0.25 gives u = 0.5 and the full height 1, while e = 0.5 gives u = 1, f = 0:
  // the touchdown between them.
  const float u = e * static_cast<float>(count);
  const float f = u - std::floor(u);
  return 4 * f * (1 - f);
}

// The running engine's manager, cleared when that manager goes.
TweenManager* g_engineManager = nullptr;

}  // namespace

TweenManager::TweenManager() = default;

TweenManager::~TweenManager() {
  if (g_engineManager == this) g_engineManager = nullptr;
  // Clear only marks while a pass is flagged, and here the cores should be freed at once.
  _inPass = false;
  Clear();
}

TweenManager& TweenManager::Default() {
  Engine* engine = Engine::Current();
  if (!engine) {
    // With no engine running, tweens go to a standalone manager that the caller has to advance
    // through the Tick that takes deltas.
    static TweenManager detached;
    return detached;
  }
  // The cached pointer counts only for the engine it was made for, so a new engine looks up or
  // adds its own manager.
  if (g_engineManager && g_engineManager->_engine == engine) return *g_engineManager;
  TweenManager* manager = engine->GetSystem<TweenManager>();
  if (!manager) manager = &engine->AddSystem(std::make_unique<TweenManager>(), {EFramePhase::Tweens});
  manager->_engine = engine;
  g_engineManager = manager;
  return *manager;
}

void TweenManager::Tick(EFramePhase) {
  Engine* engine = _engine ? _engine : Engine::Current();
  if (!engine) return;
  const FrameTime& time = engine->GetTime();
  TickMicros(time.DeltaMicros(), time.UnscaledDeltaMicros());
}

void TweenManager::Tick(float gameDelta, float realDelta) {
  auto micros = [](float seconds) {
    // Negative, NaN and infinite deltas count as no time; 0.016 seconds become 16000 microseconds.
    return std::isfinite(seconds) && seconds > 0 ? static_cast<int64_t>(std::llround(seconds * 1e6)) : 0;
  };
  TickMicros(micros(gameDelta), micros(realDelta));
}

TweenRef TweenManager::AdoptRef(std::unique_ptr<TweenCore> core, float duration) {
  // Snapping to whole microseconds lets summed frame deltas meet the duration exactly. A duration
  // that is not finite becomes 0.
  core->duration = std::isfinite(duration) ? TweenCore::SnapSeconds(std::max(0.0f, duration)) : 0.0;
  uint32_t slot;
  if (!_freeSlots.empty()) {
    // A reused slot keeps the generation that Free raised, so handles to its former tween do not
    // match the new one.
    slot = _freeSlots.back();
    _freeSlots.pop_back();
  } else {
    slot = static_cast<uint32_t>(_slots.size());
    _slots.emplace_back();
  }
  core->slot = slot;
  TweenCore* raw = core.get();
  _slots[slot].core = std::move(core);
  (_inPass ? _pending : _roots).push_back(raw);
  return TweenRef(this, slot, _slots[slot].generation);
}

Tween TweenManager::Adopt(std::unique_ptr<TweenCore> core, float duration) {
  const TweenRef ref = AdoptRef(std::move(core), duration);
  return Tween(this, ref._slot, ref._generation);
}

Tween TweenManager::ToAngles(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter,
                             const Vector3& end, float duration, ERotateMode mode) {
  auto core = std::make_unique<Tweener<Vector3>>();
  core->getter = std::move(getter);
  core->setter = std::move(setter);
  core->end = end;
  // In Fast mode each axis turns by at most 180 degrees: from 350 to 10 the raw difference is
  // -340, which wraps to +20. Other modes get no plugin.
  if (mode == ERotateMode::Fast) {
    auto plugin = std::make_unique<Tweener<Vector3>::Plugin>();
    plugin->change = [](const Vector3& from, const Vector3& to) {
      return Vector3(WrapAngle(to.x - from.x), WrapAngle(to.y - from.y), WrapAngle(to.z - from.z));
    };
    core->SetPlugin(std::move(plugin));
  }
  return Adopt(std::move(core), duration);
}

Tween TweenManager::Jump(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter,
                         const Vector3& end, float power, int count, float duration) {
  auto core = std::make_unique<Tweener<Vector3>>();
  core->getter = std::move(getter);
  core->setter = std::move(setter);
  core->end = end;
  auto plugin = std::make_unique<Tweener<Vector3>::Plugin>();
  plugin->evaluate = [power, count](const Vector3& start, const Vector3& change, float e) {
    // Past e = 1 the path is held at the end value, so an overshooting easing does not carry the
    // jump beyond its landing point.
    Vector3 v = e >= 1 ? start + change : start + change * e;
    // The hop adds to the straight line: rising from y 0 to 2 with power 3 and one hop, the
    // midpoint is 1 + 3 = 4.
    v.y += power * Hop(e, count);
    return v;
  };
  core->SetPlugin(std::move(plugin));
  return Adopt(std::move(core), duration);
}

Tween TweenManager::DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale) {
  auto core = std::make_unique<SequenceCore>();
  // The sequence holds nothing but the wait, and its completion callback is the delayed call.
  // Auto-kill is on by default and removes it afterwards.
  core->AppendInterval(std::max(0.0f, delay));
  core->SetCallback(ECallback::Complete, std::move(callback));
  core->independentUpdate = ignoreTimeScale;
  // Read before the core is moved away, because Adopt sets the duration again from its argument.
  const double length = core->duration;
  return Adopt(std::move(core), static_cast<float>(length));
}

Sequence TweenManager::NewSequence() {
  const TweenRef ref = AdoptRef(std::make_unique<SequenceCore>(), 0);
  return Sequence(this, ref._slot, ref._generation);
}

TweenCore* TweenManager::Resolve(uint32_t slot, uint32_t generation) const {
  if (slot >= _slots.size()) return nullptr;
  const Slot& s = _slots[slot];
  if (s.generation != generation || !s.core || s.core->killed) return nullptr;
  return s.core.get();
}

void TweenManager::TickMicros(int64_t gameMicros, int64_t realMicros) {
  // A nested tick would move tweens that are halfway through a step. The callback depth is shared
  // by all managers, so a callback from another manager is turned away too.
  if (_inPass || TweenCore::InCallback()) {
    Log::Warning("TweenManager::Tick called from inside a tween callback; ignored");
    return;
  }
  // Clears out what was killed or nested since the last frame before the walk begins.
  Sweep();
  _inPass = true;
  const double game = static_cast<double>(std::max<int64_t>(0, gameMicros));
  const double real = static_cast<double>(std::max<int64_t>(0, realMicros));
  // By index over the size at the start: creations during the pass go to _pending.
  const size_t count = _roots.size();
  for (size_t i = 0; i < count; ++i) {
    TweenCore& core = *_roots[i];
    // Checked at its turn, because a callback earlier in the same pass may have killed this tween
    // or put it into a sequence.
    if (core.killed || core.parent) continue;
    UpdateRoot(core, game, real);
  }
  _inPass = false;
  if (!_pending.empty()) {
    // Tweens created during the pass join now and make their first step on the next tick.
    _roots.insert(_roots.end(), _pending.begin(), _pending.end());
    _pending.clear();
  }
  Sweep();
}

void TweenManager::UpdateRoot(TweenCore& core, double gameMicros, double realMicros) {
  // A moving tweener asks its target before writing; anything else is asked here.
  const bool writes = !core.isSequence && core.playing && !core.complete && core.delayComplete;
  // This covers sequences and tweens that are paused, delayed or complete, which would otherwise
  // stay listed after their target is gone.
  if (core.hasTarget && !writes && !core.target.IsAlive()) {
    KillQuietly(core);
    return;
  }
  if (core.complete) {
    // A finished tween can still be here when auto-kill was switched on late or Goto took it to
    // the end.
    if (core.autoKill) KillCore(core, false);
    return;
  }
  if (!core.playing) return;
  double dt = (core.independentUpdate ? realMicros : gameMicros) * core.timeScale;
  if (!core.delayComplete) {
    TweenExtras& x = core.Extras();
    x.elapsedDelayMicros += dt;
    const double delayMicros = TweenCore::ToMicros(x.delay);
    if (x.elapsedDelayMicros < delayMicros) return;
    // Time beyond the delay is played in the same frame: with a delay of 100000, 90000 elapsed and
    // a step of 16000, the tween starts with 6000.
    dt = x.elapsedDelayMicros - delayMicros;
    x.elapsedDelayMicros = delayMicros;
    core.delayComplete = true;
  }
  core.clockMicros += dt;
  // The position is derived from the microsecond clock each time instead of being summed in
  // seconds, so rounding errors do not pile up.
  if (!core.MoveTo(core.clockMicros / 1e6, TweenCore::EMode::Update)) {
    KillQuietly(core);
    return;
  }
  // Callbacks fired by the move may have killed the tween already, and onKill must not run twice.
  if (!core.killed && core.complete && core.autoKill) KillCore(core, false);
}

void TweenManager::KillQuietly(TweenCore& core) {
  // Marks the whole tree from the root down, since a sequence does not go on without one of its
  // members. No onKill fires.
  core.Root()->MarkKilled();
  _needsSweep = true;
}

void TweenManager::KillCore(TweenCore& core, bool complete) {
  if (core.killed) return;
  if (core.parent) {
    Log::Warning("Tween: a tween inside a sequence is killed with its sequence");
    return;
  }
  if (complete && !core.IsInfinite() && !core.complete) {
    // With auto-kill on, CompleteCore ends in KillCore itself, so onKill has already run by the
    // time of the check below.
    CompleteCore(core, true);
    if (core.killed) return;  // killed from a completion callback, or its target is gone
  }
  // Marked before the callback runs, so a Kill from inside onKill returns at once and handles
  // already read inactive.
  core.MarkKilled();
  _needsSweep = true;
  if (const auto* onKill = core.Callback(ECallback::Kill)) TweenCore::RunCallback(*onKill);
}

void TweenManager::CompleteCore(TweenCore& core, bool withCallbacks) {
  if (core.parent || core.killed || core.IsInfinite()) return;
  // Tells a step of this tween that is waiting on a callback to stop instead of writing over the
  // jump.
  ++core.epoch;
  core.delayComplete = true;
  // The delay counts as fully spent, in line with delayComplete.
  if (core.extras) core.extras->elapsedDelayMicros = TweenCore::ToMicros(core.extras->delay);
  core.clockMicros = TweenCore::ToMicros(core.FullDuration());
  const auto mode = withCallbacks ? TweenCore::EMode::Complete : TweenCore::EMode::Silent;
  if (!core.MoveTo(core.FullDuration(), mode)) {
    KillQuietly(core);
    return;
  }
  if (!core.killed && core.complete && core.autoKill) KillCore(core, false);
}

void TweenManager::GotoCore(TweenCore& core, double position, bool andPlay) {
  if (core.parent || core.killed) return;
  ++core.epoch;
  core.delayComplete = true;
  if (core.extras) core.extras->elapsedDelayMicros = TweenCore::ToMicros(core.extras->delay);
  position = std::min(TweenCore::SnapSeconds(position), core.FullDuration());
  core.clockMicros = TweenCore::ToMicros(position);
  if (!core.MoveTo(position, TweenCore::EMode::Silent)) {
    KillQuietly(core);
    return;
  }
  // A jump that completes the tween does not kill it here; with auto-kill on, the next tick does,
  // even if it is paused.
  core.playing = andPlay;
}

void TweenManager::RewindCore(TweenCore& core, bool includeDelay, bool andPlay) {
  if (core.parent || core.killed) return;
  ++core.epoch;
  if (!core.RewindSilently()) {
    KillQuietly(core);
    return;
  }
  // The delay runs again only if it was asked for and there is one; otherwise its counter is set
  // to the full delay, as if already waited out.
  core.delayComplete = !(includeDelay && core.Delay() > 0);
  if (core.extras)
    core.extras->elapsedDelayMicros = core.delayComplete ? TweenCore::ToMicros(core.Delay()) : 0;
  core.clockMicros = 0;
  core.playing = andPlay;
  if (const auto* onRewind = core.Callback(ECallback::Rewind)) TweenCore::RunCallback(*onRewind);
}

void TweenManager::PauseCore(TweenCore& core, bool pause) {
  // Pausing a paused tween or playing a running one is no change and fires no callback.
  if (core.parent || core.killed || core.playing == !pause) return;
  core.playing = !pause;
  if (const auto* callback = core.Callback(pause ? ECallback::Pause : ECallback::Play)) {
    TweenCore::RunCallback(*callback);
  }
}

template <class F>
int TweenManager::ForEachRoot(F&& f) {
  // Copy first: callbacks may create tweens or change the lists.
  std::vector<TweenCore*> roots;
  roots.reserve(_roots.size() + _pending.size());
  for (auto* list : {&_roots, &_pending}) {
    for (TweenCore* core : *list) {
      if (!core->killed && !core->parent) roots.push_back(core);
    }
  }
  int affected = 0;
  for (TweenCore* core : roots) {
    // Checked again because a callback for an earlier root may have killed this one. The copied
    // pointers stay valid, since Sweep does the freeing and refuses to run inside callbacks.
    if (!core->killed && f(*core)) ++affected;
  }
  return affected;
}

int TweenManager::Kill(const TweenId& id, bool complete) {
  // Extras hold a default id until one is set, so an unset id is turned away before anything is
  // compared.
  if (!id.IsSet()) return 0;
  return ForEachRoot([&](TweenCore& core) {
    if (!core.HasId(id)) return false;
    KillCore(core, complete);
    return true;
  });
}

int TweenManager::KillTarget(const void* identity, bool complete) {
  if (!identity) return 0;
  return ForEachRoot([&](TweenCore& core) {
    if (!core.hasTarget || core.target.identity != identity) return false;
    // A dead target's tween never completes: it dies quietly.
    if (!core.target.IsAlive()) {
      KillQuietly(core);
      return true;
    }
    KillCore(core, complete);
    return true;
  });
}

int TweenManager::KillAll(bool complete) {
  return ForEachRoot([&](TweenCore& core) {
    KillCore(core, complete);
    return true;
  });
}

int TweenManager::Complete(const TweenId& id, bool withCallbacks) {
  if (!id.IsSet()) return 0;
  return ForEachRoot([&](TweenCore& core) {
    // Finished and endless tweens are left out of the count, because completing them would change
    // nothing.
    if (!core.HasId(id) || core.complete || core.IsInfinite()) return false;
    CompleteCore(core, withCallbacks);
    return true;
  });
}

int TweenManager::Pause(const TweenId& id) {
  return ForEachRoot([&](TweenCore& core) {
    // Only tweens whose state really changes are counted.
    if (!core.HasId(id) || !core.playing) return false;
    PauseCore(core, true);
    return true;
  });
}

int TweenManager::Play(const TweenId& id) {
  return ForEachRoot([&](TweenCore& core) {
    if (!core.HasId(id) || core.playing) return false;
    PauseCore(core, false);
    return true;
  });
}

int TweenManager::Restart(const TweenId& id, bool includeDelay) {
  return ForEachRoot([&](TweenCore& core) {
    if (!core.HasId(id)) return false;
    RewindCore(core, includeDelay, true);
    return true;
  });
}

int TweenManager::Rewind(const TweenId& id, bool includeDelay) {
  return ForEachRoot([&](TweenCore& core) {
    if (!core.HasId(id)) return false;
    RewindCore(core, includeDelay, false);
    return true;
  });
}

bool TweenManager::IsTweening(const TweenId& id, bool alsoCheckPlaying) const {
  if (!id.IsSet()) return false;
  for (auto* list : {&_roots, &_pending}) {
    for (const TweenCore* core : *list) {
      // A finished tween kept alive for a restart does not count as tweening, nor does a nested
      // one.
      if (core->killed || core->parent || core->complete || !core->HasId(id)) continue;
      if (!alsoCheckPlaying || core->playing) return true;
    }
  }
  return false;
}

bool TweenManager::IsTweeningTarget(const void* identity, bool alsoCheckPlaying) const {
  if (!identity) return false;
  for (auto* list : {&_roots, &_pending}) {
    for (const TweenCore* core : *list) {
      if (core->killed || core->parent || core->complete || !core->hasTarget) continue;
      // A tween whose target has died no longer counts, even before a tick has removed it.
      if (core->target.identity != identity || !core->target.IsAlive()) continue;
      if (!alsoCheckPlaying || core->playing) return true;
    }
  }
  return false;
}

int TweenManager::ActiveCount() const {
  int n = 0;
  for (auto* list : {&_roots, &_pending}) {
    for (const TweenCore* core : *list) n += !core->killed && !core->parent;
  }
  return n;
}

int TweenManager::PlayingCount() const {
  int n = 0;
  for (auto* list : {&_roots, &_pending}) {
    for (const TweenCore* core : *list)
      n += !core->killed && !core->parent && core->playing && !core->complete;
  }
  return n;
}

void TweenManager::SetCapacity(int tweeners, int sequences) {
  // Tweeners and sequences share the same slots and lists, so one total serves for all of them.
  const size_t total =
      static_cast<size_t>(std::max(0, tweeners)) + static_cast<size_t>(std::max(0, sequences));
  _slots.reserve(total);
  _freeSlots.reserve(total);
  _roots.reserve(total);
  _pending.reserve(total);
  _sweepScratch.reserve(total);
}

void TweenManager::Clear() {
  if (_inPass || TweenCore::InCallback()) {
    for (auto* list : {&_roots, &_pending}) {
      // The lists may be in use further up the call stack, so they stay as they are and a later
      // Sweep frees the cores.
      for (TweenCore* core : *list) core->MarkKilled();
    }
    _needsSweep = true;
    return;
  }
  for (auto* list : {&_roots, &_pending}) {
    for (TweenCore* core : *list) {
      // Members are marked through their sequence's MarkKilled.
      if (!core->parent) core->MarkKilled();
    }
  }
  // Sweep looks only at _roots, so pending tweens must be moved there to be freed.
  _roots.insert(_roots.end(), _pending.begin(), _pending.end());
  _pending.clear();
  _needsSweep = true;
  Sweep();
}

void TweenManager::Sweep() {
  if (!_needsSweep || _inPass || TweenCore::InCallback()) return;
  _needsSweep = false;
  // First drop dead and nested entries, then free: freeing a sequence frees members that may still be listed.
  _sweepScratch.clear();
  std::erase_if(_roots, [this](TweenCore* core) {
    // A nested tween only leaves the list; its sequence now accounts for it and frees it in Free.
    if (core->parent) return true;
    if (!core->killed) return false;
    _sweepScratch.push_back(core);
    return true;
  });
  for (TweenCore* core : _sweepScratch) Free(core);
  _sweepScratch.clear();
}

void TweenManager::Free(TweenCore* core) {
  if (core->isSequence) {
    // Members go first, because the list that names them disappears with the sequence's core.
    for (const SequenceCore::Item& item : static_cast<SequenceCore*>(core)->Items()) {
      if (item.tween) Free(item.tween);
    }
  }
  const uint32_t index = core->slot;
  Slot& slot = _slots[index];
  slot.core.reset();
  // From here on, handles made for the old tween fail the generation check in Resolve, even after
  // the slot is reused.
  ++slot.generation;
  _freeSlots.push_back(index);
}

}  // namespace tulvi::engine
