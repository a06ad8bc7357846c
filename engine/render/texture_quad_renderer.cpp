/*
 * Turns the object's transform and size into four tinted world-space corners and hands them to the
 * draw list as one quad.
 */
#include "engine/render/texture_quad_renderer.h"

#include "engine/core/transform.h"

namespace tulvi::engine {

void TextureQuadRenderer::Submit(DrawList& list, const RenderView& /*view*/) {
  if (!_texture || !_texture->HasPixels() || color.a <= 0.0f) return;
  const Matrix4x4& toWorld = GetTransform()->LocalToWorldMatrix();
  const float hx = size.x * 0.5f, hy = size.y * 0.5f;
  const Color32 tint = Color32::From(color);
  auto corner = [&](float x, float y, Vector2 uv) {
    const Vector4 w = toWorld * Vector4(x, y, 0.0f, 1.0f);
    return DrawVertex{{w.x, w.y}, tint, uv};
  };
  // Corners run counter-clockwise from the bottom left, with v = 0 at the bottom to match texel
  // row 0.
  const DrawVertex quad[4] = {corner(-hx, -hy, {0, 0}), corner(hx, -hy, {1, 0}), corner(hx, hy, {1, 1}),
                              corner(-hx, hy, {0, 1})};
  list.AddQuad({.texture = _texture}, quad);
}

}  // namespace tulvi::engine
