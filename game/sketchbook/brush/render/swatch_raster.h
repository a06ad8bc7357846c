#pragma once
// The brush shaders' own loop for a swatch: a quad of one colour (MeshUtil's layout) whose canvas UVs
// put one region texel under each pixel. Its corners are set up once (no general triangle set-up) and its
// rows are walked in fixed point on the engine's portable SIMD vocabulary (simd.h: SSE2, NEON or plain),
// four pixels at a time: 8.8 channels, 16.16 tip coordinates, the blend equations of the integer rows
// (fixed_blend-inl.h). The tip table's discs split each row into runs: outside the hull nothing is read,
// inside the core the tip is not read (opaque colours are stored as they are), in between the tip's
// bilinear footprint is fetched per pixel. Anything else (other meshes, perspective, a scaled or moved
// tip, a region of another size, other blends) is left to the general loops, which the results match to
// a step of rounding.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include "engine/render/raster/rasterizer.h"
#include "engine/render/raster/simd.h"
#include "engine/render/raster/textured_lanes.h"
#include "engine/render/render_texture.h"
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
  const TipTable* tip = nullptr;       // of "_MainTex" (filtered), read for its alpha
  const Texture* region = nullptr;     // "_RegionTex"; null: no clipping
  const Texture* reference = nullptr;  // "_RecoverTex": the colours, instead of the vertex colour
};

// Two pixels of 8.8 channels a register, blended and filtered as the integer rows do.
namespace fixed = engine::lanes;

struct Corner {
  double x, y;
};

// The pixel position of a mesh vertex under mvp and the viewport; false outside the depth range or with
// perspective.
inline bool ToPixel(const Matrix4x4& mvp, const Vector3& p, const RasterViewport& vp, Corner& out) {
  const Vector4 c = mvp * Vector4(p, 1.0f);
  if (c.w != 1.0f || c.z < -1.0f || c.z > 1.0f) return false;
  out = {vp.x + (c.x * 0.5 + 0.5) * vp.width, vp.y + (c.y * 0.5 + 0.5) * vp.height};
  return std::isfinite(out.x) && std::isfinite(out.y);
}

// ceil and floor without the library call (the baseline targets have no instruction for them); v must
// fit an int.
inline int CeilToInt(double v) {
  const int t = static_cast<int>(v);
  return t + (static_cast<double>(t) < v);
}
inline int FloorToInt(double v) {
  const int t = static_cast<int>(v);
  return t - (static_cast<double>(t) > v);
}

// Whether the mesh is a swatch quad of one colour and one stroke origin (compared bit for bit: anything
// unusual goes to the general loops).
inline bool IsSwatch(const Mesh& mesh) {
  static constexpr uint32_t T[6] = {0, 1, 2, 3, 4, 5};
  static const Vector4 UV0[6] = {{0, 0, 0, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}, {1, 1, 0, 0}, {0, 1, 0, 0}};
  const auto& t = mesh.triangles();
  const auto& uv0 = mesh.uv(0);
  const auto& uv3 = mesh.uv(3);
  const auto& c = mesh.colors();
  const auto& v = mesh.vertices();
  if (v.size() != 6 || t.size() != 6 || uv0.size() != 6 || mesh.uv(1).size() != 6 || (!c.empty() && c.size() != 6) ||
      (!uv3.empty() && uv3.size() != 6))
    return false;
  if (std::memcmp(t.data(), T, sizeof(T)) != 0 || std::memcmp(uv0.data(), UV0, sizeof(UV0)) != 0) return false;
  if (!c.empty() && std::memcmp(&c[1], &c[0], 5 * sizeof(Color)) != 0) return false;
  if (!uv3.empty() && std::memcmp(&uv3[1], &uv3[0], 5 * sizeof(Vector4)) != 0) return false;
  return v[3] == v[2] && v[5] == v[1];
}

// A colour channel (0..1) as 8.8.
inline uint16_t To88(float c) {
  return !(c > 0.0f) ? 0 : c >= 1.0f ? 0xFF00 : static_cast<uint16_t>(c * 65280.0f + 0.5f);
}

// A swatch as the rows see it: tip coordinates t = t0 + dx * x + dy * y at pixel centres (x, y), in texels
// from texel centres plus one for the table's border (inside the quad 0.5 <= t <= size + 0.5); the quad's
// edges; the discs.
struct Geometry {
  double u0, dudx, dudy, v0, dvdx, dvdy;
  // Each row's pixel centres inside the quad lie between the lower and the upper bounds m * y + q.
  double lowerM[2], lowerQ[2], upperM[2], upperQ[2];
  int y0, y1;  // rows, inclusive
  double hull2, core2;  // squared radii; core2 < 0: no core
  bool allCore;
};

// The per-draw constants and the groups of four pixels of one swatch. REFERENCE: the colours are the
// reference art's.
template <EBlendMode B, bool REFERENCE>
struct SwatchRows {
  using V = fixed::V;
  using UIntV = simd::UIntV;
  using MaskV = simd::MaskV;

  const uint32_t* footprints;
  int stride;
  UIntV origin;     // the region texel at the stroke origin
  V colour;         // the vertex colour of two pixels, alpha lanes 0
  V coreSource;     // with the alpha of the tip's opaque core
  UIntV solid;      // what coreSource blends to: stored as it is where stores
  bool stores;
  bool scaled;      // the vertex alpha scales the tip's
  uint16_t alphaScale;
  int32_t du, dv;   // tip coordinates (16.16) per pixel along a row
  UIntV laneDu, laneDv;

  // One row of the target, of the region and of the reference art (null where there is none).
  struct Row {
    Color32* dst;
    const Color32* region;
    const Color32* reference;
    int width;
  };

  // Which of four pixels are painted: the first n (FULL: all four), inside the stroke's region.
  template <bool FULL>
  MaskV KeepOf(const Color32* region, int n) const {
    using namespace simd;
    MaskV keep = FULL ? AllTrue() : (IntV{0, 1, 2, 3} < SplatInt(n));
    if (region) keep &= Load(region) == origin;
    return keep;
  }
  static bool None(MaskV keep) { return simd::AllZero(simd::As<UIntV>(keep)); }

  // Four shaded pixels (sources of two pixels each) blended into dst where keep holds.
  static void Blend(Color32* dst, V s01, V s23, MaskV keep) {
    using namespace simd;
    const UIntV d = Load(dst);
    const UIntV out = NarrowPair(fixed::BlendChannels<B>(s01, WidenLow(d)), fixed::BlendChannels<B>(s23, WidenHigh(d)));
    Store(dst, Select(keep, out, d));
  }

  // Four pixels where the tip is opaque.
  void Opaque(Color32* dst, const Color32* reference, MaskV keep) const {
    using namespace simd;
    if constexpr (REFERENCE) {
      const UIntV texels = Load(reference), alphaBytes = Splat32(0xFF000000u);
      if (B == EBlendMode::Alpha && AllEqual(texels & alphaBytes, alphaBytes))
        return Store(dst, Select(keep, texels, Load(dst)));
      Blend(dst, WidenLow(texels), WidenHigh(texels), keep);
    } else {
      if (stores) return Store(dst, All(keep) ? solid : Select(keep, solid, Load(dst)));
      Blend(dst, coreSource, coreSource, keep);
    }
  }

  // Four pixels at tip coordinates u, v (16.16) whose footprints f are neither all clear nor all opaque.
  void Filtered(Color32* dst, const Color32* reference, UIntV f, UIntV u, UIntV v, MaskV keep) const {
    using namespace simd;
    // Per pixel, in 16-bit lanes: (a00, a01) and (a10, a11), filtered across and then up; the alpha ends
    // in the low half of the pixel's 32-bit lane.
    const UIntV low = Splat32(0xFFFF);
    const V f16 = As<V>(f), left = f16 << 8;
    const UIntV fx = u & low;
    const UIntV t = As<UIntV>(fixed::Lerp(left, f16 & Splat16(0xFF00), As<V>(fx | (fx << 16))));
    UIntV a = As<UIntV>(fixed::Lerp(As<V>(t & low), As<V>(t >> 16), As<V>(v & low)));
    V s01 = colour, s23 = colour;
    if constexpr (REFERENCE) {
      const UIntV texels = Load(reference);
      a = As<UIntV>(MulHi(As<V>(a), fixed::Weight(As<V>((texels >> 24) << 8))));
      const V rgb = ~fixed::AlphaLanesLike(V{});
      s01 = WidenLow(texels) & rgb, s23 = WidenHigh(texels) & rgb;
    } else {
      if (scaled) a = As<UIntV>(MulHi(As<V>(a), Splat16(alphaScale)));
    }
    const UIntV both = a | (a << 16);
    const V alphaLanes = fixed::AlphaLanesLike(V{});
    s01 |= As<V>(__builtin_shufflevector(both, both, 0, 0, 1, 1)) & alphaLanes;
    s23 |= As<V>(__builtin_shufflevector(both, both, 2, 2, 3, 3)) & alphaLanes;
    Blend(dst, s01, s23, keep);
  }

  template <bool FULL>
  void CoreGroup(Color32* dst, const Color32* region, const Color32* reference, int n) const {
    const MaskV keep = KeepOf<FULL>(region, n);
    if (!None(keep)) Opaque(dst, reference, keep);
  }
  template <bool FULL>
  void EdgeGroup(Color32* dst, const Color32* region, const Color32* reference, UIntV u, UIntV v, int n) const {
    using namespace simd;
    const MaskV keep = KeepOf<FULL>(region, n);
    if (None(keep)) return;
    if constexpr (!FULL) {
      // Lanes past the run would read past the table: they read the first pixel's footprint instead.
      const MaskV in = IntV{0, 1, 2, 3} < SplatInt(n);
      u = Select(in, u, Splat32(u[0])), v = Select(in, v, Splat32(v[0]));
    }
    const UIntV i = As<UIntV>(TexelIndices(As<IntV>(u), As<IntV>(v), stride));
    const UIntV f = UIntV{footprints[i[0]], footprints[i[1]], footprints[i[2]], footprints[i[3]]};
    if (AllZero(f)) return;
    if (AllEqual(f, Splat32(0xFFFFFFFFu))) return Opaque(dst, reference, keep);
    Filtered(dst, reference, f, u, v, keep);
  }

  // The last n < 4 pixels of a run at x: in place while the row goes on, else through copies.
  template <class G>
  static void Tail(const Row& r, int x, int n, G&& group) {
    using simd::LANES;
    if (x + LANES <= r.width)
      return group(r.dst + x, r.region ? r.region + x : nullptr, REFERENCE ? r.reference + x : nullptr);
    Color32 dst[LANES] = {}, region[LANES] = {}, reference[LANES] = {};
    for (int j = 0; j < n; ++j) {
      dst[j] = r.dst[x + j];
      if (r.region) region[j] = r.region[x + j];
      if (REFERENCE) reference[j] = r.reference[x + j];
    }
    group(dst, r.region ? region : nullptr, reference);
    for (int j = 0; j < n; ++j) r.dst[x + j] = dst[j];
  }

  // Pixels [x, x + n) of a row inside the core.
  void CoreRun(const Row& r, int x, int n) const {
    const int end = x + n;
    for (; x + simd::LANES <= end; x += simd::LANES)
      CoreGroup<true>(r.dst + x, r.region ? r.region + x : nullptr, REFERENCE ? r.reference + x : nullptr, 4);
    if (x < end)
      Tail(r, x, end - x, [&](Color32* d, const Color32* g, const Color32* f) { CoreGroup<false>(d, g, f, end - x); });
  }
  // Pixels [x, x + n) of a row between the discs; u, v: the tip coordinates of pixel x (16.16).
  void EdgeRun(const Row& r, int x, int n, uint32_t u, uint32_t v) const {
    const int end = x + n;
    UIntV us = simd::Splat32(u) + laneDu, vs = simd::Splat32(v) + laneDv;
    const uint32_t du4 = static_cast<uint32_t>(du) * 4, dv4 = static_cast<uint32_t>(dv) * 4;
    for (; x + simd::LANES <= end; x += simd::LANES, us += du4, vs += dv4)
      EdgeGroup<true>(r.dst + x, r.region ? r.region + x : nullptr, REFERENCE ? r.reference + x : nullptr, us, vs, 4);
    if (x < end)
      Tail(r, x, end - x,
           [&](Color32* d, const Color32* g, const Color32* f) { EdgeGroup<false>(d, g, f, us, vs, end - x); });
  }
};

// v rounded to the nearest integer (halves up); v must fit.
inline int64_t RoundToInt64(double v) {
  const double h = v + 0.5;
  const int64_t t = static_cast<int64_t>(h);
  return t - (static_cast<double>(t) > h);
}

// A row's runs: pixels [x0, c0) and [c1, x1) between the discs, [c0, c1) inside the core (x0 == x1: none),
// and the tip coordinates (16.16) of pixel x0.
struct RowRuns {
  int x0, c0, c1, x1;
  uint32_t u, v;
};

// The runs of rows y0, y0 + 1, ... (n of them). Free of branches, so that the rows' set-ups overlap each
// other instead of each waiting on its square roots.
inline void FindRuns(const Geometry& g, const TipTable& tip, const PixelRect& clip, int32_t du, int32_t dv, int y0,
                     int n, RowRuns* out) {
  const int64_t uEnd = int64_t{tip.w + 2} << 16, vEnd = int64_t{tip.h + 2} << 16;
  const double dd = g.dudx * g.dudx + g.dvdx * g.dvdx, invDD = 1.0 / dd;
  const double left = clip.x0 - 1.0, right = clip.x1 + 1.0;
  // The first pixel whose centre is at least lo, and the first past hi (the rows' ends are clip-bound).
  auto firstAtLeast = [&](double lo) { return CeilToInt(std::clamp(lo - 0.5, left, right)); };
  auto firstAbove = [&](double hi) { return FloorToInt(std::clamp(hi - 0.5, left, right)) + 1; };
  for (int i = 0; i < n; ++i) {
    const double yc = y0 + i + 0.5;
    // The pixel centres inside the quad (its right edge open).
    const double lo = std::max(g.lowerM[0] * yc + g.lowerQ[0], g.lowerM[1] * yc + g.lowerQ[1]);
    const double hi = std::min(g.upperM[0] * yc + g.upperQ[0], g.upperM[1] * yc + g.upperQ[1]);
    // Along the row the tip coordinates are c + d * x (x a pixel centre); a disc cuts the row where
    // |c + d * x - centre| is its radius.
    const double cu = g.u0 + g.dudy * yc - tip.centreX, cv = g.v0 + g.dvdy * yc - tip.centreY;
    const double b = cu * g.dudx + cv * g.dvdx, bb = b * b, cc = cu * cu + cv * cv;
    const double hullRoot = bb - dd * (cc - g.hull2), coreRoot = bb - dd * (cc - g.core2);
    const double hs = std::sqrt(std::max(hullRoot, 0.0)), cs = std::sqrt(std::max(coreRoot, 0.0));
    const int x0 = std::max({clip.x0, firstAtLeast(lo), firstAtLeast((-b - hs) * invDD)});
    int x1 = std::min({clip.x1, CeilToInt(std::clamp(hi - 0.5, left, right)), firstAbove((-b + hs) * invDD)});
    x1 = hullRoot < 0 ? x0 : std::max(x0, x1);
    int c0 = std::clamp(firstAtLeast((-b - cs) * invDD), x0, x1), c1 = std::clamp(firstAbove((-b + cs) * invDD), c0, x1);
    if (!(g.core2 > 0 && coreRoot > 0)) c0 = c1 = x1;
    if (g.allCore) c0 = x0, c1 = x1;
    // The tip coordinates of the first and last pixels: inside the quad they read inside the table, and
    // the ends show it for the whole row.
    const double xc = x0 + 0.5;
    const int64_t ua = RoundToInt64((g.u0 + g.dudx * xc + g.dudy * yc) * 65536);
    const int64_t va = RoundToInt64((g.v0 + g.dvdx * xc + g.dvdy * yc) * 65536);
    const int64_t ub = ua + int64_t{x1 - 1 - x0} * du, vb = va + int64_t{x1 - 1 - x0} * dv;
    const bool inside = static_cast<uint64_t>(ua) < static_cast<uint64_t>(uEnd) &&
                        static_cast<uint64_t>(ub) < static_cast<uint64_t>(uEnd) &&
                        static_cast<uint64_t>(va) < static_cast<uint64_t>(vEnd) &&
                        static_cast<uint64_t>(vb) < static_cast<uint64_t>(vEnd);
    out[i] = {x0, c0, c1, inside ? x1 : x0, static_cast<uint32_t>(ua), static_cast<uint32_t>(va)};
  }
}

template <EBlendMode B, bool REFERENCE>
[[gnu::flatten]] void DrawRows(const SwatchRows<B, REFERENCE>& rows, const Geometry& g,
                               const TipTable& tip, const SwatchSource& src, RenderTexture& target,
                               const PixelRect& clip) {
  constexpr int CHUNK = 32;
  RowRuns runs[CHUNK];
  for (int first = g.y0; first <= g.y1; first += CHUNK) {
    const int n = std::min(CHUNK, g.y1 + 1 - first);
    FindRuns(g, tip, clip, rows.du, rows.dv, first, n, runs);
    for (int i = 0; i < n; ++i) {
      const RowRuns& run = runs[i];
      if (run.x0 >= run.x1) continue;
      const int y = first + i;
      const typename SwatchRows<B, REFERENCE>::Row r{
          target.row(y), src.region ? src.region->row(y) : nullptr, REFERENCE ? src.reference->row(y) : nullptr,
          target.width()};
      // The runs' tip coordinates from the row's first pixel on (they stay in range: see FindRuns).
      auto at = [&](int x, uint32_t start, int32_t step) {
        return start + static_cast<uint32_t>(x - run.x0) * static_cast<uint32_t>(step);
      };
      if (run.c0 > run.x0) rows.EdgeRun(r, run.x0, run.c0 - run.x0, run.u, run.v);
      if (run.c1 > run.c0) rows.CoreRun(r, run.c0, run.c1 - run.c0);
      if (run.x1 > run.c1)
        rows.EdgeRun(r, run.c1, run.x1 - run.c1, at(run.c1, run.u, rows.du), at(run.c1, run.v, rows.dv));
    }
  }
}

// Draws the swatch of item into the batch's target; false when it is no swatch this loop can draw.
template <EBlendMode B>
bool DrawSwatch(const SwatchSource& src, const DrawItem& item, const DrawBatch& batch) {
  using namespace simd;
  using fixed::V;
  static_assert(B == EBlendMode::Alpha || B == EBlendMode::Erase);
  const Mesh& mesh = *item.mesh;
  RenderTexture& target = *batch.target;
  const int W = target.width(), H = target.height();
  if (!src.tip || !Enabled().load(std::memory_order_relaxed) || !IsSwatch(mesh)) return false;
  for (const Texture* t : {src.region, src.reference})
    if (t && (t->width() != W || t->height() != H || !t->HasPixels())) return false;

  // Corners in order around the quad: uv (0,0), (1,0), (1,1), (0,1); a parallelogram, whose tip
  // coordinates are affine in the pixel position.
  const auto& v = mesh.vertices();
  Corner p[4];
  const int index[4] = {0, 2, 4, 1};
  for (int k = 0; k < 4; ++k)
    if (!ToPixel(item.mvp, v[index[k]], batch.viewport, p[k])) return false;
  if (std::abs(p[0].x + p[2].x - p[1].x - p[3].x) > 1e-3 || std::abs(p[0].y + p[2].y - p[1].y - p[3].y) > 1e-3)
    return false;
  // The canvas UVs must put region texel (x, y) under pixel (x, y).
  if (src.region || src.reference) {
    const auto& uv1 = mesh.uv(1);
    for (int k = 0; k < 4; ++k)
      if (std::abs(uv1[index[k]].x * W - p[k].x) > 0.01 || std::abs(uv1[index[k]].y * H - p[k].y) > 0.01)
        return false;
  }

  const TipTable& tip = *src.tip;
  const double e1x = p[1].x - p[0].x, e1y = p[1].y - p[0].y, e2x = p[3].x - p[0].x, e2y = p[3].y - p[0].y;
  const double det = e1x * e2y - e1y * e2x;
  if (!(std::abs(det) >= 1e-6) || tip.hullRadius < 0) return true;  // no area, or a clear tip: nothing to draw
  Geometry g;
  // From texel centres (-0.5), plus one for the table's border.
  const double tw = tip.w, th = tip.h, shift = 0.5;
  g.dudx = e2y / det * tw, g.dudy = -e2x / det * tw, g.dvdx = -e1y / det * th, g.dvdy = e1x / det * th;
  g.u0 = (-p[0].x * e2y + p[0].y * e2x) / det * tw + shift;
  g.v0 = (e1x * -p[0].y + e1y * p[0].x) / det * th + shift;
  // Steps of four lanes must fit 16.16.
  constexpr double MAX_STEP = 4096;
  for (double d : {g.dudx, g.dudy, g.dvdx, g.dvdy})
    if (!(std::abs(d) <= MAX_STEP)) return false;
  if (!std::isfinite(g.u0) || !std::isfinite(g.v0)) return false;

  // Each edge bounds the pixel centres of a row from below or above (level edges: the rows' own bounds).
  const PixelRect& clip = batch.viewport.scissor;
  int lowers = 0, uppers = 0;
  for (int k = 0; k < 4; ++k) {
    const Corner &a = p[k], &b = p[(k + 1) & 3];
    if (a.y == b.y) continue;
    const double m = (b.x - a.x) / (b.y - a.y), q = a.x - m * a.y;
    if ((a.y > b.y) == (det > 0)) {
      g.lowerM[lowers] = m, g.lowerQ[lowers++] = q;
    } else {
      g.upperM[uppers] = m, g.upperQ[uppers++] = q;
    }
  }
  for (; lowers < 2; ++lowers) g.lowerM[lowers] = 0, g.lowerQ[lowers] = clip.x0 - 1.0;
  for (; uppers < 2; ++uppers) g.upperM[uppers] = 0, g.upperQ[uppers] = clip.x1 + 1.0;
  double minY = p[0].y, maxY = p[0].y;
  for (const Corner& c : p) minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
  g.y0 = std::max(clip.y0, CeilToInt(std::clamp(minY - 0.5, -1.0, H + 1.0)));
  g.y1 = std::min(clip.y1 - 1, CeilToInt(std::clamp(maxY - 0.5, -1.0, H + 1.0)) - 1);
  // The discs, widened (hull) and narrowed (core) by more than the fixed-point steps drift over a row.
  constexpr double SLACK = 1.0 / 16;
  g.hull2 = (tip.hullRadius + SLACK) * (tip.hullRadius + SLACK);
  const double core = tip.coreRadius - SLACK;
  g.core2 = core > 0 ? core * core : -1;
  g.allCore = tip.allOpaque;

  // The colour in 8.8 (the reference art brings its own colours and alpha instead).
  const Color vertex = mesh.colors().empty() ? Color::White() : mesh.colors()[0];
  const uint16_t cr = To88(vertex.r), cg = To88(vertex.g), cb = To88(vertex.b), ca = To88(vertex.a);
  const bool scaled = !src.reference && ca < 0xFF00;
  const uint16_t alphaScale = static_cast<uint16_t>(ca + (ca >> 8));
  const V colour = V{cr, cg, cb, 0, cr, cg, cb, 0};
  const uint16_t coreAlpha = scaled ? MulHi(Splat16(0xFF00), Splat16(alphaScale))[0] : 0xFF00;
  const V coreSource = colour | (Splat16(coreAlpha) & fixed::AlphaLanesLike(V{}));
  const UIntV solid = NarrowPair(fixed::BlendChannels<B>(coreSource, V{}), fixed::BlendChannels<B>(coreSource, V{}));
  UIntV origin{};
  if (src.region) {
    const Vector4 o = mesh.uv(3).empty() ? Vector4(0.0f) : mesh.uv(3)[0];
    // max(lo, min(v, hi)) also takes NaN to lo.
    const int ox = std::clamp(FloorToInt(std::max(-1.0f, std::min(o.x * W, W + 1.0f))), 0, W - 1);
    const int oy = std::clamp(FloorToInt(std::max(-1.0f, std::min(o.y * H, H + 1.0f))), 0, H - 1);
    origin = SplatBits(src.region->row(oy)[ox]);
  }
  auto draw = [&](auto rows) {
    rows.footprints = tip.footprints.data(), rows.stride = tip.Stride(), rows.origin = origin;
    rows.colour = colour, rows.coreSource = coreSource, rows.solid = solid;
    rows.stores = B == EBlendMode::Alpha && !scaled, rows.scaled = scaled, rows.alphaScale = alphaScale;
    rows.du = static_cast<int32_t>(RoundToInt64(g.dudx * 65536)), rows.dv = static_cast<int32_t>(RoundToInt64(g.dvdx * 65536));
    rows.laneDu = UIntV{0, 1, 2, 3} * static_cast<uint32_t>(rows.du);
    rows.laneDv = UIntV{0, 1, 2, 3} * static_cast<uint32_t>(rows.dv);
    DrawRows(rows, g, tip, src, target, clip);
  };
  src.reference ? draw(SwatchRows<B, true>{}) : draw(SwatchRows<B, false>{});
  return true;
}

}  // namespace tulvi::game::sketchbook::swatch_raster
