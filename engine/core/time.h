#pragma once
// Time: the running engine's time in seconds, for game code. Between frames the values are those of the
// last frame; with no engine running they are zero. Main thread only.
#include <cstdint>

namespace tulvi::engine {

class Time {
 public:
  // Seconds of game time the current frame advanced (scaled; 0 while the time scale is 0).
  static float DeltaTime();
  // Seconds of real time the current frame advanced (clamped like DeltaTime, not scaled).
  static float UnscaledDeltaTime();
  // Game time since start: the sum of DeltaTime.
  static double GameTime();
  // The sum of UnscaledDeltaTime.
  static double UnscaledTime();
  // Real seconds since the engine started, read now (not clamped, not scaled, runs on in pauses).
  static double RealtimeSinceStartup();
  // Game time since the active scene was loaded.
  static double TimeSinceLevelLoad();
  // Frames stepped so far; the first frame is 1.
  static int64_t FrameCount();

  static float TimeScale();
  // 1 is normal speed, 0 pauses game time (real-time waits and unscaled values go on).
  static void SetTimeScale(float scale);
  static float MaximumDeltaTime();
  static void SetMaximumDeltaTime(float seconds);

  // Microsecond views.
  static int64_t GameTimeMicros();
  static int64_t RealtimeMicros();
  static int64_t DeltaMicros();
};

}  // namespace tulvi::engine
