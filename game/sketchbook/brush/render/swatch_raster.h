#pragma once
// The brush shaders' own loop for a swatch: a quad of one colour (MeshUtil's layout) whose canvas UVs
// put one region texel under each pixel. Its corners are set up once (no general triangle set-up), its
// rows are walked four pixels at a time on the portable SIMD types (simd.h: SSE2 and NEON), and groups
// where the tip is fully opaque store the colour without blending. Anything else (other meshes,
// perspective, a scaled or moved tip, a region of another size, other blends) is left to the general
// loops, which the results match to a step of rounding.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include "engine/render/raster/blend.h"
#include "engine/render/raster/rasterizer.h"
#include "engine/render/render_texture.h"
#include "engine/render/raster/simd.h"
#include "game/sketchbook/brush/render/tip_table.h"

namespace tulvi::game::sketchbook::swatch_raster {

using namespace engine;

// Whether brush programs use this loop (on by default). Tests compare it with the general loops.
inline std::atomic<bool>& Enabled() {
  static std::atomic<bool> enabled{true};
  return enabled;
}

// What a brush program gives the loop: the textures as they lie in memory.
struct SwatchSource {
  const TipTable* tip = nullptr;       // of "_MainTex", read for its alpha
  bool tipBilinear = true;
  const Texture* region = nullptr;     // "_RegionTex"; null: no clipping
  const Texture* reference = nullptr;  // "_RecoverTex": the colours, instead of the vertex colour
};

struct Corner {
  float x, y;
};

// The pixel position of a mesh vertex under mvp and the viewport; false outside the depth range or with
// perspective.
inline bool ToPixel(const Matrix4x4& mvp, const Vector3& p, const RasterViewport& vp, Corner& out) {
  const Vector4 c = mvp * Vector4(p, 1.0f);
  if (c.w != 1.0f || c.z < -1.0f || c.z > 1.0f) return false;
  out = {vp.x + (c.x * 0.5f + 0.5f) * vp.width, vp.y + (c.y * 0.5f + 0.5f) * vp.height};
  return true;
}

// ceil without the library call (the baseline targets have no instruction for it); v must fit an int.
inline int CeilToInt(float v) {
  const int t = static_cast<int>(v);
  return t + (static_cast<float>(t) < v);
}

// Whether the mesh is a swatch quad of one colour and one stroke origin.
inline bool IsSwatch(const Mesh& mesh) {
  static constexpr float U[6] = {0, 0, 1, 1, 1, 0}, V[6] = {0, 1, 0, 0, 1, 1};
  const auto& t = mesh.triangles();
  const auto& uv0 = mesh.uv(0);
  const auto& uv1 = mesh.uv(1);
  const auto& uv3 = mesh.uv(3);
  const auto& c = mesh.colors();
  const auto& v = mesh.vertices();
  if (v.size() != 6 || t.size() != 6 || uv0.size() != 6 || uv1.size() != 6 || (!c.empty() && c.size() != 6))
    return false;
  for (uint32_t i = 0; i < 6; ++i) {
    if (t[i] != i || uv0[i].x != U[i] || uv0[i].y != V[i]) return false;
    if (!c.empty() && !(c[i] == c[0])) return false;
    if (!uv3.empty() && uv3[i] != uv3[0]) return false;
  }
  return v[3] == v[2] && v[5] == v[1];
}

// Four pixels: blends colour c (lanes) with alpha a (0..1) into dst where keep holds.
template <EBlendMode B>
inline simd::UIntV BlendGroup(simd::UIntV old, const simd::ColorV& c, simd::FloatV a, simd::MaskV keep) {
  using namespace simd;
  const ColorV d = Unpack(old);
  ColorV out;
  if constexpr (B == EBlendMode::Erase) {
    out = {d.r, d.g, d.b, d.a * (Splat(1.0f) - a)};
  } else {
    const FloatV ia = Splat(1.0f) - a;
    out = {c.r * a + d.r * ia, c.g * a + d.g * ia, c.b * a + d.b * ia, a + d.a * ia};
  }
  return Select(keep, Pack(out), old);
}

// Draws the swatch of item into the batch's target; false when it is no swatch this loop can draw.
template <EBlendMode B>
[[gnu::flatten]] bool DrawSwatch(const SwatchSource& src, const DrawItem& item, const DrawBatch& batch) {
  using namespace simd;
  static_assert(B == EBlendMode::Alpha || B == EBlendMode::Erase);
  const Mesh& mesh = *item.mesh;
  RenderTexture& target = *batch.target;
  const int W = target.width(), H = target.height();
  if (!src.tip || !Enabled().load(std::memory_order_relaxed) || !IsSwatch(mesh)) return false;
  if (src.region && (src.region->width() != W || src.region->height() != H || !src.region->HasPixels()))
    return false;
  if (src.reference &&
      (src.reference->width() != W || src.reference->height() != H || !src.reference->HasPixels()))
    return false;

  // Corners in order around the quad: uv (0,0), (1,0), (1,1), (0,1).
  const auto& v = mesh.vertices();
  Corner p[4];
  const int index[4] = {0, 2, 4, 1};
  for (int k = 0; k < 4; ++k)
    if (!ToPixel(item.mvp, v[index[k]], batch.viewport, p[k])) return false;
  // The canvas UVs must put region texel (x, y) under pixel (x, y).
  if (src.region || src.reference) {
    const auto& uv1 = mesh.uv(1);
    for (int k = 0; k < 4; ++k)
      if (std::abs(uv1[index[k]].x * W - p[k].x) > 0.01f || std::abs(uv1[index[k]].y * H - p[k].y) > 0.01f)
        return false;
  }

  const float e1x = p[1].x - p[0].x, e1y = p[1].y - p[0].y, e2x = p[3].x - p[0].x, e2y = p[3].y - p[0].y;
  const float det = e1x * e2y - e1y * e2x;
  if (std::abs(det) < 1e-6f) return true;  // no area: nothing to draw
  // Tip texel coordinates (bilinear: from texel centres) as planes over the pixels.
  const TipTable& tip = *src.tip;
  const int tw = tip.w, th = tip.h;
  const float half = src.tipBilinear ? 0.5f : 0.0f;
  const float dudx = e2y / det * tw, dudy = -e2x / det * tw, dvdx = -e1y / det * th, dvdy = e1x / det * th;
  const float u00 = (-p[0].x * e2y + p[0].y * e2x) / det * tw - half;
  const float v00 = (e1x * -p[0].y + e1y * p[0].x) / det * th - half;

  const Color vertex = mesh.colors().empty() ? Color::White() : mesh.colors()[0];
  const ColorV colour = ColorV::Splat(vertex);
  const UIntV solid = SplatBits(Color32::From({vertex.r, vertex.g, vertex.b, 1.0f}));
  const bool opaqueColour = vertex.a >= 1.0f;
  UIntV origin{};
  if (src.region) {
    const Vector4 o = mesh.uv(3).empty() ? Vector4(0.0f) : mesh.uv(3)[0];
    const int ox = std::clamp(static_cast<int>(std::floor(o.x * W)), 0, W - 1);
    const int oy = std::clamp(static_cast<int>(std::floor(o.y * H)), 0, H - 1);
    origin = SplatBits(src.region->row(oy)[ox]);
  }
  const FloatV zero = Splat(0.0f), minus1 = Splat(-1.0f), stride = Splat(static_cast<float>(tip.Stride()));
  const FloatV lastX = Splat(static_cast<float>(tw - 1)), lastY = Splat(static_cast<float>(th - 1));
  // The reference art brings its own alpha (the vertex colour is not used then).
  const FloatV tipScale = Splat(src.reference ? 1.0f : vertex.a);
  const FloatV* footprints = tip.footprints.data();
  const uint8_t* kinds = tip.kinds.data();

  // The tip's alpha at four pixels (0..1, times the vertex alpha); clear: all four are 0.
  auto tipAlpha = [&](FloatV tx, FloatV ty, bool& clear) {
    clear = false;
    if (!src.tipBilinear) {
      const FloatV x = Clamp(Floor(tx), zero, lastX) + 1.0f, y = Clamp(Floor(ty), zero, lastY) + 1.0f;
      const IntV i = ToIntTruncate(y * stride + x);
      return FloatV{footprints[i[0]][0], footprints[i[1]][0], footprints[i[2]][0], footprints[i[3]][0]} * tipScale;
    }
    // Beyond the edges the footprint reads the border (equal to the edge texels): any fraction does.
    const FloatV x0 = Clamp(Floor(tx), minus1, lastX), y0 = Clamp(Floor(ty), minus1, lastY);
    const IntV i = ToIntTruncate((y0 + 1.0f) * stride + (x0 + 1.0f));
    const uint8_t kind = kinds[i[0]] & kinds[i[1]] & kinds[i[2]] & kinds[i[3]];
    if (kind & TipTable::OPAQUE) return tipScale;
    clear = kind & TipTable::CLEAR;
    if (clear) return zero;
    // One load per pixel, then turned from a footprint per lane into a corner per vector.
    const FloatV f0 = footprints[i[0]], f1 = footprints[i[1]], f2 = footprints[i[2]], f3 = footprints[i[3]];
    const FloatV t0 = __builtin_shufflevector(f0, f1, 0, 4, 1, 5), t1 = __builtin_shufflevector(f2, f3, 0, 4, 1, 5);
    const FloatV t2 = __builtin_shufflevector(f0, f1, 2, 6, 3, 7), t3 = __builtin_shufflevector(f2, f3, 2, 6, 3, 7);
    const FloatV a00 = __builtin_shufflevector(t0, t1, 0, 1, 4, 5), a10 = __builtin_shufflevector(t0, t1, 2, 3, 6, 7);
    const FloatV a01 = __builtin_shufflevector(t2, t3, 0, 1, 4, 5), a11 = __builtin_shufflevector(t2, t3, 2, 3, 6, 7);
    const FloatV fx = Clamp(tx - x0, zero, Splat(1.0f)), fy = Clamp(ty - y0, zero, Splat(1.0f));
    return Lerp(Lerp(a00, a10, fx), Lerp(a01, a11, fx), fy) * tipScale;
  };

  // One group of four pixels at dst (lanes past n keep their texels).
  auto group = [&](Color32* dst, const Color32* region, const Color32* reference, FloatV tx, FloatV ty, int n) {
    MaskV keep = n == LANES ? AllTrue() : (IntV{0, 1, 2, 3} < SplatInt(n));
    if (region) keep &= Load(region) == origin;
    if (!Any(keep)) return;
    bool clear;
    FloatV a = tipAlpha(tx, ty, clear);
    if (clear) return;
    ColorV c = colour;
    UIntV fill = solid;
    if (reference) {
      const UIntV texels = Load(reference);
      c = Unpack(texels);
      a = a * c.a;
      fill = texels;
    }
    keep &= a > 0.0f;
    if (!Any(keep)) return;
    if (B == EBlendMode::Alpha && All(keep) && All(a >= 1.0f) && (opaqueColour || reference)) {
      Store(dst, fill);
      return;
    }
    Store(dst, BlendGroup<B>(Load(dst), c, a, keep));
  };

  const PixelRect& clip = batch.viewport.scissor;
  float minY = p[0].y, maxYp = p[0].y;
  for (const Corner& c : p) minY = std::min(minY, c.y), maxYp = std::max(maxYp, c.y);
  // The quad's rows lie on the target (the viewport put them there), so its coordinates fit an int.
  const int y0 = std::max(clip.y0, CeilToInt(std::max(minY - 0.5f, -1.0f)));
  const int y1 = std::min(clip.y1 - 1, CeilToInt(std::min(maxYp - 0.5f, static_cast<float>(H) + 1.0f)) - 1);
  // Each edge's x at a row, as a start and a step.
  float slope[4];
  for (int k = 0; k < 4; ++k) {
    const Corner &a = p[k], &b = p[(k + 1) & 3];
    slope[k] = a.y != b.y ? (b.x - a.x) / (b.y - a.y) : 0.0f;
  }
  for (int y = y0; y <= y1; ++y) {
    // The span of pixel centres inside the quad on this row: between its two edge crossings.
    const float yc = static_cast<float>(y) + 0.5f;
    float xl = 1e30f, xr = -1e30f;
    for (int k = 0; k < 4; ++k) {
      const Corner &a = p[k], &b = p[(k + 1) & 3];
      if ((a.y <= yc && yc < b.y) || (b.y <= yc && yc < a.y)) {
        const float x = a.x + (yc - a.y) * slope[k];
        xl = std::min(xl, x), xr = std::max(xr, x);
      }
    }
    const float left = static_cast<float>(clip.x0), right = static_cast<float>(clip.x1);
    const int x0 = std::max(clip.x0, CeilToInt(std::clamp(xl - 0.5f, left - 1.0f, right + 1.0f)));
    const int x1 = std::min(clip.x1, CeilToInt(std::clamp(xr - 0.5f, left - 1.0f, right + 1.0f)));  // exclusive
    if (x0 >= x1) continue;
    Color32* row = target.row(y);
    const Color32* regionRow = src.region ? src.region->row(y) : nullptr;
    const Color32* referenceRow = src.reference ? src.reference->row(y) : nullptr;
    const float cx = static_cast<float>(x0) + 0.5f;
    const float tx0 = u00 + dudx * cx + dudy * yc, ty0 = v00 + dvdx * cx + dvdy * yc;
    int x = x0;
    while (x < x1) {
      const int left = x1 - x;
      const float tx = tx0 + dudx * static_cast<float>(x - x0), ty = ty0 + dvdx * static_cast<float>(x - x0);
      const FloatV gx = Splat(tx) + LaneOffsets() * dudx, gy = Splat(ty) + LaneOffsets() * dvdx;
      if (left >= LANES) {
        group(row + x, regionRow ? regionRow + x : nullptr, referenceRow ? referenceRow + x : nullptr, gx, gy, LANES);
        x += LANES;
        continue;
      }
      // The last few pixels through copies, so that nothing past the row is read or written.
      Color32 dst[LANES] = {}, region[LANES] = {}, reference[LANES] = {};
      for (int k = 0; k < left; ++k) {
        dst[k] = row[x + k];
        if (regionRow) region[k] = regionRow[x + k];
        if (referenceRow) reference[k] = referenceRow[x + k];
      }
      group(dst, regionRow ? region : nullptr, referenceRow ? reference : nullptr, gx, gy, left);
      for (int k = 0; k < left; ++k) row[x + k] = dst[k];
      x += left;
    }
  }
  return true;
}

}  // namespace tulvi::game::sketchbook::swatch_raster
