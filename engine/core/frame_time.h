#pragma once
// FrameTime: the time values of the current frame, owned by the engine and advanced once per frame
// from its clock. Everything is integer microseconds; Time (time.h) is the seconds view game code reads.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tulvi::engine {

class FrameTime {
 public:
  static constexpr int64_t DEFAULT_MAXIMUM_DELTA_MICROS = 333333;

  // The clock value at engine start becomes real time zero.
  void Reset(int64_t clockMicros) {
    *this = FrameTime();
    _origin = clockMicros;
  }

  // Starts frame n+1 at clockMicros.
  void BeginFrame(int64_t clockMicros) {
    int64_t real = std::max<int64_t>(0, clockMicros - _origin);
    int64_t raw = std::max<int64_t>(0, real - _realMicros);
    _realMicros = real;
    _unscaledDeltaMicros = std::min(raw, _maximumDeltaMicros);
    _deltaMicros = ScaleMicros(_unscaledDeltaMicros);
    _unscaledGameMicros += _unscaledDeltaMicros;
    _gameMicros += _deltaMicros;
    ++_frameCount;
  }

  int64_t FrameCount() const { return _frameCount; }
  // Real time at the start of this frame since the engine started (unclamped, unscaled).
  int64_t RealMicros() const { return _realMicros; }
  int64_t DeltaMicros() const { return _deltaMicros; }
  int64_t UnscaledDeltaMicros() const { return _unscaledDeltaMicros; }
  // Game time: the sum of scaled deltas.
  int64_t GameMicros() const { return _gameMicros; }
  int64_t UnscaledGameMicros() const { return _unscaledGameMicros; }
  int64_t LevelLoadGameMicros() const { return _levelLoadGameMicros; }
  int64_t OriginMicros() const { return _origin; }

  float TimeScale() const { return _timeScale; }
  // 0 pauses game time; negative values count as 0.
  void SetTimeScale(float scale) { _timeScale = std::max(0.0f, scale); }
  // Longest delta one frame may report (a long stall is not replayed as one huge step).
  int64_t MaximumDeltaMicros() const { return _maximumDeltaMicros; }
  void SetMaximumDeltaMicros(int64_t micros) { _maximumDeltaMicros = std::max<int64_t>(1, micros); }

  void MarkLevelLoaded() { _levelLoadGameMicros = _gameMicros; }

  int64_t ScaleMicros(int64_t micros) const {
    return _timeScale == 1.0f ? micros : std::llround(static_cast<double>(micros) * _timeScale);
  }

 private:
  int64_t _origin = 0;
  int64_t _frameCount = 0;
  int64_t _realMicros = 0;
  int64_t _deltaMicros = 0;
  int64_t _unscaledDeltaMicros = 0;
  int64_t _gameMicros = 0;
  int64_t _unscaledGameMicros = 0;
  int64_t _levelLoadGameMicros = 0;
  int64_t _maximumDeltaMicros = DEFAULT_MAXIMUM_DELTA_MICROS;
  float _timeScale = 1.0f;
};

// Seconds to microseconds, rounded to the nearest.
inline int64_t SecondsToMicros(double seconds) {
  return std::llround(seconds * 1e6);
}
inline double MicrosToSeconds(int64_t micros) {
  return static_cast<double>(micros) * 1e-6;
}

}  // namespace tulvi::engine
