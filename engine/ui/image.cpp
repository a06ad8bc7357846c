/*
 * Handles an image's sprite size, fill amount and per-texel hit test. The hit test first applies
 * the base graphic's checks, then maps the world point through the local rectangle to a texel of
 * the sprite and compares its alpha.
 */
#include "engine/ui/image.h"

#include <algorithm>

#include "engine/ui/rect_transform.h"

namespace tulvi::engine {

void Image::SetFillAmount(float amount) {
  _fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

Vector2 Image::SpritePixelSize() const {
  if (!_sprite) return {0, 0};
  // A sprite 64 pixels wide at 50 pixels per unit has scale 2 and measures 128 canvas units.
  const float scale = Sprite::DEFAULT_PIXELS_PER_UNIT / _sprite->pixelsPerUnit();
  return {_sprite->rect().width * scale, _sprite->rect().height * scale};
}

void Image::SetNativeSize() {
  RectTransform* rt = GetRectTransform();
  if (!rt || !_sprite) return;
  rt->SetSizeWithCurrentAnchors(ERectAxis::Horizontal, SpritePixelSize().x);
  rt->SetSizeWithCurrentAnchors(ERectAxis::Vertical, SpritePixelSize().y);
}

bool Image::IsRaycastLocationValid(const Vector3& world) const {
  if (!Graphic::IsRaycastLocationValid(world)) return false;
  if (alphaHitTestMinimumThreshold <= 0 || !_sprite || !_sprite->texture()) return true;
  const RectTransform* rt = GetRectTransform();
  const Rect r = rt->GetRect();
  const Vector3 local = rt->InverseTransformPoint(world);
  const float u = r.width > 0 ? (local.x - r.x) / r.width : 0;
  const float v = r.height > 0 ? (local.y - r.y) / r.height : 0;
  const Rect& s = _sprite->rect();
  const Texture2D& tex = *_sprite->texture();
  // The sprite's rect offsets the texel, since a sprite may cover only part of its texture.
  const int x = static_cast<int>(s.x + u * s.width), y = static_cast<int>(s.y + v * s.height);
  // At u or v of 1 the texel can fall one past the edge, so it is clamped. Alpha runs from 0 to
  // 255: a threshold of 0.5 becomes 127.5, and 128 is the first value that hits.
  return tex.GetPixel(std::clamp(x, 0, tex.width() - 1), std::clamp(y, 0, tex.height() - 1)).a >=
         alphaHitTestMinimumThreshold * 255.0f;
}

}  // namespace tulvi::engine
