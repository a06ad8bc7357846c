/*
 * Turns each batch of a draw list into a mesh in target pixels and draws it at once with one of
 * two unlit materials. Play filters the batches, fills the scratch arrays, lets SnapCopies adjust
 * the positions in place, and only then hands them to the mesh. Arrays, mesh, materials and
 * property block are reused from batch to batch, so each must be refilled or reset before its next
 * draw.
 */
#include "engine/render/draw_list_rasterizer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/render/builtin_shaders.h"
#include "engine/render/graphics.h"
#include "engine/render/shader.h"

namespace tulvi::engine {

namespace {

constexpr float EPS = 1e-3f;

EBlendMode ToBlend(EDrawBlend b) {
  switch (b) {
    case EDrawBlend::Additive:
      return EBlendMode::Additive;
    case EDrawBlend::Multiply:
      return EBlendMode::Multiply;
    case EDrawBlend::Alpha:
      break;
  }
  return EBlendMode::Alpha;
}

Rect Intersect(const Rect& a, const Rect& b) {
  // Rectangles that do not meet give size 0, not a negative one: x 0..10 and 20..30 give x0 = 20,
  // x1 = 10, width 0.
  float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Target pixels -> device coordinates of the viewport v.
Matrix4x4 PixelProjection(const Rect& v) {
  // Each p[i] is a column. For v.x = 100 and width 200, x = 100 gives 1 - 2 = -1 and x = 300 gives
  // 3 - 2 = 1. An empty v would divide by zero; Play skips such clips.
  Matrix4x4 p(0.0f);
  p[0] = {2 / v.width, 0, 0, 0};
  p[1] = {0, 2 / v.height, 0, 0};
  p[3] = {-2 * v.x / v.width - 1, -2 * v.y / v.height - 1, 0, 1};
  return p;
}

bool Same(float a, float b) {
  return std::fabs(a - b) <= EPS;
}

}  // namespace

DrawListRasterizer::DrawListRasterizer()
    : _textured(BuiltinShaders::UNLIT_TEXTURE), _colored(BuiltinShaders::UNLIT_COLOR) {
  _mesh.name = "draw list batch";
  _mesh.MarkDynamic();
}

void DrawListRasterizer::Play(RenderTexture& target, const DrawList& list, const Camera::PixelMap& map,
                              const Rect& view, bool snapCopies) {
  _stats = {};
  static const int MAIN_TEX = Shader::PropertyToID("_MainTex");
  const Matrix4x4 identity(1.0f);
  // Textures that are gone leave the map here, so it does not keep growing.
  std::erase_if(_warned, [](const auto& entry) { return entry.first.expired(); });
  for (const DrawList::Batch& b : list.Batches()) {
    Rect clip = b.state.clip ? Intersect(view, *b.state.clip) : view;
    if (clip.width <= 0 || clip.height <= 0) continue;
    if (b.state.texture && !Showable(b.state.texture)) continue;
    _positions.clear();
    _colors.clear();
    _uvs.clear();
    // Batch indices count from firstVertex, so copying just this run lets them be used unchanged.
    for (uint32_t i = 0; i < b.vertexCount; ++i) {
      const DrawVertex& v = list.Vertices()[b.firstVertex + i];
      _positions.emplace_back(map.Apply(v.position), 0.0f);
      _colors.push_back(v.color.ToColor());
      _uvs.push_back(v.uv);
    }
    if (snapCopies && b.state.texture) SnapCopies(list, b);
    _mesh.SetVertices(_positions);
    _mesh.SetColors(_colors);
    _mesh.SetUVs(0, _uvs);
    _mesh.SetTriangles(std::span<const int>(list.Indices().data() + b.firstIndex, b.indexCount));
    Material& material = b.state.texture ? _textured : _colored;
    material.SetBlendMode(ToBlend(b.state.blend));
    _block.Clear();
    if (b.state.texture) _block.SetTexture(MAIN_TEX, std::const_pointer_cast<Texture>(b.state.texture));
    // The clip is both viewport and projection range, so it cuts the batch without moving or
    // scaling it.
    Graphics::DrawMeshNow(target, _mesh, identity, material, 0, identity, PixelProjection(clip), &_block,
                          clip);
    ++_stats.batches;
    _stats.triangles += static_cast<int>(b.indexCount / 3);
  }
}

bool DrawListRasterizer::Showable(const std::shared_ptr<const Texture>& texture) {
  const Texture& t = *texture;
  if (t.HasPixels() && t.width() > 0 && t.height() > 0 &&
      t.pixels().size() == static_cast<size_t>(t.width()) * t.height())
    return true;
  // The first failure stores the version and logs; after that only a changed version logs again,
  // not every frame.
  auto [it, fresh] = _warned.try_emplace(texture, t.version());
  if (fresh || it->second != t.version()) {
    it->second = t.version();
    Log::Warning("texture \"{}\" cannot be shown (no texels)", t.name);
  }
  return false;
}

// Expects the scratch arrays to hold exactly this batch, as its indices address them directly, and
// a texture, whose size is read unchecked.
void DrawListRasterizer::SnapCopies(const DrawList& list, const DrawList::Batch& b) {
  const int* indices = list.Indices().data() + b.firstIndex;
  const float texW = static_cast<float>(b.state.texture->width());
  const float texH = static_cast<float>(b.state.texture->height());
  // Steps by one triangle, not by a quad, so pairs after a lone triangle are found too: 9 indices
  // try i = 0 and 3. Adding 5 to i avoids an unsigned wrap for short batches.
  for (uint32_t i = 0; i + 5 < b.indexCount; i += 3) {
    const int* tri = indices + i;
    // Two triangles (a, b, c) (a, c, d) making a quad.
    if (tri[3] != tri[0] || tri[4] != tri[2]) continue;
    const int corner[4] = {tri[0], tri[1], tri[2], tri[5]};
    // Consecutive corners must alternate between a horizontal and a vertical edge.
    const bool horizontalFirst = Same(_positions[corner[0]].y, _positions[corner[1]].y);
    bool upright = true;
    for (int k = 0; k < 4 && upright; ++k) {
      const Vector3& p = _positions[corner[k]];
      const Vector3& q = _positions[corner[(k + 1) % 4]];
      upright = (k % 2 == 0) == horizontalFirst ? Same(p.y, q.y) : Same(p.x, q.x);
    }
    if (!upright) continue;
    float x0 = _positions[corner[0]].x, x1 = x0, y0 = _positions[corner[0]].y, y1 = y0;
    for (int k : corner) {
      x0 = std::min(x0, _positions[k].x), x1 = std::max(x1, _positions[k].x);
      y0 = std::min(y0, _positions[k].y), y1 = std::max(y1, _positions[k].y);
    }
    // In a flat quad left and right, or bottom and top, cannot be told apart.
    if (x1 - x0 < EPS || y1 - y0 < EPS) continue;
    // One colour; texture coordinates growing with x and y (no mirroring, no turn), whole texels.
    bool copy = true;
    float u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    // The last corner seen on each side sets its coordinate; the next loop checks that the other
    // corner agrees, which rules out turned textures.
    for (int k : corner) {
      const bool left = Same(_positions[k].x, x0), bottom = Same(_positions[k].y, y0);
      (left ? u0 : u1) = _uvs[k].x;
      (bottom ? v0 : v1) = _uvs[k].y;
      copy = copy && _colors[k] == _colors[corner[0]];
    }
    for (int k : corner) {
      const bool left = Same(_positions[k].x, x0), bottom = Same(_positions[k].y, y0);
      copy = copy && Same(_uvs[k].x, left ? u0 : u1) && Same(_uvs[k].y, bottom ? v0 : v1);
    }
    auto whole = [](float texels) { return Same(texels, std::round(texels)); };
    // Mirrored quads fail u1 > u0 or v1 > v0. In a texture 64 wide, u = 0.25 is texel 16 and
    // passes, while u = 0.26 is 16.64 and fails.
    copy = copy && u1 > u0 && v1 > v0 && whole(u0 * texW) && whole(u1 * texW) && whole(v0 * texH) &&
           whole(v1 * texH);
    if (!copy) continue;
    ++_stats.copies;
    // Whole-pixel edges, each rounded: pieces of a sliced panel meeting at a fraction of a pixel still
    // meet, and a one-texel-per-pixel quad copies its texels. A quad rounded to nothing is dropped.
    const float left = std::round(x0), right = std::round(x1), bottom = std::round(y0), top = std::round(y1);
    for (int k : corner) {
      const bool isLeft = Same(_positions[k].x, x0), isBottom = Same(_positions[k].y, y0);
      // Pieces sharing an edge at 10.4 both move it to 10. When both edges round alike, as 10.1
      // and 10.4 do, every corner takes x0 and the quad has no area.
      _positions[k].x = right > left ? (isLeft ? left : right) : x0;
      _positions[k].y = top > bottom ? (isBottom ? bottom : top) : y0;
    }
  }
}

}  // namespace tulvi::engine
