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

#include "engine/render/blend_mode.h"
#include "engine/render/raster/rasterizer.h"
#include "engine/render/raster/simd.h"
#include "engine/render/render_texture.h"
#include "game/sketchbook/brush/render/region_tiles.h"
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
  RegionTiles* regionTiles = nullptr;  // of region, where it has them
};

// Two pixels of 8.8 channels a register, blended and filtered as the integer rows do (their equations,
// with this file's own lane operations).
namespace fixed {
using V = simd::U16x8;
using simd::AddSat;
using simd::AlphaOf;
using simd::MulHi;
inline V AlphaLanesLike(V) {
  return V{0, 0, 0, 0xFFFF, 0, 0, 0, 0xFFFF};
}
inline V OnesLike(V) {
  return ~V{};
}
#define TULVI_LANES_TARGET
#include "engine/render/raster/fixed_blend-inl.h"
}  // namespace fixed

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

// Whether N bytes at a and b are the same, compared eight at a time in line.
template <size_t N>
inline bool SameBytes(const void* a, const void* b) {
  static_assert(N % 8 == 0);
  uint64_t diff = 0;
  for (size_t i = 0; i < N; i += 8) {
    uint64_t x, y;
    std::memcpy(&x, static_cast<const char*>(a) + i, 8);
    std::memcpy(&y, static_cast<const char*>(b) + i, 8);
    diff |= x ^ y;
  }
  return diff == 0;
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
  if (!SameBytes<sizeof(T)>(t.data(), T) || !SameBytes<sizeof(UV0)>(uv0.data(), UV0)) return false;
  if (!c.empty() && !SameBytes<5 * sizeof(Color)>(&c[1], &c[0])) return false;
  if (!uv3.empty() && !SameBytes<5 * sizeof(Vector4)>(&uv3[1], &uv3[0])) return false;
  return v[3] == v[2] && v[5] == v[1];
}

// A colour channel (0..1) as 8.8.
inline uint16_t To88(float c) {
  return !(c > 0.0f) ? 0 : c >= 1.0f ? 0xFF00 : static_cast<uint16_t>(c * 65280.0f + 0.5f);
}

// A swatch as the rows see it. Tip coordinates in texels from texel centres plus one for the table's
// border (inside the quad 0.5 <= t <= size + 0.5), in 32.32 at the centre of pixel (x, y): base + stepX * x
// + stepY * y. The rows' bounds (the quad's edges, the clip rectangle, the discs) are worked out four rows
// at a time in floats, around the pixel (cx, cy) next to the discs' centre, as pixel centres less a half
// from column cx: a bound's first pixel is its ceiling.
struct Geometry {
  int64_t uBase, uStepX, uStepY, vBase, vStepX, vStepY;
  int cx, cy;
  int y0, y1;   // rows, inclusive
  float rowY;   // row cy's centre less the discs' centre
  // A disc cuts a row at mid - slope * Y +- sqrt(radius - spread * Y^2), Y the row's centre less the discs'
  // centre; the radii are squared and in pixels (the core's is hugely negative without one, huge for a tip
  // all opaque).
  float mid, slope, spread, hull, core;
  // The quad's edges bound a row's pixel centres from below and above, m * Y + q.
  float lowerM[2], lowerQ[2], upperM[2], upperQ[2];
  float left, right;  // the clip rectangle's columns
};

// The per-draw constants and the groups of four pixels of one swatch. REFERENCE: the colours are the
// reference art's; REGION: each pixel is tested against the stroke's region.
template <EBlendMode B, bool REFERENCE, bool REGION>
struct SwatchRows {
  using V = fixed::V;
  using UIntV = simd::UIntV;
  using MaskV = simd::MaskV;
  static constexpr int LANES = simd::LANES;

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

  static bool None(MaskV keep) { return simd::AllZero(simd::As<UIntV>(keep)); }
  // out stored over old where keep holds (MASKED; else everywhere).
  template <bool MASKED>
  static void Put(Color32* dst, UIntV out, UIntV old, MaskV keep) {
    simd::Store(dst, MASKED ? simd::Select(keep, out, old) : out);
  }

  // Four shaded pixels (sources of two pixels each) blended into dst.
  template <bool MASKED>
  static void Blend(Color32* dst, V s01, V s23, MaskV keep) {
    using namespace simd;
    const UIntV d = Load(dst);
    Put<MASKED>(dst, NarrowPair(fixed::BlendChannels<B>(s01, WidenLow(d)), fixed::BlendChannels<B>(s23, WidenHigh(d))),
                d, keep);
  }

  // Four pixels where the tip is opaque.
  template <bool MASKED>
  void Opaque(Color32* dst, const Color32* reference, MaskV keep) const {
    using namespace simd;
    if constexpr (REFERENCE) {
      const UIntV texels = Load(reference), alphaBytes = Splat32(0xFF000000u);
      if (B == EBlendMode::Alpha && AllEqual(texels & alphaBytes, alphaBytes))
        return Put<MASKED>(dst, texels, MASKED ? Load(dst) : texels, keep);
      Blend<MASKED>(dst, WidenLow(texels), WidenHigh(texels), keep);
    } else {
      if (stores) return Put<MASKED>(dst, solid, MASKED ? Load(dst) : solid, keep);
      Blend<MASKED>(dst, coreSource, coreSource, keep);
    }
  }

  // Four pixels at tip coordinates u, v (16.16) whose footprints f are neither all clear nor all opaque.
  template <bool MASKED>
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
    Blend<MASKED>(dst, s01, s23, keep);
  }

  // Four pixels inside the core.
  void Core(Color32* dst, const Color32* region, const Color32* reference) const {
    MaskV keep{};
    if constexpr (REGION) {
      keep = simd::Load(region) == origin;
      if (None(keep)) return;
    }
    Opaque<REGION>(dst, reference, keep);
  }
  // The first n of four pixels inside a stored core.
  void CorePart(Color32* dst, const Color32* region, int n) const {
    using namespace simd;
    MaskV keep = IntV{0, 1, 2, 3} < SplatInt(n);
    if constexpr (REGION) keep &= Load(region) == origin;
    Put<true>(dst, solid, Load(dst), keep);
  }
  // The first n of four pixels (FULL: all four) at tip coordinates u, v, between the discs.
  template <bool FULL>
  void Edge(Color32* dst, const Color32* region, const Color32* reference, UIntV u, UIntV v, int n) const {
    using namespace simd;
    constexpr bool MASKED = REGION || !FULL;
    MaskV keep{};
    if constexpr (MASKED) {
      keep = FULL ? AllTrue() : (IntV{0, 1, 2, 3} < SplatInt(n));
      if constexpr (REGION) keep &= Load(region) == origin;
      if (None(keep)) return;
    }
    if constexpr (!FULL) {
      // Lanes past the run would read past the table: they read the first pixel's footprint instead.
      const MaskV in = IntV{0, 1, 2, 3} < SplatInt(n);
      u = Select(in, u, Splat32(u[0])), v = Select(in, v, Splat32(v[0]));
    }
    const UIntV i = As<UIntV>(TexelIndices(As<IntV>(u), As<IntV>(v), stride));
    const UIntV f = UIntV{footprints[i[0]], footprints[i[1]], footprints[i[2]], footprints[i[3]]};
    if (AllZero(f)) return;
    if (AllEqual(f, Splat32(0xFFFFFFFFu))) return Opaque<MASKED>(dst, reference, keep);
    Filtered<MASKED>(dst, reference, f, u, v, keep);
  }

  // The last n < 4 pixels of a row at x: in place while the target row goes on, else through copies.
  template <class G>
  static void Tail(const Row& r, int x, int n, G&& group) {
    if (x + LANES <= r.width)
      return group(r.dst + x, REGION ? r.region + x : nullptr, REFERENCE ? r.reference + x : nullptr);
    Color32 dst[LANES] = {}, region[LANES] = {}, reference[LANES] = {};
    for (int j = 0; j < n; ++j) {
      dst[j] = r.dst[x + j];
      if (REGION) region[j] = r.region[x + j];
      if (REFERENCE) reference[j] = r.reference[x + j];
    }
    group(dst, region, reference);
    for (int j = 0; j < n; ++j) r.dst[x + j] = dst[j];
  }

  // Pixels [x0, x1) of a row, [c0, c1) of them inside the core; u, v: the tip coordinates of pixel x0.
  // Groups of four from x0 on: those wholly inside the core are stored, the others filtered.
  void DrawRow(const Row& r, int x0, int c0, int c1, int x1, uint32_t u0, uint32_t v0) const {
    const uint32_t du4 = static_cast<uint32_t>(du) * LANES, dv4 = static_cast<uint32_t>(dv) * LANES;
    auto region = [&](int x) { return REGION ? r.region + x : nullptr; };
    auto reference = [&](int x) { return REFERENCE ? r.reference + x : nullptr; };
    UIntV u = simd::Splat32(u0) + laneDu, v = simd::Splat32(v0) + laneDv;
    auto edges = [&](int from, int to) {
      for (int x = from; x < to; x += LANES, u += du4, v += dv4) Edge<true>(r.dst + x, region(x), reference(x), u, v, LANES);
    };
    if (!REFERENCE && stores && c0 < c1) {
      // A stored core may be stored again (a filtered group over it stores it too): whole groups from x0
      // and whole groups ending at x1, the core between them.
      const int xl = x0 + (c0 - x0 + LANES - 1) / LANES * LANES, xr = x1 - (x1 - c1 + LANES - 1) / LANES * LANES;
      if (xl <= xr) {
        edges(x0, xl);
        int x = xl;
        for (; x + LANES <= xr; x += LANES) Core(r.dst + x, region(x), nullptr);
        if (x < xr) {
          if (xr - xl >= LANES) {
            Core(r.dst + xr - LANES, region(xr - LANES), nullptr);
          } else {
            const int n = xr - x;
            Tail(r, x, n, [&](Color32* d, const Color32* g, const Color32*) { CorePart(d, g, n); });
          }
        }
        const uint32_t k = static_cast<uint32_t>(xr - x0);
        u = simd::Splat32(u0 + k * static_cast<uint32_t>(du)) + laneDu;
        v = simd::Splat32(v0 + k * static_cast<uint32_t>(dv)) + laneDv;
        edges(xr, x1);
        return;
      }
    }
    int x = x0;
    for (; x < c0 && x + LANES <= x1; x += LANES, u += du4, v += dv4)
      Edge<true>(r.dst + x, region(x), reference(x), u, v, LANES);
    if (x + LANES <= c1) {
      for (; x + LANES <= c1; x += LANES) Core(r.dst + x, region(x), reference(x));
      // Where the core is stored (storing twice changes nothing), its last pixels by a group overlapping
      // the one before: the filtered groups start where the core ends.
      if (!REFERENCE && stores && x < c1) Core(r.dst + c1 - LANES, region(c1 - LANES), nullptr), x = c1;
      const uint32_t k = static_cast<uint32_t>(x - x0);
      u = simd::Splat32(u0 + k * static_cast<uint32_t>(du)) + laneDu;
      v = simd::Splat32(v0 + k * static_cast<uint32_t>(dv)) + laneDv;
    }
    for (; x + LANES <= x1; x += LANES, u += du4, v += dv4)
      Edge<true>(r.dst + x, region(x), reference(x), u, v, LANES);
    if (x < x1) {
      const int n = x1 - x;
      Tail(r, x, n, [&](Color32* d, const Color32* g, const Color32* f) { Edge<false>(d, g, f, u, v, n); });
    }
  }
};

// v rounded to the nearest integer (halves up); v must fit.
inline int64_t RoundToInt64(double v) {
  const double h = v + 0.5;
  const int64_t t = static_cast<int64_t>(h);
  return t - (static_cast<double>(t) > h);
}

// A row's pixels [x0, x1), [c0, c1) of them inside the core (x0 == x1: none), and the tip coordinates
// (16.16) of pixel x0.
struct RowRuns {
  int x0, c0, c1, x1;
  uint32_t u, v;
};

// The runs of rows y0, y0 + 1, ... (n of them, out room for a multiple of four). The pixels lie inside the
// quad, whose tip coordinates lie inside the table (with the drift of a row's fixed-point steps, far less
// than a texel).
inline void FindRuns(const Geometry& g, int y0, int n, RowRuns* out) {
  using namespace simd;
  const FloatV zero = Splat(0.0f), left = Splat(g.left), right = Splat(g.right);
  for (int i = 0; i < n; i += LANES) {
    const FloatV y = Splat(static_cast<float>(y0 + i - g.cy) + g.rowY) + LaneOffsets(), yy = y * y;
    const FloatV mid = Splat(g.mid) - Splat(g.slope) * y;
    const FloatV hs = Sqrt(Max(Splat(g.hull) - Splat(g.spread) * yy, zero));
    const FloatV cs = Sqrt(Max(Splat(g.core) - Splat(g.spread) * yy, zero));
    const FloatV lo = Max(Splat(g.lowerM[0]) * y + g.lowerQ[0], Splat(g.lowerM[1]) * y + g.lowerQ[1]);
    const FloatV hi = Min(Splat(g.upperM[0]) * y + g.upperQ[0], Splat(g.upperM[1]) * y + g.upperQ[1]);
    const FloatV l = Min(Max(Max(lo, mid - hs), left), right);
    const FloatV r = Max(Min(Min(hi, mid + hs), right), l);
    const FloatV c0 = Min(Max(mid - cs, l), r), c1 = Min(Max(mid + cs, l), r);
    // Ceilings, from the column cx.
    const IntV cx = SplatInt(g.cx);
    auto ceil = [&](FloatV v) { return cx - simd::FloorToInt(-v); };
    const IntV x0 = ceil(l), x1 = ceil(r), k0 = ceil(c0), k1 = ceil(c1);
    for (int k = 0; k < LANES; ++k) {
      const int64_t row = y0 + i + k;
      const uint64_t u = static_cast<uint64_t>(g.uBase + g.uStepX * x0[k] + g.uStepY * row) + (1u << 15);
      const uint64_t v = static_cast<uint64_t>(g.vBase + g.vStepX * x0[k] + g.vStepY * row) + (1u << 15);
      out[i + k] = {x0[k], k0[k], k1[k], x1[k], static_cast<uint32_t>(u >> 16), static_cast<uint32_t>(v >> 16)};
    }
  }
}

template <EBlendMode B, bool REFERENCE, bool REGION>
[[gnu::flatten]] void DrawRows(const SwatchRows<B, REFERENCE, REGION>& rows, const Geometry& g,
                               const SwatchSource& src, RenderTexture& target) {
  constexpr int CHUNK = 32;
  RowRuns runs[CHUNK];
  static_assert(CHUNK % simd::LANES == 0);
  for (int first = g.y0; first <= g.y1; first += CHUNK) {
    const int n = std::min(CHUNK, g.y1 + 1 - first);
    FindRuns(g, first, n, runs);
    for (int i = 0; i < n; ++i) {
      const RowRuns& run = runs[i];
      if (run.x0 >= run.x1) continue;
      const int y = first + i;
      const typename SwatchRows<B, REFERENCE, REGION>::Row r{
          target.row(y), REGION ? src.region->row(y) : nullptr, REFERENCE ? src.reference->row(y) : nullptr,
          target.width()};
      rows.DrawRow(r, run.x0, run.c0, run.c1, run.x1, run.u, run.v);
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
  // Tip coordinates u0 + dudx * x + dudy * y at pixel centres (x, y): from texel centres (-0.5), plus one for
  // the table's border.
  const double tw = tip.w, th = tip.h, shift = 0.5;
  const double su = tw / det, sv = th / det;
  const double dudx = e2y * su, dudy = -e2x * su, dvdx = -e1y * sv, dvdy = e1x * sv;
  const double u0 = (-p[0].x * e2y + p[0].y * e2x) * su + shift, v0 = (e1x * -p[0].y + e1y * p[0].x) * sv + shift;
  // Steps of four lanes must fit 16.16; rows short enough that their steps drift by less than the discs'
  // slack (below); quads not so thin that their edges and tip coordinates could disagree.
  constexpr double MAX_STEP = 4096, FAR = 1 << 20;  // FAR: pixels from the target
  for (double d : {dudx, dudy, dvdx, dvdy})
    if (!(std::abs(d) <= MAX_STEP)) return false;
  const PixelRect& clip = batch.viewport.scissor;
  if (!(std::abs(u0) < 1 << 30 && std::abs(v0) < 1 << 30) || clip.x1 - clip.x0 > 4096 || std::abs(det) < 1)
    return false;
  // The discs' centre in pixels, widened (hull) and narrowed (core) by more than the fixed-point steps
  // drift over a row.
  constexpr double SLACK = 1.0 / 16;
  const double hull = tip.hullRadius + SLACK, core = tip.coreRadius - SLACK;
  const double iw = 1 / tw, ih = 1 / th, au = (tip.centreX - shift) * iw, av = (tip.centreY - shift) * ih;
  const double cxp = p[0].x + e1x * au + e2x * av, cyp = p[0].y + e1y * au + e2y * av;
  if (!(std::abs(cxp) < FAR && std::abs(cyp) < FAR)) return false;

  Geometry g;
  constexpr double ONE = 4294967296.0;  // 32.32
  auto fixed32 = [&](double v) { return static_cast<int64_t>(RoundToInt64(v * ONE)); };
  g.uBase = fixed32(u0 + 0.5 * (dudx + dudy)), g.uStepX = fixed32(dudx), g.uStepY = fixed32(dudy);
  g.vBase = fixed32(v0 + 0.5 * (dvdx + dvdy)), g.vStepX = fixed32(dvdx), g.vStepY = fixed32(dvdy);
  g.cx = FloorToInt(cxp), g.cy = FloorToInt(cyp);
  g.rowY = static_cast<float>(0.5 - (cyp - g.cy));
  // |(dudx, dvdx) X + (dudy, dvdy) Y| = radius at pixel offsets X, Y from the centre.
  const double dd = dudx * dudx + dvdx * dvdx, cross = dudx * dudy + dvdx * dvdy, jacobian = dudx * dvdy - dudy * dvdx;
  const double invDD = 1 / dd;
  g.mid = static_cast<float>(cxp - g.cx - 0.5), g.slope = static_cast<float>(cross * invDD);
  g.spread = static_cast<float>(jacobian * jacobian * invDD * invDD);
  g.hull = static_cast<float>(hull * hull * invDD);
  g.core = tip.allOpaque ? 1e30f : core > 0 ? static_cast<float>(core * core * invDD) : -1e30f;
  // Each edge bounds the pixel centres of a row from below or above (level edges: the rows' own bounds).
  int lowers = 0, uppers = 0;
  for (int k = 0; k < 4; ++k) {
    const Corner &a = p[k], &b = p[(k + 1) & 3];
    if (a.y == b.y) continue;
    // x = m * y + q, from row and column (cy, cx) less a half.
    const double m = (b.x - a.x) / (b.y - a.y), q = a.x + m * (cyp - a.y) - g.cx - 0.5;
    if ((a.y > b.y) == (det > 0)) {
      g.lowerM[lowers] = static_cast<float>(m), g.lowerQ[lowers++] = static_cast<float>(q);
    } else {
      g.upperM[uppers] = static_cast<float>(m), g.upperQ[uppers++] = static_cast<float>(q);
    }
  }
  g.left = static_cast<float>(clip.x0 - g.cx) - 0.5f, g.right = static_cast<float>(clip.x1 - g.cx) - 0.5f;
  for (; lowers < 2; ++lowers) g.lowerM[lowers] = 0, g.lowerQ[lowers] = g.left;
  for (; uppers < 2; ++uppers) g.upperM[uppers] = 0, g.upperQ[uppers] = g.right;
  // The pixels the hull can reach: those of the quad, and (an ellipse's box, a pixel wider for rounding)
  // around its centre.
  double minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
  for (const Corner& c : p)
    minX = std::min(minX, c.x), maxX = std::max(maxX, c.x), minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
  const double rx = hull * std::sqrt(e1x * e1x * iw * iw + e2x * e2x * ih * ih) + 1;
  const double ry = hull * std::sqrt(e1y * e1y * iw * iw + e2y * e2y * ih * ih) + 1;
  minX = std::max(minX, cxp - rx), maxX = std::min(maxX, cxp + rx);
  minY = std::max(minY, cyp - ry), maxY = std::min(maxY, cyp + ry);
  g.y0 = std::max(clip.y0, CeilToInt(std::clamp(minY - 0.5, -1.0, H + 1.0)));
  g.y1 = std::min(clip.y1 - 1, CeilToInt(std::clamp(maxY - 0.5, -1.0, H + 1.0)) - 1);
  const int x0 = std::max(clip.x0, CeilToInt(std::clamp(minX - 0.5, -1.0, W + 1.0)));
  const int x1 = std::min(clip.x1, CeilToInt(std::clamp(maxX - 0.5, -1.0, W + 1.0)));  // exclusive
  if (g.y0 > g.y1 || x0 >= x1) return true;

  // The colour in 8.8 (the reference art brings its own colours and alpha instead).
  const Color vertex = mesh.colors().empty() ? Color::White() : mesh.colors()[0];
  // The colour a step of 8.8 up: opaque, it blends (x 65535 >> 16, rounded to bytes) to the bytes the
  // general loops store, c x 255 rounded.
  const uint16_t cr = To88(vertex.r) + 1, cg = To88(vertex.g) + 1, cb = To88(vertex.b) + 1, ca = To88(vertex.a);
  const bool scaled = !src.reference && ca < 0xFF00;
  const uint16_t alphaScale = static_cast<uint16_t>(ca + (ca >> 8));
  const V colour = V{cr, cg, cb, 0, cr, cg, cb, 0};
  const uint16_t coreAlpha = scaled ? MulHi(Splat16(0xFF00), Splat16(alphaScale))[0] : 0xFF00;
  const V coreSource = colour | (Splat16(coreAlpha) & fixed::AlphaLanesLike(V{}));
  const UIntV solid = NarrowPair(fixed::BlendChannels<B>(coreSource, V{}), fixed::BlendChannels<B>(coreSource, V{}));
  UIntV origin{};
  bool clipped = src.region != nullptr;
  if (clipped) {
    const Vector4 o = mesh.uv(3).empty() ? Vector4(0.0f) : mesh.uv(3)[0];
    // max(lo, min(v, hi)) also takes NaN to lo.
    const int ox = std::clamp(FloorToInt(std::max(-1.0f, std::min(o.x * W, W + 1.0f))), 0, W - 1);
    const int oy = std::clamp(FloorToInt(std::max(-1.0f, std::min(o.y * H, H + 1.0f))), 0, H - 1);
    const Color32 at = src.region->row(oy)[ox];
    origin = SplatBits(at);
    // A dab within its stroke's own area needs no test per pixel.
    if (src.regionTiles && src.regionTiles->AllAre(*src.region, x0, g.y0, x1, g.y1 + 1, Bits(at))) clipped = false;
  }
  auto draw = [&](auto rows) {
    rows.footprints = tip.footprints.data(), rows.stride = tip.Stride(), rows.origin = origin;
    rows.colour = colour, rows.coreSource = coreSource, rows.solid = solid;
    rows.stores = B == EBlendMode::Alpha && !scaled, rows.scaled = scaled, rows.alphaScale = alphaScale;
    rows.du = static_cast<int32_t>(RoundToInt64(dudx * 65536)), rows.dv = static_cast<int32_t>(RoundToInt64(dvdx * 65536));
    rows.laneDu = UIntV{0, 1, 2, 3} * static_cast<uint32_t>(rows.du);
    rows.laneDv = UIntV{0, 1, 2, 3} * static_cast<uint32_t>(rows.dv);
    DrawRows(rows, g, src, target);
  };
  if (src.reference)
    clipped ? draw(SwatchRows<B, true, true>{}) : draw(SwatchRows<B, true, false>{});
  else
    clipped ? draw(SwatchRows<B, false, true>{}) : draw(SwatchRows<B, false, false>{});
  return true;
}

}  // namespace tulvi::game::sketchbook::swatch_raster
