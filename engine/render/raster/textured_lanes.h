#pragma once
// The pieces the textured pixel loop shares between its row code (textured_raster.cpp) and its lane
// kernels: what a draw reads (Source), a row, the scalar reference arithmetic, the four-pixel SSE2 groups,
// and the eight-pixel AVX2 rows (textured_lanes_wide.cpp) chosen at load time.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/core/math.h"
#include "engine/render/blend_mode.h"
#include "engine/render/raster/raster_cover.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#define TULVI_RASTER_WIDE 1
#endif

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
  // A texture whose texels share one colour and differ in alpha alone (TexelSummary): for bilinear
  // rows the alphas of each 2 x 2 cell of texels, or null.
  const uint32_t* alphaCells = nullptr;
  bool oneColour = false;  // every texel has colour (8.8 per channel)
  uint16_t colour[3] = {0, 0, 0};
  // Worked out once per draw by PrepareOneColour: the colour tinted, and how an opaque texel of it blends
  // under the tint (s x weight + 128 per channel from the low lane up, and the destination's weight).
  uint16_t tinted[3] = {0, 0, 0};
  uint64_t opaqueWeighted = 0;
  uint16_t opaqueKeep = 0;
  uint32_t opaqueTexel = 0;  // an opaque texel as stored untinted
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
// 8.8 alpha to a 0.16 weight (65280 -> 65535). The scalar helpers serve only builds without SSE2.
[[maybe_unused]] inline uint32_t Weight(uint32_t a) {
  return a + (a >> 8);
}
[[maybe_unused]] inline uint8_t Narrow(uint32_t x) {
  return static_cast<uint8_t>(std::min<uint32_t>(AddSat(x, 128) >> 8, 255));
}

// The per-draw constants of a one-colour texture (Source::colour set).
inline void PrepareOneColour(Source& src) {
  const uint32_t alpha = MulHi(0xFF00, src.mod[3]), weight = src.white ? 65535 : Weight(alpha);
  src.opaqueWeighted = 0;
  for (int c = 0; c < 4; ++c) {
    if (c < 3)
      src.tinted[c] = static_cast<uint16_t>(src.white ? src.colour[c] : MulHi(src.colour[c], src.mod[c]));
    const uint32_t s = c == 3 ? MulHi(alpha, 65535) : MulHi(src.tinted[c], weight);
    src.opaqueWeighted |= uint64_t{s + 128} << (16 * c);
  }
  src.opaqueKeep = static_cast<uint16_t>(65535 - weight);
  const uint32_t r = src.colour[0] >> 8, g = src.colour[1] >> 8, b = src.colour[2] >> 8;
  src.opaqueTexel = r | g << 8 | b << 16 | 0xFF000000u;
}

// One pixel in plain arithmetic; the lane code below computes exactly the same.
template <EBlendMode B>
inline void BlendPixel(const uint32_t s[4], Color32& out) {
  uint32_t d[4] = {uint32_t{out.r} << 8, uint32_t{out.g} << 8, uint32_t{out.b} << 8, uint32_t{out.a} << 8};
  uint32_t r[4];
  const uint32_t a = Weight(s[3]), ia = 65535 - a;
  for (int c = 0; c < 4; ++c) {
    const bool alpha = c == 3;
    if constexpr (B == EBlendMode::Alpha) {
      r[c] = MulHi(s[c], alpha ? 65535 : a) + MulHi(d[c], ia);
    } else if constexpr (B == EBlendMode::Premultiplied) {
      r[c] = AddSat(s[c], MulHi(d[c], ia));
    } else if constexpr (B == EBlendMode::Additive) {
      r[c] = AddSat(d[c], MulHi(s[c], alpha ? 65535 : a));
    } else if constexpr (B == EBlendMode::Multiply) {
      r[c] = MulHi(d[c], alpha ? 65535 : Weight(s[c]));
    } else if constexpr (B == EBlendMode::Erase) {
      r[c] = MulHi(d[c], alpha ? ia : 65535);
    } else {
      r[c] = s[c];
    }
  }
  out = {Narrow(r[0]), Narrow(r[1]), Narrow(r[2]), Narrow(r[3])};
}

inline void Widen(Color32 c, uint32_t out[4]) {
  out[0] = uint32_t{c.r} << 8, out[1] = uint32_t{c.g} << 8, out[2] = uint32_t{c.b} << 8,
  out[3] = uint32_t{c.a} << 8;
}

#if defined(__SSE2__)

using V = __m128i;

inline V MulHi(V a, V b) {
  return _mm_mulhi_epu16(a, b);
}
inline V AlphaOf(V x) {
  return _mm_shufflehi_epi16(_mm_shufflelo_epi16(x, 0xFF), 0xFF);
}
inline V Weight(V a) {
  return _mm_add_epi16(a, _mm_srli_epi16(a, 8));
}
inline V Lerp(V a, V b, V f) {
  return _mm_add_epi16(_mm_sub_epi16(a, MulHi(a, f)), MulHi(b, f));
}
inline V AlphaLanes() {
  return _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
}
inline V Ones() {
  return _mm_set1_epi16(-1);
}
inline V NarrowPair(V lo, V hi) {
  const V half = _mm_set1_epi16(128);
  return _mm_packus_epi16(_mm_srli_epi16(_mm_adds_epu16(lo, half), 8),
                          _mm_srli_epi16(_mm_adds_epu16(hi, half), 8));
}

// Two pixels of 8.8 lanes blended over two destination pixels of 8.8 lanes.
template <EBlendMode B>
inline V BlendLanes(V s, V d) {
  const V alphaLanes = AlphaLanes(), ones = Ones();
  const V a = Weight(AlphaOf(s)), ia = _mm_xor_si128(a, ones);
  if constexpr (B == EBlendMode::Alpha) {
    return _mm_add_epi16(MulHi(s, _mm_or_si128(a, alphaLanes)), MulHi(d, ia));
  } else if constexpr (B == EBlendMode::Premultiplied) {
    return _mm_adds_epu16(s, MulHi(d, ia));
  } else if constexpr (B == EBlendMode::Additive) {
    return _mm_adds_epu16(d, MulHi(s, _mm_or_si128(a, alphaLanes)));
  } else if constexpr (B == EBlendMode::Multiply) {
    return MulHi(d, _mm_or_si128(Weight(s), alphaLanes));
  } else if constexpr (B == EBlendMode::Erase) {
    return MulHi(d, _mm_or_si128(_mm_and_si128(ia, alphaLanes), _mm_andnot_si128(alphaLanes, ones)));
  } else {
    return s;
  }
}

inline V Load4(const Color32* p) {
  return _mm_loadu_si128(reinterpret_cast<const V*>(p));
}
inline V Load2(const Color32* p) {
  return _mm_loadl_epi64(reinterpret_cast<const V*>(p));
}
inline V Load1(const Color32* p) {
  int32_t bits;
  std::memcpy(&bits, p, sizeof(bits));
  return _mm_cvtsi32_si128(bits);
}
inline int Lane(V v, int i) {
  switch (i) {
    case 0:
      return _mm_cvtsi128_si32(v);
    case 1:
      return _mm_cvtsi128_si32(_mm_shuffle_epi32(v, 0x55));
    case 2:
      return _mm_cvtsi128_si32(_mm_shuffle_epi32(v, 0xAA));
    default:
      return _mm_cvtsi128_si32(_mm_shuffle_epi32(v, 0xFF));
  }
}
inline V Clamp32(V x, V lo, V hi) {
  V below = _mm_cmplt_epi32(x, lo), above = _mm_cmpgt_epi32(x, hi);
  x = _mm_or_si128(_mm_and_si128(below, lo), _mm_andnot_si128(below, x));
  return _mm_or_si128(_mm_and_si128(above, hi), _mm_andnot_si128(above, x));
}

// Four shaded pixels (8.8 lanes) blended over dst and stored.
template <EBlendMode B>
inline void Store(Color32* dst, V lo, V hi) {
  V out;
  if constexpr (B == EBlendMode::Replace) {
    out = NarrowPair(lo, hi);
  } else {
    const V zero = _mm_setzero_si128(), d = Load4(dst);
    out = NarrowPair(BlendLanes<B>(lo, _mm_unpacklo_epi8(zero, d)),
                     BlendLanes<B>(hi, _mm_unpackhi_epi8(zero, d)));
  }
  _mm_storeu_si128(reinterpret_cast<V*>(dst), out);
}

// Four pixels of single texels, still packed: groups of transparent texels are passed over and untinted
// opaque ones (any, for Replace) stored as they are before anything is widened. A tint always leaves
// some transparency (x * 65535 >> 16 < x), so tinted groups always blend.
template <EBlendMode B>
inline void GroupPacked(const Source& src, Color32* dst, V packed, V mod) {
  const V zero = _mm_setzero_si128(), alphaBytes = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  const V a = _mm_and_si128(packed, alphaBytes);
  if (SkipsTransparent(B) && _mm_movemask_epi8(_mm_cmpeq_epi32(a, zero)) == 0xFFFF) return;
  constexpr bool OPAQUE_STORES = B == EBlendMode::Alpha || B == EBlendMode::Premultiplied;
  if (src.white && (B == EBlendMode::Replace ||
                    (OPAQUE_STORES && _mm_movemask_epi8(_mm_cmpeq_epi32(a, alphaBytes)) == 0xFFFF))) {
    _mm_storeu_si128(reinterpret_cast<V*>(dst), packed);
    return;
  }
  V lo = _mm_unpacklo_epi8(zero, packed), hi = _mm_unpackhi_epi8(zero, packed);
  if (!src.white) lo = MulHi(lo, mod), hi = MulHi(hi, mod);
  Store<B>(dst, lo, hi);
}

// Texel indices of four coordinates; every lane is inside the texture.
inline V Indices(V u, V v, V width) {
  // The texel row times the width in one multiply-add of 16-bit halves (both below 32768).
  return _mm_add_epi32(_mm_madd_epi16(_mm_srai_epi32(v, 16), width), _mm_srai_epi32(u, 16));
}

// Four pixels at dst (all inside the target), coordinates u, v of the four lanes.
template <EBlendMode B, ESample S>
inline void Group(const Source& src, Color32* dst, V u, V v, V width, V mod, V solid) {
  const V zero = _mm_setzero_si128();
  V lo, hi;
  if constexpr (S == ESample::Solid) {
    lo = hi = solid;
  } else {
    if constexpr (S == ESample::Run) {
      GroupPacked<B>(src, dst, Load4(src.texels + _mm_cvtsi128_si32(Indices(u, v, width))), mod);
      return;
    } else if constexpr (S == ESample::Point) {
      const V idx = Indices(u, v, width);
      const V t01 = _mm_unpacklo_epi32(Load1(src.texels + Lane(idx, 0)), Load1(src.texels + Lane(idx, 1)));
      const V t23 = _mm_unpacklo_epi32(Load1(src.texels + Lane(idx, 2)), Load1(src.texels + Lane(idx, 3)));
      GroupPacked<B>(src, dst, _mm_unpacklo_epi64(t01, t23), mod);
      return;
    } else if constexpr (S == ESample::Level) {
      // Each load holds a blended texel (low half) and its right neighbour (high half); both halves are
      // weighted by the pixel's fraction and the left texel takes its share off, as in Lerp.
      const V idx = _mm_srai_epi32(_mm_sub_epi32(u, _mm_set1_epi32(src.levelFirst << 16)), 16);
      V f = _mm_and_si128(u, _mm_set1_epi32(0xFFFF));
      f = _mm_or_si128(f, _mm_slli_epi32(f, 16));
      auto at = [&](int lane) {
        return _mm_loadu_si128(
            reinterpret_cast<const V*>(src.level + 4 * static_cast<size_t>(Lane(idx, lane))));
      };
      const V t0 = at(0), t1 = at(1), t2 = at(2), t3 = at(3);
      const V m0 = MulHi(t0, _mm_shuffle_epi32(f, 0x00)), m1 = MulHi(t1, _mm_shuffle_epi32(f, 0x55));
      const V m2 = MulHi(t2, _mm_shuffle_epi32(f, 0xAA)), m3 = MulHi(t3, _mm_shuffle_epi32(f, 0xFF));
      lo = _mm_add_epi16(_mm_sub_epi16(_mm_unpacklo_epi64(t0, t1), _mm_unpacklo_epi64(m0, m1)),
                         _mm_unpackhi_epi64(m0, m1));
      hi = _mm_add_epi16(_mm_sub_epi16(_mm_unpacklo_epi64(t2, t3), _mm_unpacklo_epi64(m2, m3)),
                         _mm_unpackhi_epi64(m2, m3));
    } else {
      const V idx = Indices(u, v, width);
      const int w = src.w;
      const Color32* p0 = src.texels + Lane(idx, 0);
      const Color32* p1 = src.texels + Lane(idx, 1);
      const Color32* p2 = src.texels + Lane(idx, 2);
      const Color32* p3 = src.texels + Lane(idx, 3);
      // Each load holds a texel and its right neighbour; rows y and y + 1.
      const V r01 = _mm_unpacklo_epi32(Load2(p0), Load2(p1)),
              s01 = _mm_unpacklo_epi32(Load2(p0 + w), Load2(p1 + w));
      const V r23 = _mm_unpacklo_epi32(Load2(p2), Load2(p3)),
              s23 = _mm_unpacklo_epi32(Load2(p2 + w), Load2(p3 + w));
      // Fractions in both halves of each 32-bit lane, then spread over each pixel's four channels.
      const V lowMask = _mm_set1_epi32(0xFFFF);
      V fu = _mm_and_si128(u, lowMask), fv = _mm_and_si128(v, lowMask);
      fu = _mm_or_si128(fu, _mm_slli_epi32(fu, 16));
      fv = _mm_or_si128(fv, _mm_slli_epi32(fv, 16));
      auto filter = [&](V row0, V row1, V wu, V wv) {
        const V a = _mm_unpacklo_epi8(zero, row0), b = _mm_unpackhi_epi8(zero, row0);
        const V c = _mm_unpacklo_epi8(zero, row1), d = _mm_unpackhi_epi8(zero, row1);
        return Lerp(Lerp(a, c, wv), Lerp(b, d, wv), wu);
      };
      lo = filter(r01, s01, _mm_shuffle_epi32(fu, 0x50), _mm_shuffle_epi32(fv, 0x50));
      hi = filter(r23, s23, _mm_shuffle_epi32(fu, 0xFA), _mm_shuffle_epi32(fv, 0xFA));
    }
    if (!src.white) lo = MulHi(lo, mod), hi = MulHi(hi, mod);
  }
  const V alphaLanes = AlphaLanes();
  if constexpr (SkipsTransparent(B)) {
    const V a = _mm_and_si128(_mm_or_si128(lo, hi), alphaLanes);
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(a, zero)) == 0xFFFF) return;
  }
  // One colour over a whole group of four (all four always alike): stored as it is where opaque. Filtered
  // opaque pixels blend like the rest (their pixels do not depend on the destination either way).
  if constexpr (B == EBlendMode::Alpha && S == ESample::Solid) {
    const V opaque = _mm_and_si128(alphaLanes, _mm_set1_epi16(static_cast<short>(0xFF00)));
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(_mm_and_si128(lo, hi), alphaLanes), opaque)) ==
        0xFFFF) {
      _mm_storeu_si128(reinterpret_cast<V*>(dst), NarrowPair(lo, hi));
      return;
    }
  }
  Store<B>(dst, lo, hi);
}

#endif

#if defined(TULVI_RASTER_WIDE)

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
