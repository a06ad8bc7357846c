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
  Rect r{0, 0, texture ? static_cast<float>(texture->width()) : 0.0f,
         texture ? static_cast<float>(texture->height()) : 0.0f};
  return Create(std::move(texture), r);
}

}  // namespace tulvi::engine
