/*
 * Describes the sprite as a two-triangle quad, has the picture composer render it through the
 * material, and wraps the picture in a sprite. The wrapper is kept between calls and replaced when
 * the source sprite or the picture object changes.
 */
#include "engine/render/sprite_material_composer.h"

#include <cmath>

namespace tulvi::engine {

SpritePtr SpriteMaterialComposer::ComposeOrNull(const SpritePtr& sprite, const Matrix4x4& spriteToWorld,
                                                const Material& material,
                                                const MaterialPropertyBlock* block) {
  if (!sprite || !sprite->texture() || !sprite->texture()->HasPixels()) return nullptr;
  const Rect uv = sprite->uvRect();
  const Rect local = sprite->localRect();
  _quad.positions = {{local.xMin(), local.yMin()},
                     {local.xMax(), local.yMin()},
                     {local.xMax(), local.yMax()},
                     {local.xMin(), local.yMax()}};
  _quad.uvs = {
      {uv.xMin(), uv.yMin()}, {uv.xMax(), uv.yMin()}, {uv.xMax(), uv.yMax()}, {uv.xMin(), uv.yMax()}};
  _quad.indices = {0, 1, 2, 0, 2, 3};
  // A rectangle that rounds to 0 texels still gets a 1-texel picture.
  const Vector2Int size{std::max(1, static_cast<int>(std::lround(sprite->rect().width))),
                        std::max(1, static_cast<int>(std::lround(sprite->rect().height)))};
  Texture2DPtr picture =
      _pictures.ComposeOrNull(_quad, local, size, spriteToWorld, sprite->texture(), material, block);
  if (!picture) return nullptr;
  // Keeping the same sprite object matters downstream: SpriteMaskComposer compares sprite
  // pointers, so a new wrapper per call would miss its cache. The source is held weakly, and an
  // expired one never equals the non-null sprite passed in.
  if (!_result || _source.lock() != sprite || _shownTexture != picture) {
    _result = Sprite::Create(
        picture, Rect{0, 0, static_cast<float>(picture->width()), static_cast<float>(picture->height())},
        sprite->pivot(), sprite->pixelsPerUnit());
    _result->name = sprite->name;
    _result->border = sprite->border;
    _source = sprite;
    _shownTexture = picture;
  }
  return _result;
}

}  // namespace tulvi::engine
