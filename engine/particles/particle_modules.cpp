/*
 * Samples a colour gradient at t through EvaluateLinearKeys.
 */
#include "engine/particles/particle_modules.h"

namespace tulvi::engine {

// Key::color tells the helper which member to blend.
Color ParticleGradient::Evaluate(float t) const {
  return EvaluateLinearKeys(keys, t, Color::White(), &Key::color);
}

}  // namespace tulvi::engine
