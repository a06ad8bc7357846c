/*
 * Turns a sprite and a rectangle into vertices and hands them to a draw list. The simple form
 * makes one quad; the sliced form makes a 4 x 4 grid of vertices and indexes its cells, falling
 * back to the simple form when no border is positive. Both send their corners through the same
 * matrix helper and hold no state between calls.
 */
#include "engine/render/sprite_geometry.h"

#include <algorithm>

namespace tulvi::engine {

namespace {

// Transforms (x, y, 0, 1) with a column-major matrix: m[3] is the translation, and there is no
// divide by w.
Vector2 Map(const Matrix4x4& m, float x, float y) {
  return {m[0][0] * x + m[1][0] * y + m[3][0], m[0][1] * x + m[1][1] * y + m[3][1]};
}

}  // namespace

void SpriteGeometry::AppendSimple(DrawList& list, const DrawState& state, const Sprite& sprite, const Rect& r,
                                  const Matrix4x4& toList, Color32 tint, bool flipX, bool flipY) {
  Rect uv = sprite.uvRect();
  float u0 = uv.xMin(), u1 = uv.xMax(), v0 = uv.yMin(), v1 = uv.yMax();
  // Swapping texture coordinates mirrors the picture while the corners stay where they are.
  if (flipX) std::swap(u0, u1);
  if (flipY) std::swap(v0, v1);
  DrawVertex q[4] = {
      {Map(toList, r.xMin(), r.yMin()), tint, {u0, v0}},
      {Map(toList, r.xMax(), r.yMin()), tint, {u1, v0}},
      {Map(toList, r.xMax(), r.yMax()), tint, {u1, v1}},
      {Map(toList, r.xMin(), r.yMax()), tint, {u0, v1}},
  };
  list.AddQuad(state, q);
}

void SpriteGeometry::AppendSliced(DrawList& list, const DrawState& state, const Sprite& sprite, const Rect& r,
                                  const Matrix4x4& toList, Color32 tint, float unitsPerTexel) {
  const Vector4& b = sprite.border;
  if (b.x <= 0 && b.y <= 0 && b.z <= 0 && b.w <= 0) {
    AppendSimple(list, state, sprite, r, toList, tint);
    return;
  }
  // Border sizes in local units, shrunk in proportion when they do not fit.
  float left = b.x * unitsPerTexel, right = b.z * unitsPerTexel;
  float bottom = b.y * unitsPerTexel, top = b.w * unitsPerTexel;
  // With r.width 10 and borders 8 and 12, k is 0.5, so they become 4 and 6 and the inner edges
  // meet instead of crossing.
  if (left + right > r.width && left + right > 0) {
    float k = r.width / (left + right);
    left *= k;
    right *= k;
  }
  if (bottom + top > r.height && bottom + top > 0) {
    float k = r.height / (bottom + top);
    bottom *= k;
    top *= k;
  }
  const float xs[4] = {r.xMin(), r.xMin() + left, r.xMax() - right, r.xMax()};
  const float ys[4] = {r.yMin(), r.yMin() + bottom, r.yMax() - top, r.yMax()};
  Rect uv = sprite.uvRect();
  float tw = sprite.texture() ? static_cast<float>(sprite.texture()->width()) : 1.0f;
  float th = sprite.texture() ? static_cast<float>(sprite.texture()->height()) : 1.0f;
  // Borders are in texels and uvs are fractions of the whole texture, hence the division by
  // texture size. Shrinking left or right does not change these, so a squeezed corner still shows
  // its full border art.
  const float us[4] = {uv.xMin(), uv.xMin() + b.x / tw, uv.xMax() - b.z / tw, uv.xMax()};
  const float vs[4] = {uv.yMin(), uv.yMin() + b.y / th, uv.yMax() - b.w / th, uv.yMax()};

  DrawVertex v[16];
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) v[j * 4 + i] = {Map(toList, xs[i], ys[j]), tint, {us[i], vs[j]}};
  // Room for 9 cells of 2 triangles, 3 indices each.
  int idx[54];
  int n = 0;
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;  // a cell squeezed to nothing
      // Vertices run 4 to a row, so a + 5 is the opposite corner: for i = j = 1 the triangles are
      // 5, 6, 10 and 5, 10, 9.
      int a = j * 4 + i, c = a + 5;
      for (int k : {a, a + 1, c, a, c, a + 4}) idx[n++] = k;
    }
  }
  list.AddTriangles(state, v, std::span<const int>(idx, static_cast<size_t>(n)));
}

}  // namespace tulvi::engine
