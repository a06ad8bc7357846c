/*
 * Evaluates colour gradients and number curves over sorted keys through one shared template;
 * without keys they give white and 1.
 */
#include "engine/render/particle_modules.h"

#include <algorithm>

namespace tulvi::engine {
namespace {

// Linear interpolation between sorted keys; the ends hold outside them.
template <class Key, class Value>
Value EvaluateKeys(const std::vector<Key>& keys, float t, Value fallback, Value Key::*value) {
  if (keys.empty()) return fallback;
  if (t <= keys.front().time) return keys.front().*value;
  for (size_t i = 1; i < keys.size(); ++i) {
    // The first key at or after t ends the segment. If two keys share a time, t at that time gives
    // the earlier one's value and any later t starts from the second.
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

}  // namespace

Color ParticleGradient::Evaluate(float t) const {
  return EvaluateKeys(keys, t, Color::White(), &Key::color);
}

float ParticleCurve::Evaluate(float t) const {
  return EvaluateKeys(keys, t, 1.0f, &Key::value);
}

}  // namespace tulvi::engine
