#pragma once
// The pieces the textured pixel loop shares between its row code (textured_raster.cpp) and its lane
// kernels: what a draw reads (Source), a row, the one-pixel arithmetic, the four-pixel groups (on the
// simd.h vocabulary: SSE2, NEON, or plain code), and the eight-pixel AVX2 rows (textured_lanes_wide.cpp).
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

struct Source {
  const Color32* texels = nullptr;
  int w = 1, h = 1;
  uint16_t mod[4] = {65535, 65535, 65535, 65535};  // vertex colour x tint per channel, 0..65535
  uint16_t solid[4] = {0, 0, 0, 0};                // the same as an 8.8 colour, for untextured draws
  bool white = true;                               // mod is all ones: texels pass unchanged
  // Level rows: the two texel rows blended by the row's v, 8.8 per channel, from texel levelFirst on.
  const uint16_t* level = nullptr;
  int levelFirst = 0;
  const RasterCover* cover = nullptr;  // pixels a later opaque draw paints over: rows leave them alone
  // A texture whose texels share one colour and differ in alpha alone (TexelRecord): for bilinear
  // rows the alphas of each 2 x 2 cell of texels, or null.
  const uint32_t* alphaCells = nullptr;
  bool oneColor = false;  // every texel has colour (8.8 per channel)
  uint16_t color[3] = {0, 0, 0};
  // Worked out once per draw by PrepareOneColor: the colour tinted, and how an opaque texel of it blends
  // under the tint (s x weight + 128 per channel from the low lane up, and the destination's weight).
  uint16_t tinted[3] = {0, 0, 0};
  uint64_t opaqueWeighted = 0;
  uint16_t opaqueKeep = 0;
  uint32_t opaqueTexel = 0;  // an opaque texel as stored untinted
};

// One draw's triangles as the integer rows take them (TexturedRaster::Draw fills it in).
struct TexturedDraw {
  Source src;
  bool textured = false;  // false: the source's solid colour alone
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

inline uint32_t MulHi(uint32_t a, uint32_t b) {
  return (a * b) >> 16;
}
inline uint32_t AddSat(uint32_t a, uint32_t b) {
  return std::min<uint32_t>(a + b, 65535);
}
// a + (b - a) x f in 0.16 weights, each product rounded down: a channel that is the same at both ends
// stays exactly that (a texture of one texel value filters to that value, opaque texels stay opaque), and
// the result never leaves [a, b].
inline uint32_t Lerp(uint32_t a, uint32_t b, uint32_t f) {
  return a - MulHi(a, f) + MulHi(b, f);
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

// Two pixels a register (the four-pixel groups hold two of them).
using V = simd::U16x8;
using simd::AddSat;
using simd::AlphaOf;
using simd::MulHi;
inline V AlphaLanesLike(V) {
  return V{0, 0, 0, 0xFFFF, 0, 0, 0, 0xFFFF};
}
inline V OnesLike(V) {
  return simd::Splat16(0xFFFF);
}

#define TULVI_LANES_TARGET
#include "engine/render/raster/fixed_blend-inl.h"

// One pixel in plain arithmetic, as the lane code below computes it.
template <EBlendMode B>
inline void BlendPixel(const uint32_t s[4], Color32& out) {
  const Pixel16 d{{uint32_t{out.r} << 8, uint32_t{out.g} << 8, uint32_t{out.b} << 8, uint32_t{out.a} << 8}};
  const Pixel16 r = BlendChannels<B>(Pixel16{{s[0], s[1], s[2], s[3]}}, d);
  out = {Narrow(r.c[0]), Narrow(r.c[1]), Narrow(r.c[2]), Narrow(r.c[3])};
}

// The per-draw constants of a one-colour texture (Source::color set).
inline void PrepareOneColor(Source& src) {
  const uint32_t alpha = MulHi(0xFF00, src.mod[3]), weight = src.white ? 65535 : Weight(alpha);
  src.opaqueWeighted = 0;
  for (int c = 0; c < 4; ++c) {
    if (c < 3)
      src.tinted[c] = static_cast<uint16_t>(src.white ? src.color[c] : MulHi(src.color[c], src.mod[c]));
    const uint32_t s = c == 3 ? MulHi(alpha, 65535) : MulHi(src.tinted[c], weight);
    src.opaqueWeighted |= uint64_t{s + 128} << (16 * c);
  }
  src.opaqueKeep = static_cast<uint16_t>(65535 - weight);
  const uint32_t r = src.color[0] >> 8, g = src.color[1] >> 8, b = src.color[2] >> 8;
  src.opaqueTexel = r | g << 8 | b << 16 | 0xFF000000u;
}

inline void Widen(Color32 c, uint32_t out[4]) {
  out[0] = uint32_t{c.r} << 8, out[1] = uint32_t{c.g} << 8, out[2] = uint32_t{c.b} << 8,
  out[3] = uint32_t{c.a} << 8;
}

inline V Lerp(V a, V b, V f) {
  return a - MulHi(a, f) + MulHi(b, f);
}
// The tint of a draw (or its colour, untextured) in the layout of two pixels.
inline V PairOf(const uint16_t c[4]) {
  return V{c[0], c[1], c[2], c[3], c[0], c[1], c[2], c[3]};
}

// Four shaded pixels (8.8 lanes) blended over dst and stored.
template <EBlendMode B>
inline void Store(Color32* dst, V lo, V hi) {
  simd::UIntV out;
  if constexpr (B == EBlendMode::Replace) {
    out = simd::NarrowPair(lo, hi);
  } else {
    const simd::UIntV d = simd::Load(dst);
    out = simd::NarrowPair(BlendChannels<B>(lo, simd::WidenLow(d)), BlendChannels<B>(hi, simd::WidenHigh(d)));
  }
  simd::Store(dst, out);
}

// Four pixels of single texels, still packed: groups of transparent texels are passed over and untinted
// opaque ones (any, for Replace) stored as they are before anything is widened. A tint always leaves
// some transparency (x * 65535 >> 16 < x), so tinted groups always blend.
template <EBlendMode B>
inline void GroupPacked(const Source& src, Color32* dst, simd::UIntV packed, V mod) {
  const simd::UIntV alphaBytes = simd::Splat32(0xFF000000u);
  const simd::UIntV a = packed & alphaBytes;
  if (SkipsTransparent(B) && simd::AllZero(a)) return;
  constexpr bool OPAQUE_STORES = B == EBlendMode::Alpha || B == EBlendMode::Premultiplied;
  if (src.white && (B == EBlendMode::Replace || (OPAQUE_STORES && simd::AllEqual(a, alphaBytes)))) {
    simd::Store(dst, packed);
    return;
  }
  V lo = simd::WidenLow(packed), hi = simd::WidenHigh(packed);
  if (!src.white) lo = MulHi(lo, mod), hi = MulHi(hi, mod);
  Store<B>(dst, lo, hi);
}

// Four pixels at dst (all inside the target), coordinates u, v of the four lanes.
template <EBlendMode B, ESample S>
inline void Group(const Source& src, Color32* dst, simd::IntV u, simd::IntV v, V mod, V solid) {
  V lo, hi;
  if constexpr (S == ESample::Solid) {
    lo = hi = solid;
  } else {
    if constexpr (S == ESample::Run) {
      GroupPacked<B>(src, dst, simd::Load(src.texels + simd::TexelIndices(u, v, src.w)[0]), mod);
      return;
    } else if constexpr (S == ESample::Point) {
      const simd::IntV idx = simd::TexelIndices(u, v, src.w);
      const simd::UIntV packed{simd::Bits(src.texels[idx[0]]), simd::Bits(src.texels[idx[1]]),
                               simd::Bits(src.texels[idx[2]]), simd::Bits(src.texels[idx[3]])};
      GroupPacked<B>(src, dst, packed, mod);
      return;
    } else if constexpr (S == ESample::Level) {
      // Each load holds a blended texel (low half) and its right neighbour (high half); both halves are
      // weighted by the pixel's fraction and the left texel takes its share off, as in Lerp.
      const simd::IntV idx = (u - (src.levelFirst << 16)) >> 16;
      auto at = [&](int lane) {
        V t;
        std::memcpy(&t, src.level + 4 * static_cast<size_t>(idx[lane]), sizeof(t));
        return t;
      };
      auto weighted = [&](V t, int lane) { return MulHi(t, simd::Splat16(static_cast<uint16_t>(u[lane]))); };
      const V t0 = at(0), t1 = at(1), t2 = at(2), t3 = at(3);
      const V m0 = weighted(t0, 0), m1 = weighted(t1, 1), m2 = weighted(t2, 2), m3 = weighted(t3, 3);
      lo = simd::LowHalves(t0, t1) - simd::LowHalves(m0, m1) + simd::HighHalves(m0, m1);
      hi = simd::LowHalves(t2, t3) - simd::LowHalves(m2, m3) + simd::HighHalves(m2, m3);
    } else {
      const simd::IntV idx = simd::TexelIndices(u, v, src.w);
      const int w = src.w;
      const Color32* p0 = src.texels + idx[0];
      const Color32* p1 = src.texels + idx[1];
      const Color32* p2 = src.texels + idx[2];
      const Color32* p3 = src.texels + idx[3];
      // Each pair holds a texel and its right neighbour; rows y and y + 1.
      const simd::UIntV r01 = simd::InterleaveLow(simd::Load2(p0), simd::Load2(p1)),
                        s01 = simd::InterleaveLow(simd::Load2(p0 + w), simd::Load2(p1 + w));
      const simd::UIntV r23 = simd::InterleaveLow(simd::Load2(p2), simd::Load2(p3)),
                        s23 = simd::InterleaveLow(simd::Load2(p2 + w), simd::Load2(p3 + w));
      // Each pixel's fractions over its four channels.
      auto fractions = [](simd::IntV c, int a, int b) {
        const uint16_t fa = static_cast<uint16_t>(c[a]), fb = static_cast<uint16_t>(c[b]);
        return V{fa, fa, fa, fa, fb, fb, fb, fb};
      };
      auto filter = [&](simd::UIntV row0, simd::UIntV row1, V wu, V wv) {
        const V a = simd::WidenLow(row0), b = simd::WidenHigh(row0);
        const V c = simd::WidenLow(row1), d = simd::WidenHigh(row1);
        return Lerp(Lerp(a, c, wv), Lerp(b, d, wv), wu);
      };
      lo = filter(r01, s01, fractions(u, 0, 1), fractions(v, 0, 1));
      hi = filter(r23, s23, fractions(u, 2, 3), fractions(v, 2, 3));
    }
    if (!src.white) lo = MulHi(lo, mod), hi = MulHi(hi, mod);
  }
  const V alphaLanes = AlphaLanesLike(lo);
  if constexpr (SkipsTransparent(B)) {
    if (simd::AllZero((lo | hi) & alphaLanes)) return;
  }
  // One colour over a whole group of four (all four always alike): stored as it is where opaque. Filtered
  // opaque pixels blend like the rest (their pixels do not depend on the destination either way).
  if constexpr (B == EBlendMode::Alpha && S == ESample::Solid) {
    if (simd::AllZero(((lo & hi) & alphaLanes) ^ (alphaLanes & simd::Splat16(0xFF00)))) {
      simd::Store(dst, simd::NarrowPair(lo, hi));
      return;
    }
  }
  Store<B>(dst, lo, hi);
}

#if defined(TULVI_SIMD_EIGHT_LANES)

// Rows eight pixels at a time on processors with AVX2 (the caller checks): the four-pixel groups'
// arithmetic in 256-bit registers, the same pixels.
template <EBlendMode B>
__attribute__((target("avx2"))) void DrawSolidWide(const Source& src, const Row& row);
template <EBlendMode B>
__attribute__((target("avx2"))) void DrawRunWide(const Source& src, Color32* dst, const Color32* texel,
                                                 int count, int room);
template <EBlendMode B, bool CLAMP>
__attribute__((target("avx2"))) void DrawBilinearWide(const Source& src, const Row& row, int32_t limitU,
                                                      int32_t limitV);
template <EBlendMode B, bool CLAMP>
__attribute__((target("avx2"))) void DrawLevelWide(const Source& src, const Row& row, int32_t limitU);

#endif

}  // namespace tulvi::engine::lanes
