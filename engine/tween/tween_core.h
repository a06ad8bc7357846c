#pragma once
// The state every tween and sequence shares, and the one place where a tween moves along its own timeline.
// Internal to engine/tween: game code holds Tween / Sequence handles (tween.h), never a TweenCore.
#include <cstdint>
#include <functional>
#include <limits>

#include "engine/tween/ease.h"
#include "engine/tween/tween_types.h"

namespace tulvi::engine {

class SequenceCore;

struct TweenCallbacks {
  std::function<void()> onStart;         // first time it plays, after its delay
  std::function<void()> onPlay;          // each time it is resumed from a pause
  std::function<void()> onPause;         // each time it is paused
  std::function<void()> onUpdate;        // after every update of its values
  std::function<void()> onStepComplete;  // at the end of each loop
  std::function<void()> onComplete;      // when the last loop ends
  std::function<void()> onKill;          // when killed (including the kill that follows completion)
  std::function<void()> onRewind;        // when rewound or restarted
};

class TweenCore {
 public:
  // Update: a frame step, every callback. Complete: a jump to the end that fires the callbacks it crosses (no
  // onUpdate). Silent: values only.
  enum class EMode { Update, Complete, Silent };

  // Loops a single frame step may replay (and fire loop callbacks for); a sequence falls behind beyond that.
  static constexpr int MAX_LOOPS_PER_STEP = 100;

  TweenCore() = default;
  TweenCore(const TweenCore&) = delete;
  TweenCore& operator=(const TweenCore&) = delete;
  virtual ~TweenCore() = default;

  // Settings.
  TweenId id;
  TweenTarget target;
  bool hasTarget = false;
  double delay = 0;     // seconds before the first loop (a nested tween's delay becomes its offset)
  double duration = 0;  // seconds of one loop; a sequence's grows as members are added
  int loops = 1;        // -1 = forever
  ELoopType loopType = ELoopType::Restart;
  EEase ease = EEase::OutQuad;
  float overshoot = Ease::STANDARD;  // back overshoot or elastic amplitude
  float period = 0;
  std::function<float(float)> customEase;  // replaces `ease` when set (a curve)
  float timeScale = 1;
  bool independentUpdate = false;  // advances on real time, whatever the game's time scale
  bool autoKill = true;
  bool relative = false;
  TweenCallbacks callbacks;

  // State.
  bool playing = true;
  bool killed = false;
  bool complete = false;
  bool delayComplete = true;
  bool playedOnce = false;   // onStart fired
  bool startupDone = false;  // start values captured
  bool applied = false;      // values written at least once since the last rewind
  double elapsedDelay = 0;
  double position = 0;  // on its own timeline, loops included, delay excluded
  int completedLoops = 0;
  SequenceCore* parent = nullptr;
  uint32_t slot = 0;
  uint32_t epoch = 0;  // bumped by every outside jump, so a pass interrupted by one stops

  virtual bool IsSequence() const { return false; }

  double FullDuration() const {
    if (loops < 0 && duration > 0) return std::numeric_limits<double>::infinity();
    return duration * (loops < 0 ? 1 : loops);
  }
  bool IsInfinite() const { return loops < 0 && duration > 0; }
  TweenCore* Root() {
    TweenCore* t = this;
    while (t->ParentCore()) t = t->ParentCore();
    return t;
  }

  // Moves to `to` on its own timeline (clamped), capturing start values first. Returns false when a target is
  // gone: the caller then lets the whole root die quietly.
  bool MoveTo(double to, EMode mode);
  // Back to position 0 without callbacks, restoring start values (a sequence rewinds its members, last
  // first).
  bool RewindSilently();
  // Eased progress of one loop, 0..1 (may overshoot with back and elastic easings).
  float EaseProgress(float t) const {
    return customEase ? customEase(t) : Ease::Evaluate(ease, t, overshoot, period);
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

  // Loop index and time inside it at a timeline position; the exact end of a loop belongs to that loop.
  int LoopAt(double p) const;
  int IncrementFor(int loop) const { return loopType == ELoopType::Incremental ? loop : 0; }
  // Runs a callback unless silent; false when the root was killed or jumped elsewhere from inside it.
  bool Fire(const std::function<void()>& f, EMode mode);

 private:
  TweenCore* ParentCore() const;
};

}  // namespace tulvi::engine
