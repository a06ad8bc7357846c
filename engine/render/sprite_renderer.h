#pragma once
// SpriteRenderer: draws a sprite at its object's transform (the sprite's pivot on the object's origin,
// 100 pixels per world unit by default), tinted by color, optionally mirrored.
#include "engine/core/math.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace tulvi::engine {

// How a sprite renderer meets the sprite masks around it (SpriteMask).
enum class ESpriteMaskInteraction {
  None,               // masks are ignored
  VisibleInsideMask,  // shown only where its mask covers it (nothing without a mask)
};

class SpriteRenderer : public Renderer {
 public:
  const SpritePtr& sprite() const { return _sprite; }
  // Safe at any time (frame animations call it every frame); null draws nothing.
  void SetSprite(SpritePtr sprite) { _sprite = std::move(sprite); }

  // Multiplied with the texels; alpha fades.
  const Color& color() const { return _color; }
  void SetColor(const Color& color) { _color = color; }
  void SetAlpha(float alpha) { _color.a = alpha; }

  // Mirror the picture across the pivot.
  bool flipX = false;
  bool flipY = false;
  ESpriteMaskInteraction maskInteraction = ESpriteMaskInteraction::None;

  // World-space box around the drawn sprite (zero size at the object's position without a sprite).
  Bounds bounds() const;
  // The sprite's rectangle in local units, flips applied.
  Rect LocalRect() const;

  void Submit(DrawList& list, const RenderView& view) override;

 private:
  SpritePtr _sprite;
  Color _color = Color::White();
};

}  // namespace tulvi::engine
