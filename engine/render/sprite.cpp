/*
 * Builds sprites and converts their texel rectangle to texture coordinates, with fallbacks for a
 * missing texture or a scale that isn't positive.
 */
#include "engine/render/sprite.h"

namespace tulvi::engine {

std::shared_ptr<Sprite> Sprite::Create(Texture2DPtr texture, Rect rect, Vector2 pivot, float pixelsPerUnit) {
  auto s = std::make_shared<Sprite>();
  if (texture) s->name = texture->name;
  s->_texture = std::move(texture);
  s->_rect = rect;
  s->_pivot = pivot;
  s->_pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : DEFAULT_PIXELS_PER_UNIT;
  return s;
}

std::shared_ptr<Sprite> Sprite::Create(Texture2DPtr texture) {
  // The size is read before the next line moves the texture away.
  Rect r{0, 0, texture ? static_cast<float>(texture->width()) : 0.0f,
         texture ? static_cast<float>(texture->height()) : 0.0f};
  return Create(std::move(texture), r);
}

Rect Sprite::uvRect() const {
  if (!_texture || _texture->width() == 0 || _texture->height() == 0) return {0, 0, 1, 1};
  float w = static_cast<float>(_texture->width()), h = static_cast<float>(_texture->height());
  // On a texture 64 texels wide, x 16 and width 32 become 0.25 and 0.5.
  return {_rect.x / w, _rect.y / h, _rect.width / w, _rect.height / h};
}

}  // namespace tulvi::engine
