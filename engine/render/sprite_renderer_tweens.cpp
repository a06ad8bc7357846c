/*
 * Builds tweens from getter and setter pairs that receive the renderer as an argument and capture
 * nothing.
 */
#include "engine/render/sprite_renderer_tweens.h"

#include "engine/render/sprite_renderer.h"
#include "engine/tween/component_tweens.h"

namespace tulvi::engine {

Tween DOColor(SpriteRenderer& r, const Color& end, float duration) {
  return TweenProperty<Color>(
      r, [](SpriteRenderer& s) { return s.color(); },
      [](SpriteRenderer& s, const Color& c) { s.SetColor(c); }, end, duration);
}

// Writes alpha alone, so red, green and blue can change meanwhile. A DOColor running on the same
// renderer also writes alpha and competes with it.
Tween DOFade(SpriteRenderer& r, float end, float duration) {
  return TweenProperty<float>(
      r, [](SpriteRenderer& s) { return s.color().a; },
      [](SpriteRenderer& s, const float& a) { s.SetAlpha(a); }, end, duration);
}

int DOKill(SpriteRenderer& r, bool complete) {
  return TweenManager::Default().KillTarget(&r, complete);
}

}  // namespace tulvi::engine
