/*
 * Fills a clip through chainable calls and answers the timing questions of playback: how long one
 * pass lasts and which frame shows at a given time.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>
#include <cmath>

namespace tulvi::engine {

AnimationClip& AnimationClip::AddEvent(float time, std::string functionName, int intParameter) {
  AnimationEvent e;
  e.time = time;
  e.functionName = std::move(functionName);
  e.intParameter = intParameter;
  events.push_back(std::move(e));
  return *this;
}

AnimationClip& AnimationClip::AddTrack(std::string path, EAnimatedProperty property, AnimationCurve curve) {
  tracks.push_back({std::move(path), property, std::move(curve)});
  return *this;
}

float AnimationClip::length() const {
  float len = frameRate > 0 ? static_cast<float>(frames.size()) / frameRate : 0;
  for (const Track& t : tracks) len = std::max(len, t.curve.EndTime());
  for (const AnimationEvent& e : events) len = std::max(len, e.time);
  return len;
}

int AnimationClip::FrameAt(float t) const {
  if (frames.empty()) return -1;
  int n = static_cast<int>(frames.size());
  // A hair of tolerance so that a time on a frame boundary shows the frame that starts there.
  int i = static_cast<int>(std::floor(std::max(0.0f, t) * frameRate + 1e-4f));
  // Four frames at 12 per second, t = 0.5: i is 6, so a loop shows frame 2 and a clip that does
  // not loop holds frame 3.
  return loop ? i % n : std::min(i, n - 1);
}

}  // namespace tulvi::engine
