/*
 * Answers time queries from the current Engine, looked up anew on every call. Frame values are
 * whole microseconds in the engine's FrameTime and become seconds only on the way out, while the
 * realtime pair reads the clock itself. Without an engine the setters do nothing.
 */
#include "engine/core/time.h"

#include "engine/core/engine.h"

namespace tulvi::engine {
namespace {
const FrameTime* Frame() {
  Engine* e = Engine::Current();
  return e ? &e->GetTime() : nullptr;
}
float Seconds(int64_t micros) {
  return static_cast<float>(MicrosToSeconds(micros));
}
}  // namespace

float Time::DeltaTime() {
  return Frame() ? Seconds(Frame()->DeltaMicros()) : 0.0f;
}
float Time::UnscaledDeltaTime() {
  return Frame() ? Seconds(Frame()->UnscaledDeltaMicros()) : 0.0f;
}
double Time::GameTime() {
  return Frame() ? MicrosToSeconds(Frame()->GameMicros()) : 0.0;
}
double Time::UnscaledTime() {
  return Frame() ? MicrosToSeconds(Frame()->UnscaledGameMicros()) : 0.0;
}
double Time::TimeSinceLevelLoad() {
  // Subtracts in whole microseconds before converting, so no rounding enters the difference.
  return Frame() ? MicrosToSeconds(Frame()->GameMicros() - Frame()->LevelLoadGameMicros()) : 0.0;
}
int64_t Time::FrameCount() {
  return Frame() ? Frame()->FrameCount() : 0;
}

double Time::RealtimeSinceStartup() {
  return MicrosToSeconds(RealtimeMicros());
}

// Reads the clock at the call, so two calls within one frame can differ; FrameTime supplies only
// the origin.
int64_t Time::RealtimeMicros() {
  Engine* e = Engine::Current();
  if (!e) return 0;
  return e->Clock().NowMicros() - e->GetTime().OriginMicros();
}

// Falls back to the neutral 1 without an engine, where the other readings give 0.
float Time::TimeScale() {
  return Frame() ? Frame()->TimeScale() : 1.0f;
}
void Time::SetTimeScale(float scale) {
  if (Engine* e = Engine::Current()) e->GetTime().SetTimeScale(scale);
}
float Time::MaximumDeltaTime() {
  return Frame() ? Seconds(Frame()->MaximumDeltaMicros()) : 0.0f;
}
void Time::SetMaximumDeltaTime(float seconds) {
  if (Engine* e = Engine::Current()) e->GetTime().SetMaximumDeltaMicros(SecondsToMicros(seconds));
}

int64_t Time::GameTimeMicros() {
  return Frame() ? Frame()->GameMicros() : 0;
}
int64_t Time::DeltaMicros() {
  return Frame() ? Frame()->DeltaMicros() : 0;
}

}  // namespace tulvi::engine
