#pragma once
// The state every tween and sequence shares, and the one place where a tween moves along its own timeline.
// Internal to engine/tween: game code holds Tween / Sequence handles (tween.h), never a TweenCore.
//
// Layout matters: thousands of tweens are walked every frame, so what the tick reads sits together at the
// start and what it rarely needs (id, callbacks, easing curve) lives out of line, allocated when first set.
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>

#include "engine/tween/ease.h"
#include "engine/tween/tween_types.h"

namespace tulvi::engine {

class SequenceCore;

enum class ECallback : uint8_t {
  Start,         // first time it plays, after its delay
  Play,          // each time it is resumed from a pause
  Pause,         // each time it is paused
  Update,        // after every update of its values
  StepComplete,  // at the end of each loop
  Complete,      // when the last loop ends
  Kill,          // when killed (including the kill that follows completion)
  Rewind,        // when rewound or restarted
};

// Rarely read settings, kept out of the tick's way.
struct TweenExtras {
  TweenId id;
  double delay = 0;  // seconds before the first loop (a nested tween's delay becomes its offset)
  double elapsedDelayMicros = 0;
  std::function<float(float)> customEase;
  std::function<void()> callbacks[8];
};

// Cache-line aligned: the tick reads the first three lines of a tween (this base and the tweener's value) and
// nothing else.
class alignas(64) TweenCore {
 public:
  // Update: a frame step, every callback. Complete: a jump to the end that fires the callbacks it crosses (no
  // onUpdate). Silent: values only.
  enum class EMode { Update, Complete, Silent };

  // Loops a single frame step may replay (and fire loop callbacks for); a sequence falls behind beyond that.
  static constexpr int MAX_LOOPS_PER_STEP = 100;

  explicit TweenCore(bool sequence = false) : isSequence(sequence) {}
  TweenCore(const TweenCore&) = delete;
  TweenCore& operator=(const TweenCore&) = delete;
  virtual ~TweenCore() = default;

  // Timing (seconds).
  double position = 0;  // on its own timeline, loops included, delay excluded
  double duration = 0;  // of one loop; a sequence's grows as members are added
  // A root tween's own clock in microseconds: frame deltas add up exactly, as the engine's time does.
  double clockMicros = 0;
  double loopStart = 0;  // start of loop `loopIndex` on the timeline, cached between steps
  int loopIndex = 0;
  int loops = 1;  // -1 = forever
  int completedLoops = 0;
  float timeScale = 1;
  float overshoot = Ease::STANDARD;  // back overshoot or elastic amplitude
  float period = 0;

  EEase ease = EEase::OutQuad;
  ELoopType loopType = ELoopType::Restart;
  uint8_t callbackBits = 0;  // which callbacks are set
  // Flags.
  const bool isSequence : 1;
  bool hasTarget : 1 = false;
  bool hasCustomEase : 1 = false;
  bool independentUpdate : 1 = false;  // advances on real time, whatever the game's time scale
  bool autoKill : 1 = true;
  bool relative : 1 = false;
  bool playing : 1 = true;
  bool killed : 1 = false;
  bool complete : 1 = false;
  bool delayComplete : 1 = true;
  bool playedOnce : 1 = false;        // onStart fired
  bool startupDone : 1 = false;       // start values captured
  bool applied : 1 = false;           // values written at least once since the last rewind
  bool shaped : 1 = false;            // a tweener with a path plugin (angles, jumps)
  bool continueFromHere : 1 = false;  // next move re-reads the start (incremental sequences)
  uint32_t slot = 0;
  uint32_t epoch = 0;  // bumped by every outside jump, so a pass interrupted by one stops
  SequenceCore* parent = nullptr;
  TweenTarget target;
  std::unique_ptr<TweenExtras> extras;

  double FullDuration() const {
    if (loops < 0 && duration > 0) return std::numeric_limits<double>::infinity();
    return duration * (loops < 0 ? 1 : loops);
  }
  bool IsInfinite() const { return loops < 0 && duration > 0; }
  // Times are whole microseconds, so that frame sums meet durations and offsets exactly.
  static double SnapSeconds(double seconds) { return std::round(seconds * 1e6) / 1e6; }
  static double ToMicros(double seconds) { return std::round(seconds * 1e6); }
  TweenCore* Root();

  TweenExtras& Extras() {
    if (!extras) extras = std::make_unique<TweenExtras>();
    return *extras;
  }
  bool HasId(const TweenId& id) const { return extras && extras->id == id; }
  double Delay() const { return extras ? extras->delay : 0; }
  double ElapsedDelayMicros() const { return extras ? extras->elapsedDelayMicros : 0; }
  void SetCallback(ECallback which, std::function<void()> f);
  const std::function<void()>* Callback(ECallback which) const {
    return callbackBits & Bit(which) ? &extras->callbacks[static_cast<int>(which)] : nullptr;
  }
  void SetCustomEase(std::function<float(float)> curve);
  // Runs a tween callback (a copy, so that it may replace itself). While any runs, managers only mark:
  // nothing is freed under a running callback.
  static void RunCallback(const std::function<void()>& f);
  static bool InCallback();

  // Moves to `to` on its own timeline (clamped), capturing start values first. Returns false when a target is
  // gone: the caller then lets the whole root die quietly.
  bool MoveTo(double to, EMode mode);
  // Back to position 0 without callbacks, restoring start values (a sequence rewinds its members, last
  // first).
  bool RewindSilently();
  // Eased progress of one loop, 0..1 (may overshoot with back and elastic easings).
  float EaseProgress(float t) const {
    return hasCustomEase ? extras->customEase(t) : Ease::Evaluate(ease, t, overshoot, period);
  }

  // Marks this and every member killed (no callbacks).
  virtual void MarkKilled() { killed = true; }
  // Before the next loop of an incremental sequence: play again from position 0, continuing from the values
  // reached (a tween reads its start anew when reached and keeps its change).
  virtual void PrepareNextIncrement() {
    position = 0;
    completedLoops = 0;
    complete = false;
    applied = false;
  }
  // Turns a fresh tween into one that plays from its end value to the current one, writing the start at once.
  // False when its target is gone.
  virtual bool StartFromEnd(bool /*relative*/) { return true; }

 protected:
  // Captures start values; false when the target is gone.
  virtual bool Startup() = 0;
  // Moves forward or backward after start-up; false when a target is gone.
  virtual bool Advance(double to, EMode mode) = 0;
  // Writes the start state after a rewind (a sequence rewinds its members, last first); false when a target
  // is gone.
  virtual bool ApplyRewind() = 0;

  // Loop index at a timeline position; the exact end of a loop belongs to that loop.
  int LoopAt(double p) const {
    if (loops == 1 || duration <= 0 || p <= 0) return 0;
    return LoopAtSlow(p);
  }
  // LoopAt for a position that usually moves a little each frame: updates loopIndex / loopStart, dividing
  // only when the position leaves the cached loop and the next one.
  int LocateLoop(double p) {
    if (p <= loopStart + duration && (p > loopStart || loopIndex == 0) && p >= loopStart) return loopIndex;
    if (p > loopStart + duration && p <= loopStart + 2 * duration && (loops < 0 || loopIndex + 1 < loops)) {
      ++loopIndex;
    } else {
      loopIndex = LoopAt(p);
    }
    loopStart = loopIndex * duration;
    return loopIndex;
  }
  int IncrementFor(int loop) const { return loopType == ELoopType::Incremental ? loop : 0; }
  // Runs a callback unless silent; false when the root was killed or jumped elsewhere from inside it.
  bool Fire(ECallback which, EMode mode) {
    if (!(callbackBits & Bit(which)) || mode == EMode::Silent) return true;
    return FireNow(extras->callbacks[static_cast<int>(which)]);
  }
  bool Fire(const std::function<void()>& f, EMode mode) { return !f || mode == EMode::Silent || FireNow(f); }

 private:
  static uint8_t Bit(ECallback which) { return static_cast<uint8_t>(1u << static_cast<int>(which)); }
  int LoopAtSlow(double p) const;
  bool FireNow(const std::function<void()>& f);
  TweenCore* ParentCore() const;
};

}  // namespace tulvi::engine
