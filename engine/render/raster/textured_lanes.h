#pragma once
// The pieces the textured pixel loop shares between its row choice (textured_raster.cpp) and its rows:
// what a draw and its rows read, the one-pixel arithmetic of the reference rows, and the rows four and
// eight pixels a group (one set of kernels, textured_rows-inl.h, compiled for each width by
// textured_rows_four.cpp and textured_rows_eight.cpp).
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/core/math.h"
#include "engine/render/blend_mode.h"
#include "engine/render/raster/raster_cover.h"
#include "engine/render/raster/simd.h"

namespace tulvi::engine::lanes {

// How a row reads its texels: none (colour alone), a run of consecutive texels of one texel row, one
// texel per pixel anywhere, four blended texels per pixel, or (rows that keep v, magnified or one to
// one) two neighbours of a texel row blended once for the whole row.
enum class ESample { Solid, Run, Point, Bilinear, Level };

constexpr int32_t ONE = 1 << 16;

// What every row of a draw reads.
struct Source {
  const Color32* texels = nullptr;
  int w = 1, h = 1;
  uint16_t mod[4] = {65535, 65535, 65535, 65535};  // vertex colour x tint per channel, 0..65535
  uint16_t solid[4] = {0, 0, 0, 0};                // the same as an 8.8 colour, for untextured draws
  bool white = true;                               // mod is all ones: texels pass unchanged
};

// A texture whose texels share one colour and differ in alpha alone (TexelRecord), as the rows of four and
// eight pixels take it: runs and filtered rows work out the colour once per draw and read alpha alone.
struct OneColor {
  const uint32_t* alphaCells = nullptr;  // filtered draws: the alphas of each 2 x 2 cell of texels, or null
  uint16_t color[3] = {0, 0, 0};         // 8.8 per channel
  // The colour tinted, and how an opaque texel of it blends under the tint (s x weight + 128 per channel
  // from the low lane up, and the destination's weight).
  uint16_t tinted[3] = {0, 0, 0};
  uint64_t opaqueWeighted = 0;
  uint16_t opaqueKeep = 0;
  uint32_t opaqueTexel = 0;  // an opaque texel as stored untinted

  // The texels' colour (alpha aside) under the tint of src.
  static OneColor Of(Color32 colour, const uint32_t* alphaCells, const Source& src);
};

// A level row's texels: the two texel rows it reads blended by its v, 8.8 per channel, from texel first on;
// each pixel reads a blended texel and its right neighbour.
struct Levels {
  const uint16_t* texels = nullptr;
  int first = 0;
};

// One draw's triangles as the integer rows take them (TexturedRaster::Draw fills it in).
struct TexturedDraw {
  Source src;
  const OneColor* oneColor = nullptr;  // the texture's one colour, where it has one
  const RasterCover* cover = nullptr;  // pixels a later opaque draw paints over: rows leave them alone
  bool textured = false;               // false: the source's solid colour alone
  bool bilinear = false;
  double plane[2][3] = {};  // texel-space u and v over the pixels: value at pixel (0, 0), steps in x and y
};

// A row: count pixels from dst, texel coordinates (16.16) of its first pixel and steps per pixel.
struct Row {
  Color32* dst;
  int count;
  int32_t u, v, du, dv;
  int room = 0;  // pixels of the target row past the row's end: a short last group may read and rewrite them
};

// Whether a blend mode leaves the destination as it is under a fully transparent source.
constexpr bool SkipsTransparent(EBlendMode b) {
  return b == EBlendMode::Alpha || b == EBlendMode::Additive || b == EBlendMode::Erase;
}

// Whether every pixel of the row has its coordinate inside [0, limit].
inline bool Inside(int32_t start, int32_t step, int count, int32_t limit) {
  const int64_t end = int64_t{start} + int64_t{step} * (count - 1);
  return start >= 0 && start <= limit && end >= 0 && end <= limit;
}
// Whether a row of kind S reads past the texture's edge at its coordinates, so must clamp them (filtered
// rows read each texel with its neighbours; level rows keep a v that lies inside).
template <ESample S>
inline bool LeavesTexture(const Source& src, const Row& row) {
  constexpr bool PAIRS = S == ESample::Bilinear || S == ESample::Level;
  const int32_t limitU = PAIRS ? ((src.w - 1) << 16) - 1 : (src.w << 16) - 1;
  const int32_t limitV = PAIRS ? ((src.h - 1) << 16) - 1 : (src.h << 16) - 1;
  return !Inside(row.u, row.du, row.count, limitU) ||
         (S != ESample::Level && !Inside(row.v, row.dv, row.count, limitV));
}

inline uint32_t MulHi(uint32_t a, uint32_t b) {
  return (a * b) >> 16;
}
inline uint32_t AddSat(uint32_t a, uint32_t b) {
  return std::min<uint32_t>(a + b, 65535);
}
inline uint8_t Narrow(uint32_t x) {
  return static_cast<uint8_t>(std::min<uint32_t>(AddSat(x, 128) >> 8, 255));
}

// One pixel's 8.8 channels in 32-bit lanes: the one-lane rows' register.
struct Pixel16 {
  uint32_t c[4];

  template <class F>
  Pixel16 Each(const Pixel16& o, F f) const {
    return {{f(c[0], o.c[0]), f(c[1], o.c[1]), f(c[2], o.c[2]), f(c[3], o.c[3])}};
  }
  Pixel16 operator+(const Pixel16& o) const {
    return Each(o, [](uint32_t a, uint32_t b) { return a + b; });
  }
  Pixel16 operator-(const Pixel16& o) const {
    return Each(o, [](uint32_t a, uint32_t b) { return a - b; });
  }
  Pixel16 operator|(const Pixel16& o) const {
    return Each(o, [](uint32_t a, uint32_t b) { return a | b; });
  }
  Pixel16 operator&(const Pixel16& o) const {
    return Each(o, [](uint32_t a, uint32_t b) { return a & b; });
  }
  Pixel16 operator^(const Pixel16& o) const {
    return Each(o, [](uint32_t a, uint32_t b) { return a ^ b; });
  }
  Pixel16 operator>>(int n) const { return {{c[0] >> n, c[1] >> n, c[2] >> n, c[3] >> n}}; }
};
inline Pixel16 MulHi(const Pixel16& a, const Pixel16& b) {
  return a.Each(b, [](uint32_t x, uint32_t y) { return MulHi(x, y); });
}
inline Pixel16 AddSat(const Pixel16& a, const Pixel16& b) {
  return a.Each(b, [](uint32_t x, uint32_t y) { return AddSat(x, y); });
}
inline Pixel16 AlphaOf(const Pixel16& p) {
  return {{p.c[3], p.c[3], p.c[3], p.c[3]}};
}
inline Pixel16 AlphaLanesLike(const Pixel16&) {
  return {{0, 0, 0, 0xFFFF}};
}
inline Pixel16 OnesLike(const Pixel16&) {
  return {{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}};
}

// Two pixels a register: what the row choice blends texel rows with for level rows.
using simd::AddSat;
using simd::AlphaOf;
using simd::MulHi;

#define TULVI_LANES_TARGET
#include "engine/render/raster/fixed_blend-inl.h"

// One pixel in plain arithmetic, as the lane code computes it.
template <EBlendMode B>
inline void BlendPixel(const uint32_t s[4], Color32& out) {
  const Pixel16 d{{uint32_t{out.r} << 8, uint32_t{out.g} << 8, uint32_t{out.b} << 8, uint32_t{out.a} << 8}};
  const Pixel16 r = BlendChannels<B>(Pixel16{{s[0], s[1], s[2], s[3]}}, d);
  out = {Narrow(r.c[0]), Narrow(r.c[1]), Narrow(r.c[2]), Narrow(r.c[3])};
}

inline void Widen(Color32 c, uint32_t out[4]) {
  out[0] = uint32_t{c.r} << 8, out[1] = uint32_t{c.g} << 8, out[2] = uint32_t{c.b} << 8,
  out[3] = uint32_t{c.a} << 8;
}

inline OneColor OneColor::Of(Color32 colour, const uint32_t* alphaCells, const Source& src) {
  OneColor one;
  one.alphaCells = alphaCells;
  one.color[0] = static_cast<uint16_t>(colour.r << 8);
  one.color[1] = static_cast<uint16_t>(colour.g << 8);
  one.color[2] = static_cast<uint16_t>(colour.b << 8);
  const uint32_t alpha = MulHi(0xFF00, src.mod[3]), weight = src.white ? 65535 : Weight(alpha);
  for (int c = 0; c < 4; ++c) {
    if (c < 3)
      one.tinted[c] = static_cast<uint16_t>(src.white ? one.color[c] : MulHi(one.color[c], src.mod[c]));
    const uint32_t s = c == 3 ? MulHi(alpha, 65535) : MulHi(one.tinted[c], weight);
    one.opaqueWeighted |= uint64_t{s + 128} << (16 * c);
  }
  one.opaqueKeep = static_cast<uint16_t>(65535 - weight);
  one.opaqueTexel = uint32_t{colour.r} | uint32_t{colour.g} << 8 | uint32_t{colour.b} << 16 | 0xFF000000u;
  return one;
}

// The rows four pixels a group (SSE2, NEON, plain code) and eight (AVX2: only where the processor has
// it): a row of kind S, clamping its coordinates where it leaves the texture. one: the texture's one
// colour or null; levels: a level row's texels.
namespace four {
template <EBlendMode B, ESample S>
void DrawRow(const Source& src, const OneColor* one, const Levels* levels, const Row& row);
}
#if defined(TULVI_SIMD_EIGHT_LANES)
namespace eight {
template <EBlendMode B, ESample S>
__attribute__((target("avx2"))) void DrawRow(const Source& src, const OneColor* one, const Levels* levels,
                                             const Row& row);
}
#endif

}  // namespace tulvi::engine::lanes
