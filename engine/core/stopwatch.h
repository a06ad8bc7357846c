#pragma once
// Stopwatch: measures real time (Time::RealtimeMicros, so tests run it on the virtual clock). Created
// stopped at zero.
#include <cstdint>

#include "engine/core/time.h"

namespace tulvi::engine {

class Stopwatch {
 public:
  bool IsRunning() const { return _running; }
  // Starts (or goes on) counting from the current elapsed time.
  void Start() {
    if (_running) return;
    _running = true;
    _startedAt = Time::RealtimeMicros();
  }
  void Stop() {
    if (!_running) return;
    _elapsed += Time::RealtimeMicros() - _startedAt;
    _running = false;
  }
  // Stopped at zero.
  void Reset() {
    _running = false;
    _elapsed = 0;
  }
  // Running from zero.
  void Restart() {
    Reset();
    Start();
  }
  int64_t ElapsedMicros() const { return _elapsed + (_running ? Time::RealtimeMicros() - _startedAt : 0); }
  int64_t ElapsedMilliseconds() const { return ElapsedMicros() / 1000; }

 private:
  bool _running = false;
  int64_t _startedAt = 0;
  int64_t _elapsed = 0;
};

}  // namespace tulvi::engine
