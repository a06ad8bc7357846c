#pragma once
// Helpers for the tween tests: a fixed-step clock and animated values that record what was written.
#include <functional>
#include <string>
#include <vector>

#include "engine/tween/tween_manager.h"

namespace tulvi::engine::testing_tween {

// 1/64 s: exact in binary, so frame counts land on loop and member boundaries exactly.
constexpr float STEP = 1.0f / 64.0f;

// Ticks `frames` frames of `step` seconds of game and real time.
inline void Frames(TweenManager& tweens, int frames, float step = STEP) {
  for (int i = 0; i < frames; ++i) tweens.Tick(step, step);
}

// Ticks whole seconds at the fixed step.
inline void Seconds(TweenManager& tweens, float seconds) {
  Frames(tweens, static_cast<int>(seconds * 64.0f + 0.5f));
}

// A float the tweens animate, counting writes.
struct Value {
  float v = 0;
  int writes = 0;
  std::function<float()> Get() {
    return [this] { return v; };
  }
  std::function<void(const float&)> Set() {
    return [this](const float& x) {
      v = x;
      ++writes;
    };
  }
};

// A target that can die, as an object behind a weak reference would.
struct Life {
  bool alive = true;
  TweenTarget Target() {
    return TweenTarget{this, [this] { return alive; }};
  }
};

// Records callback names in order.
struct Journal {
  std::vector<std::string> entries;
  std::function<void()> Note(std::string name) {
    return [this, name] { entries.push_back(name); };
  }
};

}  // namespace tulvi::engine::testing_tween
