#include "engine/render/raster/textured_raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/render/raster/raster_kernels.h"
#include "engine/render/raster/raster_options.h"
#include "engine/render/raster/rasterizer.h"
#include "engine/render/raster/span_walker.h"
#include "engine/render/raster/texel_record.h"
#include "engine/render/raster/texture_sampler.h"
#include "engine/render/raster/textured_lanes.h"
#include "engine/render/render_texture.h"

namespace tulvi::engine {
namespace {

using namespace lanes;

// Fixed-point texel coordinates stay far from overflow: 16.16 holds +-32768 texels.
constexpr double MAX_TEXEL_COORD = 16000.0;
// Bilinear rows whose coordinates lie this close to texel centres (1/512 texel) read single texels: the
// neighbours' weight could not move a channel by half a step.
constexpr int32_t CENTRE_SLACK = 128;
// Hidden pixels inside a row are left out only this many at a time (see RasterCover::Parts).
constexpr int MIN_SKIP = 32, MIN_SKIP_COPY = 256;
// Rows shorter than this are not worth blending their texel rows first.
constexpr int LEVEL_MIN_PIXELS = 8;

// The texel-space fixed-point coordinate of pixel i of a row, clamped to [0, limit] when asked.
template <bool CLAMP>
inline int32_t Coord(int32_t start, int32_t step, int i, int32_t limit) {
  int32_t c = start + step * i;
  if constexpr (CLAMP) c = std::clamp(c, 0, limit);
  return c;
}

// The reference rows, one pixel at a time in plain arithmetic (ERasterLanes::One).
template <EBlendMode B, ESample S, bool CLAMP>
void DrawPixels(const Source& src, const Row& row) {
  constexpr bool PAIRS = S == ESample::Bilinear || S == ESample::Level;
  const int32_t limitU = PAIRS ? ((src.w - 1) << 16) - 1 : (src.w << 16) - 1;
  const int32_t limitV = PAIRS ? ((src.h - 1) << 16) - 1 : (src.h << 16) - 1;
  for (int i = 0; i < row.count; ++i) {
    uint32_t s[4];
    if constexpr (S == ESample::Solid) {
      for (int c = 0; c < 4; ++c) s[c] = src.solid[c];
    } else {
      const int32_t u = Coord<CLAMP>(row.u, row.du, i, limitU), v = Coord<CLAMP>(row.v, row.dv, i, limitV);
      const Color32* p = src.texels + static_cast<size_t>(v >> 16) * src.w + (u >> 16);
      if constexpr (PAIRS) {
        const uint32_t fu = static_cast<uint32_t>(u) & 0xFFFF, fv = static_cast<uint32_t>(v) & 0xFFFF;
        uint32_t c00[4], c10[4], c01[4], c11[4];
        Widen(p[0], c00), Widen(p[1], c10), Widen(p[src.w], c01), Widen(p[src.w + 1], c11);
        for (int c = 0; c < 4; ++c) s[c] = Lerp(Lerp(c00[c], c01[c], fv), Lerp(c10[c], c11[c], fv), fu);
      } else {
        Widen(*p, s);
      }
      if (!src.white)
        for (int c = 0; c < 4; ++c) s[c] = MulHi(s[c], src.mod[c]);
    }
    if (SkipsTransparent(B) && s[3] == 0) continue;
    if (S == ESample::Solid && B == EBlendMode::Alpha && s[3] == 0xFF00) {
      // As the lane code stores an opaque colour.
      row.dst[i] = {Narrow(s[0]), Narrow(s[1]), Narrow(s[2]), Narrow(s[3])};
      continue;
    }
    BlendPixel<B>(s, row.dst[i]);
  }
}

// A row L lanes wide.
template <ERasterLanes L, EBlendMode B, ESample S>
void DrawRowOf(const TexturedDraw& draw, const Levels* levels, const Row& row) {
  if constexpr (L == ERasterLanes::One) {
    if (S != ESample::Solid && S != ESample::Run && LeavesTexture<S>(draw.src, row))
      DrawPixels<B, S, true>(draw.src, row);
    else
      DrawPixels<B, S, false>(draw.src, row);
  } else if constexpr (L == ERasterLanes::Four) {
    four::DrawRow<B, S>(draw.src, draw.oneColor, levels, row);
#if defined(TULVI_SIMD_EIGHT_LANES)
  } else {
    eight::DrawRow<B, S>(draw.src, draw.oneColor, levels, row);
#endif
  }
}

template <ERasterLanes L, EBlendMode B, ESample S>
void DrawRow(const TexturedDraw& draw, const Row& row, const Levels* levels = nullptr) {
  if (!draw.cover) return DrawRowOf<L, B, S>(draw, levels, row);
  // Under a cover, only the parts holding pixels to paint, each with the coordinates it has in the row.
  // Copied texels cost so little that only long hidden stretches pay for another part.
  const int minSkip = S == ESample::Run && draw.src.white ? MIN_SKIP_COPY : MIN_SKIP;
  RasterCover::Parts parts(draw.cover, row.dst, row.count, minSkip);
  int first, count;
  while (parts.Next(first, count))
    DrawRowOf<L, B, S>(draw, levels,
                       Row{row.dst + first, count, row.u + first * row.du, row.v + first * row.dv, row.du,
                           row.dv, row.room + row.count - (first + count)});
}

// Whether floor(c / ONE) of the row's pixels is start's texel plus i in u and stays put in v.
bool IsRun(const Row& r) {
  const int64_t n = r.count - 1;
  const int64_t uFrac = r.u & (ONE - 1), vFrac = r.v & (ONE - 1);
  const int64_t uEnd = uFrac + n * (int64_t{r.du} - ONE), vEnd = vFrac + n * int64_t{r.dv};
  return uEnd >= 0 && uEnd < ONE && vEnd >= 0 && vEnd < ONE;
}

// Whether the row's bilinear coordinates stay within CENTRE_SLACK of texel centres (whole numbers here,
// the half texel being taken off already).
bool OnCentres(const Row& r) {
  const int64_t n = r.count - 1;
  auto near = [&](int32_t start, int64_t step) {
    const int64_t f = (int64_t{start} + CENTRE_SLACK) & (ONE - 1);
    const int64_t e = f + n * step;
    return e >= 0 && e < 2 * CENTRE_SLACK && f < 2 * CENTRE_SLACK;
  };
  // Steps of exactly one texel (or none) keep the fraction; their drift is measured against that.
  const int64_t du = r.du - (std::llabs(int64_t{r.du} - ONE) < std::llabs(int64_t{r.du}) ? ONE : 0);
  const int64_t dv = r.dv - (std::llabs(int64_t{r.dv} - ONE) < std::llabs(int64_t{r.dv}) ? ONE : 0);
  return near(r.u, du) && near(r.v, dv);
}

// A bilinear row that keeps its v: the two texel rows it reads are blended once, over the texels it
// touches, then each pixel blends two neighbours of that (the reference rows blend four texels a pixel).
template <ERasterLanes L, EBlendMode B>
void DrawLevelRow(const TexturedDraw& draw, Row row) {
  const Source& src = draw.src;
  const int32_t limitU = ((src.w - 1) << 16) - 1, limitV = ((src.h - 1) << 16) - 1;
  row.v = std::clamp(row.v, 0, limitV);
  if constexpr (L == ERasterLanes::One) {
    return DrawRow<L, B, ESample::Level>(draw, row);
  } else {
    thread_local std::vector<uint16_t> level;
    const uint32_t fv = static_cast<uint32_t>(row.v) & 0xFFFF;
    const int first = std::clamp(row.u, 0, limitU) >> 16;
    // Up to the group of eight past the row's end: the lanes beyond the last pixel read here too.
    const int64_t end = int64_t{row.u} + int64_t{row.du} * (row.count + 8);
    const int last = (static_cast<int32_t>(std::clamp<int64_t>(end, 0, limitU)) >> 16) + 1;
    const int count = last - first + 1;
    level.resize(4 * static_cast<size_t>(count) + 4);
    const Color32* row0 = src.texels + static_cast<size_t>(row.v >> 16) * src.w + first;
    const Color32* row1 = row0 + src.w;
    int x = 0;
    const simd::U16x8 wv = simd::Splat16(static_cast<uint16_t>(fv));
    for (; x + 2 <= count; x += 2) {
      const simd::U16x8 blended =
          Lerp(simd::WidenLow(simd::Load2(row0 + x)), simd::WidenLow(simd::Load2(row1 + x)), wv);
      std::memcpy(level.data() + 4 * static_cast<size_t>(x), &blended, sizeof(blended));
    }
    for (; x < count; ++x) {
      uint32_t c0[4], c1[4];
      Widen(row0[x], c0), Widen(row1[x], c1);
      for (int c = 0; c < 4; ++c)
        level[4 * static_cast<size_t>(x) + c] = static_cast<uint16_t>(Lerp(c0[c], c1[c], fv));
    }
    const Levels levels{level.data(), first};
    DrawRow<L, B, ESample::Level>(draw, row, &levels);
  }
}

template <ERasterLanes L, EBlendMode B>
void DrawSpan(const TexturedDraw& draw, bool mayBeCentred, int32_t du, int32_t dv, int y, int x0, int x1,
              RenderTexture& target) {
  const Source& src = draw.src;
  Row row{target.row(y) + x0, x1 - x0 + 1, 0, 0, du, dv, target.width() - 1 - x1};
  if (!draw.textured) return DrawRow<L, B, ESample::Solid>(draw, row);
  const double u = draw.plane[0][0] + draw.plane[0][1] * x0 + draw.plane[0][2] * y;
  const double v = draw.plane[1][0] + draw.plane[1][1] * x0 + draw.plane[1][2] * y;
  row.u = static_cast<int32_t>(std::floor(u * ONE));
  row.v = static_cast<int32_t>(std::floor(v * ONE));
  bool point = !draw.bilinear;
  if (draw.bilinear && mayBeCentred && OnCentres(row)) {
    row.u += CENTRE_SLACK;
    row.v += CENTRE_SLACK;
    point = true;
  }
  if (point) {
    if (IsRun(row) && !LeavesTexture<ESample::Point>(src, row))
      DrawRow<L, B, ESample::Run>(draw, row);
    else
      DrawRow<L, B, ESample::Point>(draw, row);
  } else if (row.dv == 0 && row.du >= 0 && row.du <= ONE && row.count >= LEVEL_MIN_PIXELS) {
    DrawLevelRow<L, B>(draw, row);
  } else {
    DrawRow<L, B, ESample::Bilinear>(draw, row);
  }
}

template <ERasterLanes L, EBlendMode B>
void DrawTriangle(const TexturedDraw& draw, const TriangleSetup& t, const TriangleSetup* pair,
                  RenderTexture& target) {
  const auto& plane = draw.plane;
  const int32_t du = static_cast<int32_t>(std::floor(plane[0][1] * ONE + 0.5));
  const int32_t dv = static_cast<int32_t>(std::floor(plane[1][1] * ONE + 0.5));
  // Texel centres can only stay under the pixels when a step is about one texel or none.
  auto steady = [](int32_t d) {
    return std::abs(d) <= 2 * CENTRE_SLACK || std::abs(d - ONE) <= 2 * CENTRE_SLACK;
  };
  const bool mayBeCentred = steady(du) && steady(dv);
  // Rows that can only be filtered from four texels a pixel (turned or scaled quads) are all alike: each
  // goes straight to the row loop, as DrawSpan would send it (under a cover, DrawSpan cuts them).
  const bool levels = dv == 0 && du >= 0 && du <= ONE;
  if (draw.textured && draw.bilinear && !mayBeCentred && !levels && !draw.cover) {
    const int width = target.width();
    ForEachSpan(t, pair, [&](int y, int x0, int x1) {
      const double u = plane[0][0] + plane[0][1] * x0 + plane[0][2] * y;
      const double v = plane[1][0] + plane[1][1] * x0 + plane[1][2] * y;
      const Row row{target.row(y) + x0,
                    x1 - x0 + 1,
                    static_cast<int32_t>(std::floor(u * ONE)),
                    static_cast<int32_t>(std::floor(v * ONE)),
                    du,
                    dv,
                    width - 1 - x1};
      DrawRowOf<L, B, ESample::Bilinear>(draw, nullptr, row);
    });
    return;
  }
  ForEachSpan(t, pair, [&](int y, int x0, int x1) {
    if (draw.cover && !draw.cover->AnyVisible(target.row(y) + x0, x1 - x0 + 1)) return;  // hidden whole
    DrawSpan<L, B>(draw, mayBeCentred, du, dv, y, x0, x1, target);
  });
}

// The kernel table's entries: each blend mode's triangle loop with its rows inline, one, four or eight
// lanes wide (eight: compiled for AVX2).
template <EBlendMode B>
[[gnu::flatten]] void DrawOneLane(const TexturedDraw& draw, const TriangleSetup& t, const TriangleSetup* pair,
                                  RenderTexture& target) {
  DrawTriangle<ERasterLanes::One, B>(draw, t, pair, target);
}
template <EBlendMode B>
[[gnu::flatten]] void DrawFourLanes(const TexturedDraw& draw, const TriangleSetup& t,
                                    const TriangleSetup* pair, RenderTexture& target) {
  DrawTriangle<ERasterLanes::Four, B>(draw, t, pair, target);
}
#if defined(TULVI_SIMD_EIGHT_LANES)
template <EBlendMode B>
[[gnu::flatten, gnu::target("avx2")]] void DrawEightLanes(const TexturedDraw& draw, const TriangleSetup& t,
                                                          const TriangleSetup* pair, RenderTexture& target) {
  DrawTriangle<ERasterLanes::Eight, B>(draw, t, pair, target);
}
#endif

// std::lround of a float in [0, 65535] without the library call: x + 0.5 is exact in double. NaN gives 0,
// as std::lround's result does once narrowed.
uint16_t RoundToUnsigned(float x) {
  if (!(x >= 0.0f)) return 0;
  return static_cast<uint16_t>(static_cast<int32_t>(static_cast<double>(x) + 0.5));
}
uint16_t ToWeight(float c) {
  return RoundToUnsigned(std::clamp(c, 0.0f, 1.0f) * 65535.0f);
}
uint16_t ToFixed(float c) {
  return RoundToUnsigned(std::clamp(c, 0.0f, 1.0f) * 65280.0f);
}

}  // namespace

bool TexturedRaster::Draw(const TexturedForm& form, EBlendMode blend, const TriangleSetup& t,
                          const TriangleSetup* pair, RenderTexture& target, const RasterCover* cover) {
  if (t.perspective) return false;
  Color c = form.tint;
  if (form.vertexColor) {
    for (int i = 0; i < 4; ++i)
      if (t.ddx[i] != 0.0f || t.ddy[i] != 0.0f) return false;  // colours vary across the triangle
    c = Color{t.v00[0] * c.r, t.v00[1] * c.g, t.v00[2] * c.b, t.v00[3] * c.a};
  }
  TexturedDraw draw;
  draw.cover = cover && cover->rows ? cover : nullptr;
  Source& src = draw.src;
  const float rgba[4] = {c.r, c.g, c.b, c.a};
  for (int k = 0; k < 4; ++k) {
    src.mod[k] = ToWeight(rgba[k]);
    src.solid[k] = ToFixed(rgba[k]);
  }
  src.white = src.mod[0] == 65535 && src.mod[1] == 65535 && src.mod[2] == 65535 && src.mod[3] == 65535;

  const TextureSampler* s = form.texture;
  bool& textured = draw.textured;
  bool& bilinear = draw.bilinear;
  auto& plane = draw.plane;
  textured = s != nullptr;
  bool oneTexel = false;
  OneColor one;
  if (textured) {
    if (s->_repeat || s->_w > 32767 || s->_h > 32767) return false;
    bilinear = s->_filter == FilterMode::Bilinear;
    if (bilinear && (s->_w < 2 || s->_h < 2)) return false;
    src.texels = s->_texels;
    src.w = s->_w;
    src.h = s->_h;
    // (Textures under 2 x 2 take no shortcut of their record.)
    if (s->_texture && RasterOptions::Current().texelRecords && s->_w >= 2 && s->_h >= 2)
      if (const TexelRecord* record = TexelRecord::ForOrNull(*s->_texture); record && record->IsOneColor()) {
        one = OneColor::Of(record->color(), bilinear ? record->alphaCells() : nullptr, src);
        draw.oneColor = &one;
        // Every read gives the texel, filtered or not: the draw is one colour, the texel tinted.
        if (record->IsOneTexel()) {
          oneTexel = true;
          uint32_t texel[4];
          Widen(record->texel(), texel);
          for (int k = 0; k < 4; ++k)
            src.solid[k] = static_cast<uint16_t>(src.white ? texel[k] : MulHi(texel[k], src.mod[k]));
        }
      }
    // Texel-space coordinates as planes over the pixels: value at pixel (0, 0), steps in x and y.
    const double off = bilinear ? 0.5 : 0.0;
    const double mul[2] = {s->_mulU, s->_mulV}, add[2] = {s->_addU, s->_addV};
    int minX = t.minX, maxX = t.maxX, minY = t.minY, maxY = t.maxY;
    if (pair) {
      minX = std::min(minX, pair->minX), maxX = std::max(maxX, pair->maxX);
      minY = std::min(minY, pair->minY), maxY = std::max(maxY, pair->maxY);
    }
    // Affine: the extremes lie at the corners of the triangle's pixel box, two corners to a register.
    using Double2 = double __attribute__((vector_size(16)));
    using Long2 = int64_t __attribute__((vector_size(16)));
    const Double2 xs{static_cast<double>(minX), static_cast<double>(maxX)};
    const double ys[2] = {static_cast<double>(minY), static_cast<double>(maxY)};
    Long2 fits{-1, -1};
    for (int k = 0; k < 2; ++k) {
      plane[k][0] = double{t.v00[4 + k]} * mul[k] + add[k] - off;
      plane[k][1] = double{t.ddx[4 + k]} * mul[k];
      plane[k][2] = double{t.ddy[4 + k]} * mul[k];
      for (double py : ys) {
        const Double2 value = plane[k][0] + plane[k][1] * xs + plane[k][2] * py;
        fits &= (value < MAX_TEXEL_COORD) & (value > -MAX_TEXEL_COORD);
      }
    }
    if (!(fits[0] && fits[1])) return false;
    textured = !oneTexel;
  }
  RasterOptions::Kernels().drawTextured[static_cast<int>(blend)](draw, t, pair, target);
  return true;
}

#define TULVI_TEXTURED_ENTRIES(ENTRY)                                                           \
  {                                                                                             \
    &ENTRY<EBlendMode::Alpha>, &ENTRY<EBlendMode::Premultiplied>, &ENTRY<EBlendMode::Additive>, \
        &ENTRY<EBlendMode::Multiply>, &ENTRY<EBlendMode::Erase>, &ENTRY<EBlendMode::Replace>    \
  }
const RasterKernels::DrawTextured DRAW_TEXTURED_ONE[BLEND_MODE_COUNT] = TULVI_TEXTURED_ENTRIES(DrawOneLane);
const RasterKernels::DrawTextured DRAW_TEXTURED_FOUR[BLEND_MODE_COUNT] =
    TULVI_TEXTURED_ENTRIES(DrawFourLanes);
#if defined(TULVI_SIMD_EIGHT_LANES)
const RasterKernels::DrawTextured DRAW_TEXTURED_EIGHT[BLEND_MODE_COUNT] =
    TULVI_TEXTURED_ENTRIES(DrawEightLanes);
#endif
#undef TULVI_TEXTURED_ENTRIES

}  // namespace tulvi::engine
