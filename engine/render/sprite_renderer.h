#pragma once
// SpriteRenderer: draws a sprite at its object's transform (the sprite's pivot on the object's origin,
// 100 pixels per world unit by default), tinted by color, optionally mirrored.
#include <memory>

#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/render/material_property_block.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace tulvi::engine {

// How a sprite renderer meets the sprite masks around it (SpriteMask).
enum class ESpriteMaskInteraction {
  None,               // masks are ignored
  VisibleInsideMask,  // shown only where its mask covers it (nothing without a mask)
};

class SpriteMaterialComposer;

class SpriteRenderer : public Renderer, public ISpriteTarget {
 public:
  SpriteRenderer();
  ~SpriteRenderer() override;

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

  // A material the sprite is drawn through on the CPU (SpriteMaterialComposer: "_MainTex" at uv0, the
  // world position at uv1), redrawn only when something it reads changed; null: the sprite as it is.
  const MaterialPtr& sharedMaterial() const { return _material; }
  void SetSharedMaterial(MaterialPtr material) { _material = std::move(material); }
  // Values for this renderer only, read before the material's own (the shared material stays as it is).
  void GetPropertyBlock(MaterialPropertyBlock& out) const { out = _propertyBlock; }
  void SetPropertyBlock(const MaterialPropertyBlock& block) { _propertyBlock = block; }
  bool HasPropertyBlock() const { return !_propertyBlock.IsEmpty(); }
  // How many times the material picture was drawn (0 without a material).
  uint64_t MaterialComposeCount() const;

  void Submit(DrawList& list, const RenderView& view) override;

  void SetAnimatedSprite(SpritePtr sprite) override { SetSprite(std::move(sprite)); }
  SpritePtr AnimatedSprite() const override { return _sprite; }
  void SetAnimatedColor(const Color& color) override { SetColor(color); }
  Color AnimatedColor() const override { return _color; }
  int SpriteTargetRank() const override { return 1; }

 private:
  SpritePtr _sprite;
  Color _color = Color::White();
  MaterialPtr _material;
  MaterialPropertyBlock _propertyBlock;
  std::unique_ptr<SpriteMaterialComposer> _materialComposer;
};

}  // namespace tulvi::engine
