#pragma once
// A tween of one value of type T (float, Vector2, Vector3, Color, ...: anything with +, - and * float) read
// and written through closures. Internal to engine/tween; created through TweenManager.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <utility>

#include "engine/tween/tween_core.h"

namespace tulvi::engine {

template <class T>
class Tweener final : public TweenCore {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(const T&)>;
  // Shapes the path for special tweens (angles, jumps). Both optional.
  struct Plugin {
    std::function<T(const T& start, const T& end)> change;  // default end - start
    std::function<T(const T& start, const T& change, float eased)>
        evaluate;  // default start + change * eased
  };

  // Read every tick: right after the base's lines.
  Setter setter;
  T start{};
  T change{};
  // Read when starting or ending.
  T end{};
  Getter getter;                   // empty for virtual tweens, whose start is given
  std::unique_ptr<Plugin> plugin;  // see SetPlugin
  bool hasStart = false;           // start given (virtual or from-tween): the getter is not read at start-up

  void SetPlugin(std::unique_ptr<Plugin> p) {
    plugin = std::move(p);
    shaped = plugin != nullptr;
  }

  void PrepareNextIncrement() override {
    TweenCore::PrepareNextIncrement();
    continueFromHere = true;
  }

  // Turns this into a from-tween: the current value becomes the end and `from` the start, written at once.
  // `from` is relative to the current value when `fromRelative`. False when the target is gone.
  bool MakeFrom(T from, bool fromRelative, bool keepEnd) {
    if (hasTarget && !target.IsAlive()) return false;
    const T current = getter ? getter() : start;
    if (!keepEnd) end = current;
    start = fromRelative ? current + from : from;
    if (keepEnd && relative) end = start + end;
    relative = false;
    hasStart = true;
    startupDone = true;
    ComputeChange();
    return Write(start);
  }
  // From-tween whose start is the end value given at creation.
  bool StartFromEnd(bool fromRelative) override { return MakeFrom(end, fromRelative, false); }

 protected:
  bool Startup() override {
    if (hasTarget && !target.IsAlive()) return false;
    if (!hasStart && getter) start = getter();
    if (relative) end = start + end;
    relative = false;
    ComputeChange();
    return true;
  }

  bool Advance(double to, EMode mode) override {
    if (continueFromHere) {
      // Next loop of an incremental sequence: go on from the value reached, by the same change.
      if (!_shifted) {
        _originStart = start;
        _originEnd = end;
        _shifted = true;
      }
      continueFromHere = false;
      start = getter && !hasStart ? getter() : start + change;
      end = start + change;
    }
    const int before = completedLoops;
    position = to;
    const bool finished = loops >= 0 && to >= FullDuration();
    int loop;
    float progress;
    if (duration <= 0) {
      loop = 0;
      progress = 1;
      completedLoops = loops;
    } else {
      loop = LocateLoop(to);
      const double inLoop = to - loopStart;
      progress = static_cast<float>(std::clamp(inLoop / duration, 0.0, 1.0));
      completedLoops = finished ? loops : inLoop >= duration ? loop + 1 : loop;
      if (loopType == ELoopType::Yoyo && loop % 2 == 1) progress = 1 - progress;
    }
    if (!Write(ValueAt(loop, progress))) return false;
    if (mode != EMode::Silent) {
      const int steps = std::min(completedLoops - before, MAX_LOOPS_PER_STEP);
      for (int i = 0; i < steps; ++i) {
        if (!Fire(ECallback::StepComplete, mode)) return true;
      }
      if (mode == EMode::Update && !Fire(ECallback::Update, mode)) return true;
    }
    const bool wasComplete = complete;
    complete = finished;
    if (finished && !wasComplete) Fire(ECallback::Complete, mode);
    return true;
  }

  bool ApplyRewind() override {
    continueFromHere = false;
    if (_shifted) {
      start = _originStart;
      end = _originEnd;
      _shifted = false;
    }
    return Write(ValueAt(0, 0));
  }

 private:
  void ComputeChange() { change = shaped && plugin->change ? plugin->change(start, end) : end - start; }

  T ValueAt(int loop, float progress) const {
    const float eased = progress <= 0 ? 0.0f : progress >= 1 ? 1.0f : EaseProgress(progress);
    const int increments = IncrementFor(loop);
    T value;
    if (shaped && plugin->evaluate) {
      value = plugin->evaluate(start, change, eased);
    } else if (eased == 0.0f) {
      value = start;
    } else if (eased == 1.0f && !(shaped && plugin->change)) {
      value = end;  // exact end, free of rounding
    } else {
      value = start + change * eased;
    }
    if (increments != 0) value = value + change * static_cast<float>(increments);
    return value;
  }

  bool Write(const T& value) {
    if (hasTarget && !target.IsAlive()) return false;
    if (setter) setter(value);
    applied = true;
    return true;
  }

  bool _shifted = false;  // start/end moved by incremental loops; the originals are kept for a rewind
  T _originStart{};
  T _originEnd{};
};

}  // namespace tulvi::engine
