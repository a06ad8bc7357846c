/*
 * Plays a list of triangle batches into a render texture on the CPU, skipping pixels that
 * something drawn later will paint opaque. Prepare maps each drawable batch's vertices to target
 * pixels and records in a cover buffer which batch last paints each pixel opaque. Draw then fills
 * the background around that cover and sends the batches to Graphics one by one, each with the
 * cover when a later number is in it. The vertex arrays, the batch offsets and the cover carry the
 * state from one step to the other, so Draw needs the same list and view that Prepare was given.
 */
#include "engine/render/raster/draw_list_rasterizer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>

#include "engine/core/log.h"
#include "engine/render/builtin_shaders.h"
#include "engine/render/graphics.h"
#include "engine/render/raster/opaque_footprint.h"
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

// Rectangles that don't meet give a width or height of zero, not a negative one, which is what
// Prepare tests to skip a batch.
Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Target pixels -> device coordinates of the viewport v.
Matrix4x4 PixelProjection(const Rect& v) {
  Matrix4x4 p(0.0f);
  p[0] = {2 / v.width, 0, 0, 0};
  p[1] = {0, 2 / v.height, 0, 0};
  // With v.x = 100 and v.width = 200, pixel 100 maps to 1 - 1 - 1 = -1 and pixel 300 to 3 - 1 - 1
  // = 1, so the viewport's edges land on the edges of device space.
  p[3] = {-2 * v.x / v.width - 1, -2 * v.y / v.height - 1, 0, 1};
  return p;
}

bool Same(float a, float b) {
  return std::fabs(a - b) <= EPS;
}

// Marks a batch in _firsts that Prepare skipped; no vertex offset can reach this value.
constexpr size_t NOT_DRAWN = SIZE_MAX;
// Covers number batches in 16 bits; later ones hide nothing. The greatest number stands for a list drawn
// after this one.
constexpr size_t MAX_NUMBER = 65534;
constexpr uint16_t ABOVE = 65535;

// Both settings are shared by all instances. Prepare reads this one once and keeps the result in
// _occlude, so a change between Prepare and Draw can't separate the drawing from the cover it
// relies on.
std::atomic<bool> occlusion{true};
std::atomic<float> occluderShare{0.25f};

}  // namespace

DrawListRasterizer::DrawListRasterizer()
    : _textured(BuiltinShaders::UNLIT_TEXTURE), _colored(BuiltinShaders::UNLIT_COLOR) {
  _mesh.name = "draw list batch";
  // One mesh serves all batches, its contents replaced before each draw call.
  _mesh.MarkDynamic();
}

void DrawListRasterizer::SetOcclusion(bool enabled) {
  occlusion = enabled;
}

bool DrawListRasterizer::Occlusion() {
  return occlusion;
}

void DrawListRasterizer::SetOccluderShare(float share) {
  occluderShare = std::clamp(share, 0.0f, 1.0f);
}

void DrawListRasterizer::Play(RenderTexture& target, const DrawList& list, const Camera::PixelMap& map,
                              const Rect& view, bool snapCopies, std::optional<Color32> clear,
                              const CoverBuffer* above) {
  Prepare(target, list, map, view, snapCopies, above);
  Draw(target, list, view, clear);
}

void DrawListRasterizer::Prepare(RenderTexture& target, const DrawList& list, const Camera::PixelMap& map,
                                 const Rect& view, bool snapCopies, const CoverBuffer* above) {
  // Draw adds to these counts, so they start over here, once per Prepare.
  _stats = {};
  // The keys are weak pointers and don't keep textures alive; without this sweep the entries of
  // destroyed textures would pile up.
  std::erase_if(_warned, [](const auto& entry) { return entry.first.expired(); });
  std::erase_if(_opacity, [](const auto& entry) { return entry.first.expired(); });
  const std::vector<DrawList::Batch>& batches = list.Batches();
  // Every batch's vertices first, so that the pixels batches paint opaque are known before earlier
  // batches draw there.
  _positions.clear();
  // The three arrays stay parallel: one index gives a vertex's position, colour and texture
  // coordinates.
  _colors.clear();
  _uvs.clear();
  _firsts.assign(batches.size(), NOT_DRAWN);
  // The cover needs the target's size, hence Create first. When this is false the cover is not
  // reset and may still describe an earlier list, so it must not be read without checking
  // _occlude.
  const bool occlude = _occlude = occlusion && target.Create();
  if (occlude) _cover.Reset(target.width(), target.height());
  for (size_t i = 0; i < batches.size(); ++i) {
    const DrawList::Batch& b = batches[i];
    Rect clip = b.state.clip ? Intersect(view, *b.state.clip) : view;
    // An empty clip would also make PixelProjection divide by zero in Draw.
    if (clip.width <= 0 || clip.height <= 0) continue;
    // Tested after the clip, so a batch that is wholly clipped away logs no warning about its
    // texture.
    if (b.state.texture && !Showable(b.state.texture)) continue;
    const size_t first = _positions.size();
    _firsts[i] = first;
    for (uint32_t k = 0; k < b.vertexCount; ++k) {
      const DrawVertex& v = list.Vertices()[b.firstVertex + k];
      _positions.emplace_back(map.Apply(v.position), 0.0f);
      _colors.push_back(v.color.ToColor());
      _uvs.push_back(v.uv);
    }
    // Must come before AddFootprint: the footprint has to be taken from the snapped edges, since
    // those are what Draw will use.
    if (snapCopies && b.state.texture) SnapCopies(list, b, first);
    // Batch i gets number i + 1. The last one numbered is i = 65533 with 65534, which fits 16 bits
    // and stays below ABOVE.
    if (occlude && i < MAX_NUMBER) {
      // Numbers rise with the batch index, so a changed Last() shows that this batch filled at
      // least one span.
      const uint16_t before = _cover.Last();
      AddFootprint(list, b, first, static_cast<uint16_t>(i + 1),
                   PixelRect::Rounded(clip, target.width(), target.height()));
      if (_cover.Last() != before) ++_stats.occluders;
    }
  }
  // What the list after this one paints opaque hides all of this one (numbers above every batch's).
  if (occlude && above && above->width() == _cover.width() && above->height() == _cover.height())
    for (int y = 0; y < _cover.height(); ++y)
      for (const CoverSpan& s : above->Row(y)) _cover.Fill(y, s.x0, s.x1, ABOVE);
}

void DrawListRasterizer::Draw(RenderTexture& target, const DrawList& list, const Rect& view,
                              std::optional<Color32> clear) {
  static const int MAIN_TEX = Shader::PropertyToID("_MainTex");
  const Matrix4x4 identity(1.0f);
  const std::vector<DrawList::Batch>& batches = list.Batches();
  // The cover's numbers are batch indices of the prepared list; with a different batch count they
  // would mean nothing, so the cover is then ignored.
  const bool occlude = _occlude && _firsts.size() == batches.size();
  if (clear && target.Create()) Clear(target, view, *clear, occlude);
  for (size_t i = 0; i < batches.size() && i < _firsts.size(); ++i) {
    const DrawList::Batch& b = batches[i];
    const size_t first = _firsts[i];
    if (first == NOT_DRAWN) continue;
    // Has to come out as in Prepare, whose footprints were cut to this rectangle. It is both
    // viewport and scissor, and the projection built from it keeps vertices at their target
    // pixels.
    const Rect clip = b.state.clip ? Intersect(view, *b.state.clip) : view;
    _mesh.SetVertices(std::span<const Vector3>(_positions).subspan(first, b.vertexCount));
    _mesh.SetColors(std::span<const Color>(_colors).subspan(first, b.vertexCount));
    _mesh.SetUVs(0, std::span<const Vector2>(_uvs).subspan(first, b.vertexCount));
    // Indices count from the batch's own first vertex, so they go in unshifted once the vertex
    // arrays are cut to the batch.
    _mesh.SetTriangles(std::span<const int>(list.Indices().data() + b.firstIndex, b.indexCount));
    Material& material = b.state.texture ? _textured : _colored;
    material.SetBlendMode(ToBlend(b.state.blend));
    // Otherwise the texture of the batch before would stay set.
    _block.Clear();
    if (b.state.texture) _block.SetTexture(MAIN_TEX, std::const_pointer_cast<Texture>(b.state.texture));
    // Only batches with an opaque one after them have pixels to leave alone.
    RasterCover cover;
    // If Last() is 5, batch 3 (number 4) gets the cover and batch 4 (number 5) does not.
    const bool covered = occlude && i + 1 < _cover.Last();
    if (covered) cover = _cover.For(static_cast<uint16_t>(i + 1), target.row(0));
    Graphics::DrawMeshNow(target, _mesh, identity, material, 0, identity, PixelProjection(clip), &_block,
                          clip, covered ? &cover : nullptr);
    ++_stats.batches;
    _stats.triangles += static_cast<int>(b.indexCount / 3);
  }
}

void DrawListRasterizer::AddFootprint(const DrawList& list, const DrawList::Batch& b, size_t first,
                                      uint16_t number, const PixelRect& scissor) {
  // Under alpha blending an opaque source replaces what is below; additive and multiply results
  // still depend on it, so such batches hide nothing.
  if (b.state.blend != EDrawBlend::Alpha) return;
  OpaquePolygon polygon;
  if (b.state.texture) {
    // As the integer loop samples it (the only loop whose opaque pixels are sure to be exact).
    const Texture& t = *b.state.texture;
    polygon.bilinear = t.filterMode == FilterMode::Bilinear;
    if (t.wrapMode == TextureWrapMode::Repeat || t.width() > 32767 || t.height() > 32767) return;
    // Filtering reads 2 x 2 texels, and the footprint code clamps texel rows to 0..height - 2, a
    // range that needs at least two rows.
    if (polygon.bilinear && (t.width() < 2 || t.height() < 2)) return;
  }
  const bool textured = b.state.texture != nullptr;
  bool looked = false;  // the texture is looked at only for a polygon large enough
  const int* indices = list.Indices().data() + b.firstIndex;
  // A share of 0.25 on a 1920 x 1080 target asks for 518400 pixels, which a 960 x 540 quad just
  // meets.
  const double minArea = double{occluderShare} * _cover.width() * _cover.height();
  // Returns true when the polygon is settled, whether filled or given up, and false when it can't
  // be handled as one shape and its triangles should be tried singly. Giving up costs only time:
  // the pixels below are drawn although hidden.
  auto fill = [&](std::initializer_list<int> corners) {
    polygon.count = 0;
    Color c0;
    float x0 = INFINITY, x1 = -INFINITY, y0 = INFINITY, y1 = -INFINITY;
    for (int k : corners) {
      // An index past the batch would read another batch's vertices.
      if (k < 0 || static_cast<uint32_t>(k) >= b.vertexCount) return true;
      const size_t v = first + static_cast<size_t>(k);
      // Untinted texels, or one opaque colour.
      const Color c = _colors[v];
      if (polygon.count == 0) c0 = c;
      if (textured ? c != Color::White() : (c != c0 || c.a != 1.0f)) return true;
      polygon.corners[polygon.count] = {_positions[v].x, _positions[v].y};
      polygon.uv[polygon.count++] = _uvs[v];
      x0 = std::min(x0, _positions[v].x), x1 = std::max(x1, _positions[v].x);
      y0 = std::min(y0, _positions[v].y), y1 = std::max(y1, _positions[v].y);
    }
    // Only the part of the bounding box inside the scissor counts towards the share.
    const double w = std::min<double>(x1, scissor.x1) - std::max<double>(x0, scissor.x0);
    const double h = std::min<double>(y1, scissor.y1) - std::max<double>(y0, scissor.y0);
    if (w <= 0 || h <= 0 || w * h < minArea) return true;
    // Finding the opaque texels may mean scanning the texture, so it waits for the first polygon
    // that passes the size test; later ones reuse the result.
    if (textured && !looked) {
      polygon.texels = OpaqueTexelsOf(b.state.texture);
      looked = true;
    }
    if (textured && polygon.texels->IsEmpty()) return true;
    return OpaqueFootprint::Fill(_cover, number, polygon, scissor);
  };
  for (uint32_t i = 0; i + 2 < b.indexCount;) {
    const int* tri = indices + i;
    // Two triangles (a, b, c) (a, c, d) making a quad are one polygon; else each triangle alone.
    if (i + 5 < b.indexCount && tri[3] == tri[0] && tri[4] == tri[2]) {
      // Indices 0 1 2 0 2 3 give corners 0, 1, 2, 3. Halves filled separately each keep a margin
      // from the shared diagonal and leave pixels along it uncovered, so they are only the
      // fallback.
      if (!fill({tri[0], tri[1], tri[2], tri[5]}))
        fill({tri[0], tri[1], tri[2]}), fill({tri[0], tri[2], tri[5]});
      i += 6;
    } else {
      fill({tri[0], tri[1], tri[2]});
      i += 3;
    }
  }
}

void DrawListRasterizer::Clear(RenderTexture& target, const Rect& view, Color32 color, bool occlude) const {
  const auto [x0, y0, x1, y1] = PixelRect::Rounded(view, target.width(), target.height());
  for (int y = y0; y < y1; ++y) {
    Color32* row = target.row(y);
    // Every batch comes after the fill: whatever one paints opaque needs no fill under it.
    int x = x0;
    // Walks the gaps between spans, whose x1 is inclusive and which must come left to right. For a
    // view of 0..100 and a span 20..59 it fills 0..19, moves x to 60, and the fill after the loop
    // takes 60..99.
    if (occlude)
      for (const CoverSpan& s : _cover.Row(y)) {
        if (s.x1 < x) continue;
        if (s.x0 >= x1) break;
        if (s.x0 > x) FillPixels(row + x, static_cast<size_t>(std::min(s.x0, x1) - x), color);
        x = s.x1 + 1;
      }
    if (x < x1) FillPixels(row + x, static_cast<size_t>(x1 - x), color);
  }
  target.MarkDirty();
}

const OpaqueTexels* DrawListRasterizer::OpaqueTexelsOf(const std::shared_ptr<const Texture>& texture) {
  const Texture& t = *texture;
  auto [it, fresh] = _opacity.try_emplace(texture);
  Opacity& o = it->second;
  // Keyed by the texel stamp, not the upload version: the CPU draws texels written without Apply too.
  const uint64_t stamp = t.texelStamp();
  // The pointer handed out stays valid until the texels change or Prepare sweeps out the expired
  // texture.
  if (fresh || o.stamp != stamp) {
    o.opaque = std::make_unique<OpaqueTexels>(t);
    o.stamp = stamp;
  }
  return o.opaque.get();
}

bool DrawListRasterizer::Showable(const std::shared_ptr<const Texture>& texture) {
  const Texture& t = *texture;
  if (t.HasPixels() && t.width() > 0 && t.height() > 0 &&
      t.pixels().size() == static_cast<size_t>(t.width()) * t.height())
    return true;
  auto [it, fresh] = _warned.try_emplace(texture, t.version());
  // The version last warned about is kept, so a texture that stays empty logs once, and again only
  // after its version changes.
  if (fresh || it->second != t.version()) {
    it->second = t.version();
    Log::Warning("texture \"{}\" cannot be shown (no texels)", t.name);
  }
  return false;
}

void DrawListRasterizer::SnapCopies(const DrawList& list, const DrawList::Batch& b, size_t first) {
  const std::span<Vector3> positions(_positions.data() + first, b.vertexCount);
  const std::span<const Color> colors(_colors.data() + first, b.vertexCount);
  const std::span<const Vector2> uvs(_uvs.data() + first, b.vertexCount);
  const int* indices = list.Indices().data() + b.firstIndex;
  const float texW = static_cast<float>(b.state.texture->width());
  const float texH = static_cast<float>(b.state.texture->height());
  // Steps by one triangle, not two, so a quad is found even after a lone triangle.
  for (uint32_t i = 0; i + 5 < b.indexCount; i += 3) {
    const int* tri = indices + i;
    // Two triangles (a, b, c) (a, c, d) making a quad.
    if (tri[3] != tri[0] || tri[4] != tri[2]) continue;
    const int corner[4] = {tri[0], tri[1], tri[2], tri[5]};
    // Consecutive corners must alternate between a horizontal and a vertical edge.
    const bool horizontalFirst = Same(positions[corner[0]].y, positions[corner[1]].y);
    bool upright = true;
    for (int k = 0; k < 4 && upright; ++k) {
      const Vector3& p = positions[corner[k]];
      const Vector3& q = positions[corner[(k + 1) % 4]];
      // For corners (0,0) (10,0) (10,5) (0,5) the first edge is level, so edges 0 and 2 must agree
      // in y, and 1 and 3 in x.
      upright = (k % 2 == 0) == horizontalFirst ? Same(p.y, q.y) : Same(p.x, q.x);
    }
    if (!upright) continue;
    float x0 = positions[corner[0]].x, x1 = x0, y0 = positions[corner[0]].y, y1 = y0;
    for (int k : corner) {
      x0 = std::min(x0, positions[k].x), x1 = std::max(x1, positions[k].x);
      y0 = std::min(y0, positions[k].y), y1 = std::max(y1, positions[k].y);
    }
    // In a flat quad, left and right or bottom and top could not be told apart below.
    if (x1 - x0 < EPS || y1 - y0 < EPS) continue;
    // One colour; texture coordinates growing with x and y (no mirroring, no turn), whole texels.
    bool copy = true;
    float u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    for (int k : corner) {
      const bool left = Same(positions[k].x, x0), bottom = Same(positions[k].y, y0);
      (left ? u0 : u1) = uvs[k].x;
      (bottom ? v0 : v1) = uvs[k].y;
      copy = copy && colors[k] == colors[corner[0]];
    }
    // Two corners share each side and the pass above kept only the last one's coordinate; both
    // must agree with it, which rules out quarter turns.
    for (int k : corner) {
      const bool left = Same(positions[k].x, x0), bottom = Same(positions[k].y, y0);
      copy = copy && Same(uvs[k].x, left ? u0 : u1) && Same(uvs[k].y, bottom ? v0 : v1);
    }
    auto whole = [](float texels) { return Same(texels, std::round(texels)); };
    // On a texture 64 texels wide, u = 0.25 is texel 16 and passes, while u = 0.26 is 16.64 and
    // fails. The strict comparisons reject mirrored and constant coordinates.
    copy = copy && u1 > u0 && v1 > v0 && whole(u0 * texW) && whole(u1 * texW) && whole(v0 * texH) &&
           whole(v1 * texH);
    if (!copy) continue;
    ++_stats.copies;
    // Whole-pixel edges, each rounded: pieces of a sliced panel meeting at a fraction of a pixel still
    // meet, and a one-texel-per-pixel quad copies its texels. A quad rounded to nothing is dropped.
    const float left = std::round(x0), right = std::round(x1), bottom = std::round(y0), top = std::round(y1);
    // A quad spanning 10.4..20.4 becomes 10..20 and a neighbour starting at 20.4 also starts at
    // 20, so no gap opens. One spanning 3.1..3.4 rounds to 3..3, and all its corners get x0,
    // leaving no width to draw.
    for (int k : corner) {
      const bool isLeft = Same(positions[k].x, x0), isBottom = Same(positions[k].y, y0);
      positions[k].x = right > left ? (isLeft ? left : right) : x0;
      positions[k].y = top > bottom ? (isBottom ? bottom : top) : y0;
    }
  }
}

}  // namespace tulvi::engine
