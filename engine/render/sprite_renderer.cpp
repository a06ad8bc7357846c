#include "engine/render/sprite_renderer.h"

#include "engine/core/transform.h"
#include "engine/render/sprite_geometry.h"

namespace tulvi::engine {

Rect SpriteRenderer::LocalRect() const {
  if (!_sprite) return {};
  Rect r = _sprite->localRect();
  if (flipX) r.x = -r.xMax();
  if (flipY) r.y = -r.yMax();
  return r;
}

Bounds SpriteRenderer::bounds() const {
  const Matrix4x4& m = GetTransform()->LocalToWorldMatrix();
  if (!_sprite) return {Vector3(m[3]), Vector3(0)};
  Rect r = LocalRect();
  Vector3 c0(m * Vector4(r.xMin(), r.yMin(), 0, 1));
  Bounds b{c0, Vector3(0)};
  b.Encapsulate(Vector3(m * Vector4(r.xMax(), r.yMin(), 0, 1)));
  b.Encapsulate(Vector3(m * Vector4(r.xMax(), r.yMax(), 0, 1)));
  b.Encapsulate(Vector3(m * Vector4(r.xMin(), r.yMax(), 0, 1)));
  return b;
}

void SpriteRenderer::Submit(DrawList& list, const RenderView& /*view*/) {
  if (!_sprite || !_sprite->texture() || _color.a <= 0.0f) return;
  DrawState state;
  state.texture = _sprite->texture();
  SpriteGeometry::AppendSimple(list, state, *_sprite, LocalRect(), GetTransform()->LocalToWorldMatrix(),
                               Color32::From(_color), flipX, flipY);
}

}  // namespace tulvi::engine
