#pragma once
// Owns every tween and advances them once per frame. TweenManager::Default() is the running engine's manager,
// plugged into its Tweens phase (after timed sequences, before LateUpdate) on first use.
//
// Timing rules: each tick advances every root tween by the frame's game time (or real time with
// SetUpdate(true)) in creation order; times are kept in whole microseconds, like the engine's clock, so a 0.5
// s tween at 60 fps ends exactly on the 30th frame. A tween created during a tick (from a callback) first
// moves on the next tick; one created outside a tick moves on the next tick too, by that tick's whole delta.
// Kills during a tick only mark; killed tweens are freed after the pass. A tween whose target is no longer
// alive dies quietly: no onComplete, no onKill.
//
// Shortcuts for components (fades, colours, sizes) are built with TweenProperty (component_tweens.h), which
// reaches the component through a Ref and makes it the target. Closures given to To() directly must never
// capture a raw pointer that can outlive its object; give such tweens a TweenTarget.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/frame_phase.h"
#include "engine/core/math.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"
#include "engine/tween/tweener.h"

namespace tulvi::engine {

class Engine;

class TweenManager final : public ISystem {
 public:
  TweenManager();
  ~TweenManager() override;
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // The manager the shortcuts and game code use: the running engine's (found among its systems, or created
  // and plugged into its Tweens phase). With no engine running, one process-wide manager that only ticks when
  // told.
  static TweenManager& Default();

  // A tween from the getter's value (read when it starts, after its delay) to `end` over `duration` seconds.
  template <class T>
  Tween To(std::function<T()> getter, std::function<void(const T&)> setter, const T& end, float duration) {
    auto core = std::make_unique<Tweener<T>>();
    core->getter = std::move(getter);
    core->setter = std::move(setter);
    core->end = end;
    return Adopt(std::move(core), duration);
  }
  // A tween of euler angles (degrees) with the given way round.
  Tween ToAngles(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter,
                 const Vector3& end, float duration, ERotateMode mode = ERotateMode::Fast);
  // A jump: moves to `end` while hopping `count` times, `power` units high (on y).
  Tween Jump(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter, const Vector3& end,
             float power, int count, float duration);
  // A value from `from` to `to`, handed to `onValue` at every update.
  template <class T>
  Tween Virtual(const T& from, const T& to, float duration, std::function<void(const T&)> onValue) {
    auto core = std::make_unique<Tweener<T>>();
    core->start = from;
    core->hasStart = true;
    core->end = to;
    core->setter = std::move(onValue);
    return Adopt(std::move(core), duration);
  }
  // Calls `callback` after `delay` seconds (of real time when ignoreTimeScale).
  Tween DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale = false);
  // An empty sequence; fill it before the next tick.
  Sequence NewSequence();

  // The engine's Tweens phase: advances by the frame's game and real (unscaled) deltas.
  void Tick(EFramePhase phase) override;
  // Advances every root tween by these seconds (rounded to microseconds). Not re-entrant: a call from inside
  // a tween callback is refused.
  void Tick(float gameDelta, float realDelta);
  void TickMicros(int64_t gameMicros, int64_t realMicros);

  // Group operations on root tweens; each returns how many tweens it affected.
  int Kill(const TweenId& id, bool complete = false);
  int KillTarget(const void* identity, bool complete = false);
  int KillAll(bool complete = false);
  int Complete(const TweenId& id, bool withCallbacks = true);
  int Pause(const TweenId& id);
  int Play(const TweenId& id);
  int Restart(const TweenId& id, bool includeDelay = true);
  int Rewind(const TweenId& id, bool includeDelay = true);
  // True while some root tween with this id / target is alive and not complete (paused ones count, unless
  // alsoCheckPlaying).
  bool IsTweening(const TweenId& id, bool alsoCheckPlaying = false) const;
  bool IsTweeningTarget(const void* identity, bool alsoCheckPlaying = false) const;
  // Root tweens alive / alive and playing.
  int ActiveCount() const;
  int PlayingCount() const;

  // Reserves room so that this many tweens and sequences never reallocate the manager's tables.
  void SetCapacity(int tweeners, int sequences);
  // Drops every tween without callbacks (between tests, on shutdown). Inside a tick it only marks.
  void Clear();

  // Operations behind the handles (TweenRef); `core` must be one of this manager's live tweens.
  TweenCore* Resolve(uint32_t slot, uint32_t generation) const;
  void KillCore(TweenCore& core, bool complete);
  void CompleteCore(TweenCore& core, bool withCallbacks);
  void GotoCore(TweenCore& core, double position, bool andPlay);
  void RewindCore(TweenCore& core, bool includeDelay, bool andPlay);
  void PauseCore(TweenCore& core, bool pause);
  // Kills the root of `core` without any callback (its target is gone).
  void KillQuietly(TweenCore& core);
  // A member joined a sequence: it leaves the root list at the next sweep.
  void NoteNested() { _needsSweep = true; }

 private:
  struct Slot {
    std::unique_ptr<TweenCore> core;
    uint32_t generation = 1;
  };

  TweenRef AdoptRef(std::unique_ptr<TweenCore> core, float duration);
  Tween Adopt(std::unique_ptr<TweenCore> core, float duration);
  void UpdateRoot(TweenCore& core, double gameMicros, double realMicros);
  void Sweep();
  void Free(TweenCore* core);
  template <class F>
  int ForEachRoot(F&& f);

  std::vector<Slot> _slots;
  std::vector<uint32_t> _freeSlots;
  std::vector<TweenCore*> _roots;
  std::vector<TweenCore*> _pending;  // created during a pass
  std::vector<TweenCore*> _sweepScratch;
  bool _inPass = false;
  bool _needsSweep = false;
  Engine* _engine = nullptr;  // the engine whose frames tick this manager, once known
};

}  // namespace tulvi::engine
