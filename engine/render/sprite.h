#pragma once
// A sprite: a rectangle of a texture with a pivot, shown at 100 pixels per world unit by default.
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace tulvi::engine {

class Sprite {
 public:
  static constexpr float DEFAULT_PIXELS_PER_UNIT = 100.0f;

  // rect in texels of texture (bottom-left origin); pivot normalised within rect (0.5, 0.5 = centre).
  static std::shared_ptr<Sprite> Create(Texture2DPtr texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                                        float pixelsPerUnit = DEFAULT_PIXELS_PER_UNIT);
  // The whole texture with a centred pivot.
  static std::shared_ptr<Sprite> Create(Texture2DPtr texture);

  std::string name;
  // Nine-slice borders in texels: left, bottom, right, top (zero: not sliced).
  Vector4 border{0, 0, 0, 0};
  const Texture2DPtr& texture() const { return _texture; }
  const Rect& rect() const { return _rect; }
  Vector2 pivot() const { return _pivot; }
  float pixelsPerUnit() const { return _pixelsPerUnit; }
  // Size in world units.
  Vector2 worldSize() const { return {_rect.width / _pixelsPerUnit, _rect.height / _pixelsPerUnit}; }
  // The sprite's rectangle in its own units, the pivot at the origin.
  Rect localRect() const {
    Vector2 s = worldSize();
    return {-_pivot.x * s.x, -_pivot.y * s.y, s.x, s.y};
  }
  // The rectangle as texture coordinates (0..1, v up).
  Rect uvRect() const;

 private:
  Texture2DPtr _texture;
  Rect _rect;
  Vector2 _pivot{0.5f, 0.5f};
  float _pixelsPerUnit = DEFAULT_PIXELS_PER_UNIT;
};

using SpritePtr = std::shared_ptr<Sprite>;

// What frame animations draw with (SpriteTarget): a component showing a sprite in a colour. Sprite
// renderers and UI images are ones; any component can be (tests, a text's colour).
class ISpriteTarget {
 public:
  virtual ~ISpriteTarget() = default;
  virtual void SetAnimatedSprite(SpritePtr sprite) = 0;
  virtual SpritePtr AnimatedSprite() const = 0;
  virtual void SetAnimatedColor(const Color& color) = 0;
  virtual Color AnimatedColor() const = 0;
  // Which of an object's targets an animator takes: the lowest, the first of equals. The engine's own
  // come after any other (a sprite renderer before a UI image).
  virtual int SpriteTargetRank() const { return 0; }
};

}  // namespace tulvi::engine
