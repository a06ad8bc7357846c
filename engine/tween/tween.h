#pragma once
// Handles on tweens: what game code keeps and configures. A handle is a slot index plus a generation, so it
// never dangles: once its tween is killed every query reads "inactive" and every setter does nothing.
//
// Typical use (all on the main thread, also from inside tween callbacks):
//   auto& tweens = TweenManager::Default();
//   tweens.To<float>(getAlpha, setAlpha, 0.0f,
//   0.3f).SetEase(EEase::InQuad).SetTarget(target).OnComplete(done);
//
// Settings apply at once; those that change timing (loops, delay) are refused on a tween already nested in a
// sequence. Controls (Pause, Complete, Kill, ...) act on root tweens only: a nested tween follows its
// sequence.
#include <cstdint>
#include <functional>

#include "engine/core/log.h"
#include "engine/tween/tween_types.h"
#include "engine/tween/tweener.h"

namespace tulvi::engine {

class TweenManager;

class TweenRef {
 public:
  TweenRef() = default;

  // Queries; an empty or killed handle reads inactive, 0 and false.
  bool IsActive() const { return Core() != nullptr; }
  bool IsPlaying() const;
  bool IsComplete() const;
  bool IsNested() const;
  // One loop, or all loops (infinity for endless ones); delay excluded.
  float Duration(bool includeLoops = true) const;
  // Time played, delay excluded.
  float Elapsed(bool includeLoops = true) const;
  // Elapsed / Duration in 0..1 (of the current loop when !includeLoops).
  float ElapsedPercentage(bool includeLoops = true) const;
  int CompletedLoops() const;
  int Loops() const;
  TweenId Id() const;

  // Controls of a root tween; safe during a tween pass (a kill only marks).
  void Pause();
  void Play();
  void TogglePause();
  // Back to the start and playing; the delay runs again when includeDelay.
  void Restart(bool includeDelay = true);
  // Back to the start and paused.
  void Rewind(bool includeDelay = true);
  // Jumps to the end (no effect on endless loops). withCallbacks fires what the jump crosses, as a big step
  // would.
  void Complete(bool withCallbacks = true);
  // Jumps silently to `position` seconds (loops included, delay skipped), then plays or pauses.
  void Goto(float position, bool andPlay = false);
  // Stops it for good (onKill fires). With complete, it first jumps to the end with callbacks.
  void Kill(bool complete = false);

  bool operator==(const TweenRef& other) const {
    return _manager == other._manager && _slot == other._slot && _generation == other._generation;
  }

  // The live core behind the handle, or null. For engine/tween itself.
  TweenCore* Core() const;
  TweenManager* Manager() const { return _manager; }

 protected:
  TweenRef(TweenManager* manager, uint32_t slot, uint32_t generation)
      : _manager(manager), _slot(slot), _generation(generation) {}

  // Setter bodies shared by every handle kind.
  void DoSetEase(EEase ease, float overshoot, float period);
  void DoSetEaseCurve(std::function<float(float)> curve);
  void DoSetLoops(int loops, ELoopType type);
  void DoSetDelay(float delay);
  void DoSetId(TweenId id);
  void DoSetTarget(TweenTarget target);
  void DoSetUpdate(bool independentUpdate);
  void DoSetAutoKill(bool autoKill);
  void DoSetRelative(bool relative);
  void DoSetTimeScale(float scale);
  void DoFrom(bool relative);
  void DieQuietly();
  void DoSetCallback(ECallback which, std::function<void()> f);

  friend class TweenManager;

 private:
  TweenManager* _manager = nullptr;
  uint32_t _slot = 0;
  uint32_t _generation = 0;
};

// The fluent setters, returning the handle kind they were called on.
template <class D>
class TweenApi : public TweenRef {
 public:
  TweenApi() = default;

  // Standard easing; overshoot for back easings, or amplitude and period (fraction of the duration) for
  // elastic.
  D SetEase(EEase ease, float overshootOrAmplitude = Ease::STANDARD, float period = 0) {
    DoSetEase(ease, overshootOrAmplitude, period);
    return Self();
  }
  // Custom easing curve: progress 0..1 in, eased progress out.
  D SetEase(std::function<float(float)> curve) {
    DoSetEaseCurve(std::move(curve));
    return Self();
  }
  // loops = -1 plays forever.
  D SetLoops(int loops, ELoopType type = ELoopType::Restart) {
    DoSetLoops(loops, type);
    return Self();
  }
  // Seconds before the first loop (once; a restart runs it again).
  D SetDelay(float seconds) {
    DoSetDelay(seconds);
    return Self();
  }
  D SetId(TweenId id) {
    DoSetId(std::move(id));
    return Self();
  }
  D SetTarget(TweenTarget target) {
    DoSetTarget(std::move(target));
    return Self();
  }
  // Identity only, for kill-by-target of something that cannot die under the tween.
  D SetTarget(const void* identity) {
    DoSetTarget(TweenTarget{identity, {}});
    return Self();
  }
  // true: advance on real time, ignoring the game's time scale and pause.
  D SetUpdate(bool independentUpdate) {
    DoSetUpdate(independentUpdate);
    return Self();
  }
  // false: stays alive when complete, for Restart / Rewind; kill it yourself.
  D SetAutoKill(bool autoKill = true) {
    DoSetAutoKill(autoKill);
    return Self();
  }
  // The end value is an offset from the start value (read when the tween starts).
  D SetRelative(bool relative = true) {
    DoSetRelative(relative);
    return Self();
  }
  // Speed factor of this tween alone (roots only).
  D SetTimeScale(float scale) {
    DoSetTimeScale(scale);
    return Self();
  }
  // Plays from the given end value to the current one; the target jumps to the start at once.
  D From(bool relative = false) {
    DoFrom(relative);
    return Self();
  }
  // Plays from `from` (an offset from the current value when relative) to the end given at creation; the
  // target jumps to `from` at once. T must be the tween's value type (logged and ignored otherwise).
  template <class T>
  D From(const T& from, bool relative = false) {
    TweenCore* core = Core();
    auto* tweener = dynamic_cast<Tweener<T>*>(core);
    if (core && !tweener) Log::Warning("Tween From: value type differs from the tween's");
    if (tweener && !tweener->startupDone && !tweener->MakeFrom(from, relative, true)) DieQuietly();
    return Self();
  }

  // Callbacks; setting one again replaces it, an empty function removes it.
  D OnStart(std::function<void()> f) { return SetCallback(ECallback::Start, std::move(f)); }
  D OnPlay(std::function<void()> f) { return SetCallback(ECallback::Play, std::move(f)); }
  D OnPause(std::function<void()> f) { return SetCallback(ECallback::Pause, std::move(f)); }
  D OnUpdate(std::function<void()> f) { return SetCallback(ECallback::Update, std::move(f)); }
  D OnStepComplete(std::function<void()> f) { return SetCallback(ECallback::StepComplete, std::move(f)); }
  D OnComplete(std::function<void()> f) { return SetCallback(ECallback::Complete, std::move(f)); }
  D OnKill(std::function<void()> f) { return SetCallback(ECallback::Kill, std::move(f)); }
  D OnRewind(std::function<void()> f) { return SetCallback(ECallback::Rewind, std::move(f)); }

 protected:
  TweenApi(TweenManager* manager, uint32_t slot, uint32_t generation) : TweenRef(manager, slot, generation) {}

 private:
  D Self() const { return static_cast<const D&>(*this); }
  D SetCallback(ECallback which, std::function<void()> f) {
    DoSetCallback(which, std::move(f));
    return Self();
  }
};

// A single tween (value, move, scale, ...).
class Tween final : public TweenApi<Tween> {
 public:
  Tween() = default;

 private:
  Tween(TweenManager* manager, uint32_t slot, uint32_t generation) : TweenApi(manager, slot, generation) {}
  friend class TweenManager;
};

}  // namespace tulvi::engine
