#pragma once
// AnimationCurve: values at times, linear between keys, the end values held outside them (0 without keys).
// Frame-animation tracks and particle size-over-lifetime use it.
#include <vector>

namespace tulvi::engine {

// Linear interpolation between keys sorted by time (Key has time and the member value); the end values
// hold outside them, fallback without keys. Shared by the curves and the particle colour gradient.
template <class Key, class Value>
Value EvaluateLinearKeys(const std::vector<Key>& keys, float t, Value fallback, Value Key::*value) {
  if (keys.empty()) return fallback;
  if (t <= keys.front().time) return keys.front().*value;
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].time) {
      const Key& a = keys[i - 1];
      const Key& b = keys[i];
      float span = b.time - a.time;
      float f = span > 0 ? (t - a.time) / span : 1.0f;
      return a.*value + (b.*value - a.*value) * f;
    }
  }
  return keys.back().*value;
}

struct AnimationCurve {
  struct Key {
    float time;
    float value;
  };
  std::vector<Key> keys;
  float Evaluate(float t) const { return EvaluateLinearKeys(keys, t, 0.0f, &Key::value); }
  float EndTime() const { return keys.empty() ? 0 : keys.back().time; }
};

}  // namespace tulvi::engine
