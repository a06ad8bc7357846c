#include "engine/render/raster/textured_raster.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/render/raster/rasterizer.h"
#include "engine/render/render_texture.h"
#include "engine/render/raster/span_walker.h"
#include "engine/render/raster/texel_summary.h"
#include "engine/render/raster/texture_sampler.h"
#include "engine/render/raster/textured_lanes.h"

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

template <EBlendMode B, ESample S, bool CLAMP>
void DrawRowScalar(const Source& src, const Row& row, int first, int last) {
  constexpr bool PAIRS = S == ESample::Bilinear || S == ESample::Level;
  const int32_t limitU = PAIRS ? ((src.w - 1) << 16) - 1 : (src.w << 16) - 1;
  const int32_t limitV = PAIRS ? ((src.h - 1) << 16) - 1 : (src.h << 16) - 1;
  for (int i = first; i < last; ++i) {
    uint32_t s[4];
    if constexpr (S == ESample::Solid) {
      for (int c = 0; c < 4; ++c) s[c] = src.solid[c];
    } else {
      const int32_t u = Coord<CLAMP>(row.u, row.du, i, limitU), v = Coord<CLAMP>(row.v, row.dv, i, limitV);
      const Color32* p = src.texels + static_cast<size_t>(v >> 16) * src.w + (u >> 16);
      if constexpr (S == ESample::Bilinear || S == ESample::Level) {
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

#if defined(__SSE2__)

#if defined(TULVI_RASTER_WIDE)

const bool HAS_AVX2 = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
std::atomic<bool> wideRows{HAS_AVX2};

#endif

template <EBlendMode B, ESample S, bool CLAMP>
void DrawRowLanes(const Source& src, const Row& row) {
  constexpr bool PAIRS = S == ESample::Bilinear || S == ESample::Level;
  const int32_t limitU = PAIRS ? ((src.w - 1) << 16) - 1 : (src.w << 16) - 1;
  const int32_t limitV = PAIRS ? ((src.h - 1) << 16) - 1 : (src.h << 16) - 1;
#if defined(TULVI_RASTER_WIDE)
  // Eight pixels at a time where the processor allows, the last few through a mask.
  if (wideRows.load(std::memory_order_relaxed)) {
    if constexpr (S == ESample::Solid) {
      return DrawSolidWide<B>(src, row);
    } else if constexpr (S == ESample::Run) {
      return DrawRunWide<B>(src, row.dst,
                            src.texels + static_cast<size_t>(row.v >> 16) * src.w + (row.u >> 16), row.count,
                            row.room);
    } else if constexpr (S == ESample::Bilinear) {
      return DrawBilinearWide<B, CLAMP>(src, row, limitU, limitV);
    } else if constexpr (S == ESample::Level) {
      return DrawLevelWide<B, CLAMP>(src, row, limitU);
    }
  }
#endif
  const V width = _mm_set1_epi32(src.w);
  const V mod = _mm_set_epi16(static_cast<short>(src.mod[3]), static_cast<short>(src.mod[2]),
                              static_cast<short>(src.mod[1]), static_cast<short>(src.mod[0]),
                              static_cast<short>(src.mod[3]), static_cast<short>(src.mod[2]),
                              static_cast<short>(src.mod[1]), static_cast<short>(src.mod[0]));
  const V solid = _mm_set_epi16(static_cast<short>(src.solid[3]), static_cast<short>(src.solid[2]),
                                static_cast<short>(src.solid[1]), static_cast<short>(src.solid[0]),
                                static_cast<short>(src.solid[3]), static_cast<short>(src.solid[2]),
                                static_cast<short>(src.solid[1]), static_cast<short>(src.solid[0]));
  const V zero = _mm_setzero_si128(), maxU = _mm_set1_epi32(limitU), maxV = _mm_set1_epi32(limitV);
  V u = _mm_set_epi32(row.u + 3 * row.du, row.u + 2 * row.du, row.u + row.du, row.u);
  V v = _mm_set_epi32(row.v + 3 * row.dv, row.v + 2 * row.dv, row.v + row.dv, row.v);
  const V du = _mm_set1_epi32(4 * row.du), dv = _mm_set1_epi32(4 * row.dv);
  // Only the groups that leave the texture (the ends of a clamped row) pay for clamping.
  auto leaves = [&](V cu, V cv) {
    const V out = _mm_or_si128(_mm_or_si128(_mm_cmplt_epi32(cu, zero), _mm_cmpgt_epi32(cu, maxU)),
                               _mm_or_si128(_mm_cmplt_epi32(cv, zero), _mm_cmpgt_epi32(cv, maxV)));
    return _mm_movemask_epi8(out) != 0;
  };
  int i = 0;
  if constexpr (S == ESample::Run) {
    // A run's pixels read consecutive texels: no coordinates to step.
    const Color32* texel = src.texels + static_cast<size_t>(row.v >> 16) * src.w + (row.u >> 16);
    for (; i + 4 <= row.count; i += 4) GroupPacked<B>(src, row.dst + i, Load4(texel + i), mod);
  }
  if constexpr (S == ESample::Run) {
    u = _mm_add_epi32(u, _mm_set1_epi32(i * row.du));
    v = _mm_add_epi32(v, _mm_set1_epi32(i * row.dv));
  }
  for (; i + 4 <= row.count; i += 4) {
    if (CLAMP && leaves(u, v)) {
      Group<B, S>(src, row.dst + i, Clamp32(u, zero, maxU), Clamp32(v, zero, maxV), width, mod, solid);
    } else {
      Group<B, S>(src, row.dst + i, u, v, width, mod, solid);
    }
    u = _mm_add_epi32(u, du);
    v = _mm_add_epi32(v, dv);
  }
  if (i < row.count) {
    // The last pixels go through a copy, so the lanes past the row touch nothing; a run becomes single
    // texels there, clamped, since its lanes past the row may leave the texture.
    const int n = row.count - i;
    Color32 tmp[4] = {};
    std::memcpy(static_cast<void*>(tmp), row.dst + i, sizeof(Color32) * static_cast<size_t>(n));
    constexpr ESample TAIL = S == ESample::Run ? ESample::Point : S;
    Group<B, TAIL>(src, tmp, Clamp32(u, zero, maxU), Clamp32(v, zero, maxV), width, mod, solid);
    std::memcpy(static_cast<void*>(row.dst + i), tmp, sizeof(Color32) * static_cast<size_t>(n));
  }
}

#endif

template <EBlendMode B, ESample S, bool CLAMP>
void DrawRow(const Source& src, const Row& row) {
  // Under a cover, only the parts holding pixels to paint, each with the coordinates it has in the row.
  // Copied texels cost so little that only long hidden stretches pay for another part.
  auto draw = [&](const Row& part) {
#if defined(__SSE2__)
    DrawRowLanes<B, S, CLAMP>(src, part);
#else
    DrawRowScalar<B, S, CLAMP>(src, part, 0, part.count);
#endif
  };
  if (!src.cover) return draw(row);
  const int minSkip = S == ESample::Run && src.white ? MIN_SKIP_COPY : MIN_SKIP;
  RasterCover::Parts parts(src.cover, row.dst, row.count, minSkip);
  int first, count;
  while (parts.Next(first, count))
    draw(Row{row.dst + first, count, row.u + first * row.du, row.v + first * row.dv, row.du, row.dv,
             row.room + row.count - (first + count)});
}

// Whether filtered rows go eight pixels at a time. Those clamp every group: two more instructions per
// group cost less than choosing per row (the ends of a rotated quad's rows mostly leave the texture).
inline bool ClampsEveryGroup() {
#if defined(TULVI_RASTER_WIDE)
  return wideRows.load(std::memory_order_relaxed);
#else
  return false;
#endif
}

// Whether every pixel of the row has its coordinate inside [0, limit].
bool Inside(int32_t start, int32_t step, int count, int32_t limit) {
  const int64_t end = int64_t{start} + int64_t{step} * (count - 1);
  return start >= 0 && start <= limit && end >= 0 && end <= limit;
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
// touches, then each pixel blends two neighbours of that.
template <EBlendMode B>
void DrawLevelRow(const Source& src, Row row, int32_t limitU, int32_t limitV) {
  thread_local std::vector<uint16_t> level;
  row.v = std::clamp(row.v, 0, limitV);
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
#if defined(__SSE2__)
  const V wv = _mm_set1_epi16(static_cast<short>(fv)), zero = _mm_setzero_si128();
  for (; x + 2 <= count; x += 2) {
    const V a = _mm_unpacklo_epi8(zero, Load2(row0 + x)), b = _mm_unpacklo_epi8(zero, Load2(row1 + x));
    _mm_storeu_si128(reinterpret_cast<V*>(level.data() + 4 * static_cast<size_t>(x)), Lerp(a, b, wv));
  }
#endif
  for (; x < count; ++x) {
    uint32_t c0[4], c1[4];
    Widen(row0[x], c0), Widen(row1[x], c1);
    for (int c = 0; c < 4; ++c)
      level[4 * static_cast<size_t>(x) + c] = static_cast<uint16_t>(Lerp(c0[c], c1[c], fv));
  }
  Source levelled = src;
  levelled.level = level.data();
  levelled.levelFirst = first;
  if (!ClampsEveryGroup() && Inside(row.u, row.du, row.count, limitU))
    DrawRow<B, ESample::Level, false>(levelled, row);
  else
    DrawRow<B, ESample::Level, true>(levelled, row);
}

template <EBlendMode B>
void DrawSpan(const Source& src, bool textured, bool bilinear, bool mayBeCentred, const double plane[2][3],
              int32_t du, int32_t dv, int y, int x0, int x1, RenderTexture& target) {
  const int32_t pointLimitU = (src.w << 16) - 1, pointLimitV = (src.h << 16) - 1;
  const int32_t bilinearLimitU = ((src.w - 1) << 16) - 1, bilinearLimitV = ((src.h - 1) << 16) - 1;
  {
    Row row{target.row(y) + x0, x1 - x0 + 1, 0, 0, du, dv, target.width() - 1 - x1};
    if (!textured) {
      DrawRow<B, ESample::Solid, false>(src, row);
      return;
    }
    const double u = plane[0][0] + plane[0][1] * x0 + plane[0][2] * y;
    const double v = plane[1][0] + plane[1][1] * x0 + plane[1][2] * y;
    row.u = static_cast<int32_t>(std::floor(u * ONE));
    row.v = static_cast<int32_t>(std::floor(v * ONE));
    bool point = !bilinear;
    if (bilinear && mayBeCentred && OnCentres(row)) {
      row.u += CENTRE_SLACK;
      row.v += CENTRE_SLACK;
      point = true;
    }
    if (point) {
      const bool inside =
          Inside(row.u, row.du, row.count, pointLimitU) && Inside(row.v, row.dv, row.count, pointLimitV);
      if (inside && IsRun(row))
        DrawRow<B, ESample::Run, false>(src, row);
      else if (inside)
        DrawRow<B, ESample::Point, false>(src, row);
      else
        DrawRow<B, ESample::Point, true>(src, row);
    } else if (row.dv == 0 && row.du >= 0 && row.du <= ONE && row.count >= LEVEL_MIN_PIXELS) {
      DrawLevelRow<B>(src, row, bilinearLimitU, bilinearLimitV);
    } else {
      const bool inside = !ClampsEveryGroup() && Inside(row.u, row.du, row.count, bilinearLimitU) &&
                          Inside(row.v, row.dv, row.count, bilinearLimitV);
      if (inside)
        DrawRow<B, ESample::Bilinear, false>(src, row);
      else
        DrawRow<B, ESample::Bilinear, true>(src, row);
    }
  }
}

template <EBlendMode B>
void DrawTriangle(const Source& src, bool textured, bool bilinear, const double plane[2][3],
                  const TriangleSetup& t, const TriangleSetup* pair, RenderTexture& target) {
  const int32_t du = static_cast<int32_t>(std::floor(plane[0][1] * ONE + 0.5));
  const int32_t dv = static_cast<int32_t>(std::floor(plane[1][1] * ONE + 0.5));
  // Texel centres can only stay under the pixels when a step is about one texel or none.
  auto steady = [](int32_t d) {
    return std::abs(d) <= 2 * CENTRE_SLACK || std::abs(d - ONE) <= 2 * CENTRE_SLACK;
  };
  const bool mayBeCentred = steady(du) && steady(dv);
#if defined(TULVI_RASTER_WIDE)
  // Rows that can only be filtered from four texels a pixel (turned or scaled quads) are all alike: each
  // goes straight to the eight-pixel loop, as DrawSpan would send it (under a cover, DrawSpan cuts them).
  const bool levels = dv == 0 && du >= 0 && du <= ONE;
  if (textured && bilinear && !mayBeCentred && !levels && !src.cover && ClampsEveryGroup()) {
    const int32_t limitU = ((src.w - 1) << 16) - 1, limitV = ((src.h - 1) << 16) - 1;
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
      DrawBilinearWide<B, true>(src, row, limitU, limitV);
    });
    return;
  }
#endif
  ForEachSpan(t, pair, [&](int y, int x0, int x1) {
    if (src.cover && !src.cover->AnyVisible(target.row(y) + x0, x1 - x0 + 1)) return;  // hidden whole
    DrawSpan<B>(src, textured, bilinear, mayBeCentred, plane, du, dv, y, x0, x1, target);
  });
}

// Each blend mode's loop is compiled twice on x86-64: for AVX2 (three-operand forms, no register
// copies) where the processor has it, chosen once at load time, and for the SSE2 baseline. clang does
// not take target_clones together with flatten, so its builds keep the baseline loop only.
#if defined(__x86_64__) && !defined(__AVX2__) && !defined(__SANITIZE_ADDRESS__) && !defined(__clang__)
#define TULVI_RASTER_TARGETS __attribute__((flatten, target_clones("avx2", "default")))
#else
#define TULVI_RASTER_TARGETS __attribute__((flatten))
#endif

#define TULVI_RASTER_ENTRY(MODE)                                                           \
  TULVI_RASTER_TARGETS void Draw##MODE(const Source& src, bool textured, bool bilinear,    \
                                       const double plane[2][3], const TriangleSetup& t,   \
                                       const TriangleSetup* pair, RenderTexture& target) { \
    DrawTriangle<EBlendMode::MODE>(src, textured, bilinear, plane, t, pair, target);       \
  }
TULVI_RASTER_ENTRY(Alpha)
TULVI_RASTER_ENTRY(Premultiplied)
TULVI_RASTER_ENTRY(Additive)
TULVI_RASTER_ENTRY(Multiply)
TULVI_RASTER_ENTRY(Erase)
TULVI_RASTER_ENTRY(Replace)
#undef TULVI_RASTER_ENTRY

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

std::atomic<bool> texelSummaries{true};

}  // namespace

void TexturedRaster::SetTexelSummaries(bool enabled) {
  texelSummaries = enabled;
}

bool TexturedRaster::TexelSummaries() {
  return texelSummaries;
}

void TexturedRaster::SetWideRows([[maybe_unused]] bool enabled) {
#if defined(TULVI_RASTER_WIDE)
  wideRows = enabled && HAS_AVX2;
#endif
}

bool TexturedRaster::WideRows() {
#if defined(TULVI_RASTER_WIDE)
  return wideRows;
#else
  return false;
#endif
}

bool TexturedRaster::Draw(const TexturedForm& form, EBlendMode blend, const TriangleSetup& t,
                          const TriangleSetup* pair, RenderTexture& target, const RasterCover* cover) {
  if (t.perspective) return false;
  Color c = form.tint;
  if (form.vertexColor) {
    for (int i = 0; i < 4; ++i)
      if (t.ddx[i] != 0.0f || t.ddy[i] != 0.0f) return false;  // colours vary across the triangle
    c = Color{t.v00[0] * c.r, t.v00[1] * c.g, t.v00[2] * c.b, t.v00[3] * c.a};
  }
  Source src;
  src.cover = cover && cover->rows ? cover : nullptr;
  const float rgba[4] = {c.r, c.g, c.b, c.a};
  for (int k = 0; k < 4; ++k) {
    src.mod[k] = ToWeight(rgba[k]);
    src.solid[k] = ToFixed(rgba[k]);
  }
  src.white = src.mod[0] == 65535 && src.mod[1] == 65535 && src.mod[2] == 65535 && src.mod[3] == 65535;

  const TextureSampler* s = form.texture;
  bool textured = s != nullptr;
  bool oneTexel = false;
  bool bilinear = false;
  double plane[2][3] = {};
  if (textured) {
    if (s->_repeat || s->_w > 32767 || s->_h > 32767) return false;
    bilinear = s->_filter == FilterMode::Bilinear;
    if (bilinear && (s->_w < 2 || s->_h < 2)) return false;
    src.texels = s->_texels;
    src.w = s->_w;
    src.h = s->_h;
    if (s->_texture && texelSummaries.load(std::memory_order_relaxed))
      if (const TexelSummary* summary = TexelSummary::ForOrNull(*s->_texture);
          summary && summary->oneColour()) {
        src.oneColour = true;
        if (bilinear) src.alphaCells = summary->alphaCells();
        const Color32 c = summary->colour();
        src.colour[0] = static_cast<uint16_t>(c.r << 8);
        src.colour[1] = static_cast<uint16_t>(c.g << 8);
        src.colour[2] = static_cast<uint16_t>(c.b << 8);
        PrepareOneColour(src);
        // Every read gives the texel, filtered or not: the draw is one colour, the texel tinted.
        if (summary->oneTexel()) {
          oneTexel = true;
          uint32_t texel[4];
          Widen(summary->texel(), texel);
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
  switch (blend) {
    case EBlendMode::Alpha:
      DrawAlpha(src, textured, bilinear, plane, t, pair, target);
      break;
    case EBlendMode::Premultiplied:
      DrawPremultiplied(src, textured, bilinear, plane, t, pair, target);
      break;
    case EBlendMode::Additive:
      DrawAdditive(src, textured, bilinear, plane, t, pair, target);
      break;
    case EBlendMode::Multiply:
      DrawMultiply(src, textured, bilinear, plane, t, pair, target);
      break;
    case EBlendMode::Erase:
      DrawErase(src, textured, bilinear, plane, t, pair, target);
      break;
    case EBlendMode::Replace:
      DrawReplace(src, textured, bilinear, plane, t, pair, target);
      break;
  }
  return true;
}

}  // namespace tulvi::engine
