#pragma once
// Clocks that feed the frame loop. The engine reads its clock once at the start of each frame; nothing
// else reads the system time. Values are integer microseconds so that long runs stay exact.
#include <chrono>
#include <cstdint>

namespace tulvi::engine {

class IClock {
 public:
  virtual ~IClock() = default;
  // Microseconds since an arbitrary origin, never decreasing.
  virtual int64_t NowMicros() const = 0;
  // Called by the engine at the start of every frame, before NowMicros.
  virtual void OnFrameBegin() {}
};

// The machine's monotonic clock.
class RealClock final : public IClock {
 public:
  RealClock() : _origin(std::chrono::steady_clock::now()) {}
  int64_t NowMicros() const override {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - _origin)
        .count();
  }

 private:
  std::chrono::steady_clock::time_point _origin;
};

// A clock that moves only when told: by a fixed step at the start of every frame (frame n is at
// n * numerator / denominator microseconds, exact for rates like 1/60 s), plus manual jumps.
class VirtualClock final : public IClock {
 public:
  // A fixed step of 1/framesPerSecond seconds; 0 frames per second: no step (manual only).
  explicit VirtualClock(int framesPerSecond = 60) { SetFramesPerSecond(framesPerSecond); }

  void SetFramesPerSecond(int framesPerSecond) {
    SetStep(framesPerSecond > 0 ? 1000000 : 0, framesPerSecond > 0 ? framesPerSecond : 1);
  }
  // A fixed step of numeratorMicros / denominator microseconds per frame.
  void SetStep(int64_t numeratorMicros, int64_t denominator) {
    _base = NowMicros();
    _frames = 0;
    _numerator = numeratorMicros;
    _denominator = denominator > 0 ? denominator : 1;
  }
  // Moves the clock forward by micros at once (between frames; time spent in the background, say).
  void Advance(int64_t micros) {
    if (micros > 0) _base += micros;
  }

  int64_t NowMicros() const override { return _base + _frames * _numerator / _denominator; }
  void OnFrameBegin() override { ++_frames; }

 private:
  int64_t _base = 0;
  int64_t _frames = 0;
  int64_t _numerator = 0;
  int64_t _denominator = 1;
};

}  // namespace tulvi::engine
