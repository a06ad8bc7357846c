#include "engine/render/textured_raster.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/render/rasterizer.h"
#include "engine/render/render_texture.h"
#include "engine/render/span_walker.h"
#include "engine/render/texture_sampler.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#define TULVI_RASTER_WIDE 1
#endif

namespace tulvi::engine {
namespace {

// How a row reads its texels: none (colour alone), a run of consecutive texels of one texel row, one
// texel per pixel anywhere, four blended texels per pixel, or (rows that keep v, magnified or one to
// one) two neighbours of a texel row blended once for the whole row.
enum class ESample { Solid, Run, Point, Bilinear, Level };

// Fixed-point texel coordinates stay far from overflow: 16.16 holds +-32768 texels.
constexpr double MAX_TEXEL_COORD = 16000.0;
constexpr int32_t ONE = 1 << 16;
// Bilinear rows whose coordinates lie this close to texel centres (1/512 texel) read single texels: the
// neighbours' weight could not move a channel by half a step.
constexpr int32_t CENTRE_SLACK = 128;
// Rows shorter than this are not worth blending their texel rows first.
constexpr int LEVEL_MIN_PIXELS = 8;

struct Source {
  const Color32* texels = nullptr;
  int w = 1, h = 1;
  uint16_t mod[4] = {65535, 65535, 65535, 65535};  // vertex colour x tint per channel, 0..65535
  uint16_t solid[4] = {0, 0, 0, 0};                // the same as an 8.8 colour, for untextured draws
  bool white = true;                               // mod is all ones: texels pass unchanged
  // Level rows: the two texel rows blended by the row's v, 8.8 per channel, from texel levelFirst on.
  const uint16_t* level = nullptr;
  int levelFirst = 0;
};

// A row: count pixels from dst, texel coordinates (16.16) of its first pixel and steps per pixel.
struct Row {
  Color32* dst;
  int count;
  int32_t u, v, du, dv;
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
// 8.8 alpha to a 0.16 weight (65280 -> 65535). The scalar helpers serve only builds without SSE2.
[[maybe_unused]] inline uint32_t Weight(uint32_t a) {
  return a + (a >> 8);
}
[[maybe_unused]] inline uint8_t Narrow(uint32_t x) {
  return static_cast<uint8_t>(std::min<uint32_t>(AddSat(x, 128) >> 8, 255));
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
        for (int c = 0; c < 4; ++c) {
          const uint32_t x0 = MulHi(c00[c], 65535 - fv) + MulHi(c01[c], fv);
          const uint32_t x1 = MulHi(c10[c], 65535 - fv) + MulHi(c11[c], fv);
          s[c] = MulHi(x0, 65535 - fu) + MulHi(x1, fu);
        }
      } else {
        Widen(*p, s);
      }
      if (!src.white)
        for (int c = 0; c < 4; ++c) s[c] = MulHi(s[c], src.mod[c]);
    }
    if (SkipsTransparent(B) && s[3] == 0) continue;
    BlendPixel<B>(s, row.dst[i]);
  }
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

#if defined(TULVI_RASTER_WIDE)

// Runs eight pixels at a time on processors with AVX2: GroupPacked's arithmetic in 256-bit registers
// (each half a group of four, since unpacking and packing stay within halves). Returns the pixels done.
const bool HAS_AVX2 = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
std::atomic<bool> wideRows{HAS_AVX2};

using W = __m256i;

#define TULVI_AVX2 __attribute__((target("avx2"))) inline

TULVI_AVX2 W NarrowWide(W lo, W hi) {
  const W half = _mm256_set1_epi16(128);
  return _mm256_packus_epi16(_mm256_srli_epi16(_mm256_adds_epu16(lo, half), 8),
                             _mm256_srli_epi16(_mm256_adds_epu16(hi, half), 8));
}

template <EBlendMode B>
TULVI_AVX2 W BlendWide(W s, W d, W alphaLanes) {
  const W ones = _mm256_set1_epi16(-1);
  const W sa = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s, 0xFF), 0xFF);
  const W a = _mm256_add_epi16(sa, _mm256_srli_epi16(sa, 8)), ia = _mm256_xor_si256(a, ones);
  if constexpr (B == EBlendMode::Alpha) {
    return _mm256_add_epi16(_mm256_mulhi_epu16(s, _mm256_or_si256(a, alphaLanes)), _mm256_mulhi_epu16(d, ia));
  } else if constexpr (B == EBlendMode::Premultiplied) {
    return _mm256_adds_epu16(s, _mm256_mulhi_epu16(d, ia));
  } else if constexpr (B == EBlendMode::Additive) {
    return _mm256_adds_epu16(d, _mm256_mulhi_epu16(s, _mm256_or_si256(a, alphaLanes)));
  } else if constexpr (B == EBlendMode::Multiply) {
    const W ws = _mm256_add_epi16(s, _mm256_srli_epi16(s, 8));
    return _mm256_mulhi_epu16(d, _mm256_or_si256(ws, alphaLanes));
  } else if constexpr (B == EBlendMode::Erase) {
    return _mm256_mulhi_epu16(
        d, _mm256_or_si256(_mm256_and_si256(ia, alphaLanes), _mm256_andnot_si256(alphaLanes, ones)));
  } else {
    return s;
  }
}

// The first n pixels of eight (all eight unless MASKED): lanes past them read and write nothing.
TULVI_AVX2 W RowMask(int n) {
  return _mm256_cmpgt_epi32(_mm256_set1_epi32(n), _mm256_set_epi32(7, 6, 5, 4, 3, 2, 1, 0));
}
template <bool MASKED>
TULVI_AVX2 W LoadWide(const Color32* p, W mask) {
  if constexpr (MASKED) return _mm256_maskload_epi32(reinterpret_cast<const int*>(p), mask);
  return _mm256_loadu_si256(reinterpret_cast<const W*>(p));
}
template <bool MASKED>
TULVI_AVX2 void StoreWide(Color32* p, W value, W mask) {
  if constexpr (MASKED)
    _mm256_maskstore_epi32(reinterpret_cast<int*>(p), mask, value);
  else
    _mm256_storeu_si256(reinterpret_cast<W*>(p), value);
}

// The colour of a tinted draw in the layout of lo and hi.
TULVI_AVX2 W ModWide(const Source& src) {
  return _mm256_set1_epi64x(static_cast<long long>(uint64_t{src.mod[0]} | uint64_t{src.mod[1]} << 16 |
                                                   uint64_t{src.mod[2]} << 32 | uint64_t{src.mod[3]} << 48));
}

// Eight pixels of a run. Texels pass unchanged through blending where opaque and untinted, so storing
// them as they are gives the same pixels whatever the grouping; the masked lanes read as transparent.
template <EBlendMode B, bool MASKED>
TULVI_AVX2 void RunGroupWide(const Source& src, W mod, Color32* dst, const Color32* texel, W mask) {
  const W zero = _mm256_setzero_si256(), alphaBytes = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  const W alphaLanes = _mm256_set1_epi64x(static_cast<long long>(0xFFFF000000000000ull));
  constexpr bool OPAQUE_STORES = B == EBlendMode::Alpha || B == EBlendMode::Premultiplied;
  const W packed = LoadWide<MASKED>(texel, mask);
  if (SkipsTransparent(B) && _mm256_testz_si256(packed, alphaBytes)) return;
  if (src.white && (B == EBlendMode::Replace ||
                    (OPAQUE_STORES && _mm256_movemask_epi8(_mm256_cmpeq_epi32(
                                          _mm256_and_si256(packed, alphaBytes), alphaBytes)) == -1))) {
    StoreWide<MASKED>(dst, packed, mask);
    return;
  }
  W lo = _mm256_unpacklo_epi8(zero, packed), hi = _mm256_unpackhi_epi8(zero, packed);
  if (!src.white) lo = _mm256_mulhi_epu16(lo, mod), hi = _mm256_mulhi_epu16(hi, mod);
  if constexpr (B == EBlendMode::Replace) {
    StoreWide<MASKED>(dst, NarrowWide(lo, hi), mask);
  } else {
    const W d = LoadWide<MASKED>(dst, mask);
    StoreWide<MASKED>(dst,
                      NarrowWide(BlendWide<B>(lo, _mm256_unpacklo_epi8(zero, d), alphaLanes),
                                 BlendWide<B>(hi, _mm256_unpackhi_epi8(zero, d), alphaLanes)),
                      mask);
  }
}

template <EBlendMode B>
__attribute__((target("avx2"))) void DrawRunWide(const Source& src, Color32* dst, const Color32* texel,
                                                 int count) {
  const W mod = ModWide(src), all = _mm256_set1_epi32(-1);
  int i = 0;
  for (; i + 8 <= count; i += 8) RunGroupWide<B, false>(src, mod, dst + i, texel + i, all);
  if (i < count) RunGroupWide<B, true>(src, mod, dst + i, texel + i, RowMask(count - i));
}

// Texel pairs (a texel and its right neighbour) of pixels a, b in the low half and c, d in the high half,
// laid out as the 4-pixel code lays out pixels 0, 1.
TULVI_AVX2 W PairsWide(const Color32* texels, const int32_t* idx, int a, int b, int c, int d) {
  const V low = _mm_unpacklo_epi32(Load2(texels + idx[a]), Load2(texels + idx[b]));
  const V high = _mm_unpacklo_epi32(Load2(texels + idx[c]), Load2(texels + idx[d]));
  return _mm256_set_m128i(high, low);
}

TULVI_AVX2 W FilterWide(W row0, W row1, W wu, W wv) {
  const W zero = _mm256_setzero_si256(), ones = _mm256_set1_epi16(-1), iwv = _mm256_xor_si256(wv, ones);
  const W a = _mm256_unpacklo_epi8(zero, row0), b = _mm256_unpackhi_epi8(zero, row0);
  const W c = _mm256_unpacklo_epi8(zero, row1), d = _mm256_unpackhi_epi8(zero, row1);
  const W x0 = _mm256_add_epi16(_mm256_mulhi_epu16(a, iwv), _mm256_mulhi_epu16(c, wv));
  const W x1 = _mm256_add_epi16(_mm256_mulhi_epu16(b, iwv), _mm256_mulhi_epu16(d, wv));
  return _mm256_add_epi16(_mm256_mulhi_epu16(x0, _mm256_xor_si256(wu, ones)), _mm256_mulhi_epu16(x1, wu));
}

// Eight filtered pixels (8.8 lanes, laid out as the unpacked halves of dst) tinted, blended and stored, as
// Group does for each group of four: opaque pixels are stored unblended only where all four of their group
// are, since the two differ in the last bit for filtered values.
template <EBlendMode B, bool MASKED>
TULVI_AVX2 void ShadeWide(const Source& src, W mod, Color32* dst, W lo, W hi, W mask) {
  const W zero = _mm256_setzero_si256();
  const W alphaLanes = _mm256_set1_epi64x(static_cast<long long>(0xFFFF000000000000ull));
  const W opaque = _mm256_set1_epi64x(static_cast<long long>(0xFF00000000000000ull));
  if (!src.white) lo = _mm256_mulhi_epu16(lo, mod), hi = _mm256_mulhi_epu16(hi, mod);
  if (SkipsTransparent(B) && _mm256_testz_si256(_mm256_or_si256(lo, hi), alphaLanes)) return;
  if constexpr (B == EBlendMode::Replace) {
    StoreWide<MASKED>(dst, NarrowWide(lo, hi), mask);
    return;
  }
  uint32_t opaqueHalves = 0;
  if constexpr (B == EBlendMode::Alpha) {
    const uint32_t bits = static_cast<uint32_t>(_mm256_movemask_epi8(
        _mm256_cmpeq_epi16(_mm256_and_si256(_mm256_and_si256(lo, hi), alphaLanes), opaque)));
    opaqueHalves = ((bits & 0xFFFF) == 0xFFFF ? 0x0F : 0) | ((bits >> 16) == 0xFFFF ? 0xF0 : 0);
    if (opaqueHalves == 0xFF) {
      StoreWide<MASKED>(dst, NarrowWide(lo, hi), mask);
      return;
    }
  }
  const W d = LoadWide<MASKED>(dst, mask);
  W result = NarrowWide(BlendWide<B>(lo, _mm256_unpacklo_epi8(zero, d), alphaLanes),
                        BlendWide<B>(hi, _mm256_unpackhi_epi8(zero, d), alphaLanes));
  if (opaqueHalves == 0x0F)
    result = _mm256_blend_epi32(result, NarrowWide(lo, hi), 0x0F);
  else if (opaqueHalves == 0xF0)
    result = _mm256_blend_epi32(result, NarrowWide(lo, hi), 0xF0);
  StoreWide<MASKED>(dst, result, mask);
}

// Coordinates of pixels 0..7 of a row.
TULVI_AVX2 W StartWide(int32_t start, int32_t step) {
  const W steps = _mm256_set_epi32(7, 6, 5, 4, 3, 2, 1, 0);
  return _mm256_add_epi32(_mm256_set1_epi32(start), _mm256_mullo_epi32(steps, _mm256_set1_epi32(step)));
}

// Eight pixels of a bilinear row, as Group<B, Bilinear> computes them; clamped lanes past the row's end
// take part in the group's decisions as there.
template <EBlendMode B, bool CLAMP, bool MASKED>
TULVI_AVX2 void BilinearGroupWide(const Source& src, W mod, Color32* dst, W u, W v, W maxU, W maxV, W mask) {
  const W zero = _mm256_setzero_si256(), lowMask = _mm256_set1_epi32(0xFFFF),
          width = _mm256_set1_epi32(src.w);
  if constexpr (CLAMP) {
    u = _mm256_min_epi32(_mm256_max_epi32(u, zero), maxU);
    v = _mm256_min_epi32(_mm256_max_epi32(v, zero), maxV);
  }
  alignas(32) int32_t idx[8];
  _mm256_store_si256(
      reinterpret_cast<W*>(idx),
      _mm256_add_epi32(_mm256_madd_epi16(_mm256_srai_epi32(v, 16), width), _mm256_srai_epi32(u, 16)));
  W fu = _mm256_and_si256(u, lowMask), fv = _mm256_and_si256(v, lowMask);
  fu = _mm256_or_si256(fu, _mm256_slli_epi32(fu, 16));
  fv = _mm256_or_si256(fv, _mm256_slli_epi32(fv, 16));
  const Color32* below = src.texels + src.w;
  const W lo = FilterWide(PairsWide(src.texels, idx, 0, 1, 4, 5), PairsWide(below, idx, 0, 1, 4, 5),
                          _mm256_shuffle_epi32(fu, 0x50), _mm256_shuffle_epi32(fv, 0x50));
  const W hi = FilterWide(PairsWide(src.texels, idx, 2, 3, 6, 7), PairsWide(below, idx, 2, 3, 6, 7),
                          _mm256_shuffle_epi32(fu, 0xFA), _mm256_shuffle_epi32(fv, 0xFA));
  ShadeWide<B, MASKED>(src, mod, dst, lo, hi, mask);
}

// Bilinear rows eight pixels at a time, the last few through a mask.
template <EBlendMode B, bool CLAMP>
__attribute__((target("avx2"))) void DrawBilinearWide(const Source& src, const Row& row, int32_t limitU,
                                                      int32_t limitV) {
  const W mod = ModWide(src), all = _mm256_set1_epi32(-1);
  const W maxU = _mm256_set1_epi32(limitU), maxV = _mm256_set1_epi32(limitV);
  W u = StartWide(row.u, row.du), v = StartWide(row.v, row.dv);
  const W du = _mm256_set1_epi32(8 * row.du), dv = _mm256_set1_epi32(8 * row.dv);
  int i = 0;
  for (; i + 8 <= row.count; i += 8, u = _mm256_add_epi32(u, du), v = _mm256_add_epi32(v, dv))
    BilinearGroupWide<B, CLAMP, false>(src, mod, row.dst + i, u, v, maxU, maxV, all);
  if (i < row.count)
    BilinearGroupWide<B, true, true>(src, mod, row.dst + i, u, v, maxU, maxV, RowMask(row.count - i));
}

// Two pixels of a level row: each load holds a blended texel and its right neighbour, weighted left in the
// low half and right in the high half, then the halves are added (Group<B, Level>).
TULVI_AVX2 W LevelPairWide(const uint16_t* level, const int32_t* idx, int a, int b, W fa, W fb) {
  const W leftHalf = _mm256_set_epi32(0, 0, -1, -1, 0, 0, -1, -1);
  auto load = [](const uint16_t* p) { return _mm_loadu_si128(reinterpret_cast<const V*>(p)); };
  const W ta = _mm256_set_m128i(load(level + 4 * static_cast<size_t>(idx[a + 4])),
                                load(level + 4 * static_cast<size_t>(idx[a])));
  const W tb = _mm256_set_m128i(load(level + 4 * static_cast<size_t>(idx[b + 4])),
                                load(level + 4 * static_cast<size_t>(idx[b])));
  const W ma = _mm256_mulhi_epu16(ta, _mm256_xor_si256(fa, leftHalf));
  const W mb = _mm256_mulhi_epu16(tb, _mm256_xor_si256(fb, leftHalf));
  return _mm256_add_epi16(_mm256_unpacklo_epi64(ma, mb), _mm256_unpackhi_epi64(ma, mb));
}

template <EBlendMode B, bool CLAMP, bool MASKED>
TULVI_AVX2 void LevelGroupWide(const Source& src, W mod, Color32* dst, W u, W maxU, W mask) {
  const W zero = _mm256_setzero_si256(), lowMask = _mm256_set1_epi32(0xFFFF);
  if constexpr (CLAMP) u = _mm256_min_epi32(_mm256_max_epi32(u, zero), maxU);
  alignas(32) int32_t idx[8];
  _mm256_store_si256(reinterpret_cast<W*>(idx),
                     _mm256_srai_epi32(_mm256_sub_epi32(u, _mm256_set1_epi32(src.levelFirst << 16)), 16));
  W f = _mm256_and_si256(u, lowMask);
  f = _mm256_or_si256(f, _mm256_slli_epi32(f, 16));
  const W lo =
      LevelPairWide(src.level, idx, 0, 1, _mm256_shuffle_epi32(f, 0x00), _mm256_shuffle_epi32(f, 0x55));
  const W hi =
      LevelPairWide(src.level, idx, 2, 3, _mm256_shuffle_epi32(f, 0xAA), _mm256_shuffle_epi32(f, 0xFF));
  ShadeWide<B, MASKED>(src, mod, dst, lo, hi, mask);
}

// Level rows eight pixels at a time, the last few through a mask.
template <EBlendMode B, bool CLAMP>
__attribute__((target("avx2"))) void DrawLevelWide(const Source& src, const Row& row, int32_t limitU) {
  const W mod = ModWide(src), all = _mm256_set1_epi32(-1), maxU = _mm256_set1_epi32(limitU);
  W u = StartWide(row.u, row.du);
  const W du = _mm256_set1_epi32(8 * row.du);
  int i = 0;
  for (; i + 8 <= row.count; i += 8, u = _mm256_add_epi32(u, du))
    LevelGroupWide<B, CLAMP, false>(src, mod, row.dst + i, u, maxU, all);
  if (i < row.count) LevelGroupWide<B, true, true>(src, mod, row.dst + i, u, maxU, RowMask(row.count - i));
}

#undef TULVI_AVX2

#endif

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
      // Each load holds a blended texel and its right neighbour; the weights take the left one in the
      // low half, the right one in the high half, and the halves are added.
      const V idx = _mm_srai_epi32(_mm_sub_epi32(u, _mm_set1_epi32(src.levelFirst << 16)), 16);
      V f = _mm_and_si128(u, _mm_set1_epi32(0xFFFF));
      f = _mm_or_si128(f, _mm_slli_epi32(f, 16));
      const V leftHalf = _mm_set_epi32(0, 0, -1, -1);
      auto at = [&](int lane) {
        return _mm_loadu_si128(
            reinterpret_cast<const V*>(src.level + 4 * static_cast<size_t>(Lane(idx, lane))));
      };
      const V m0 = MulHi(at(0), _mm_xor_si128(_mm_shuffle_epi32(f, 0x00), leftHalf));
      const V m1 = MulHi(at(1), _mm_xor_si128(_mm_shuffle_epi32(f, 0x55), leftHalf));
      const V m2 = MulHi(at(2), _mm_xor_si128(_mm_shuffle_epi32(f, 0xAA), leftHalf));
      const V m3 = MulHi(at(3), _mm_xor_si128(_mm_shuffle_epi32(f, 0xFF), leftHalf));
      lo = _mm_add_epi16(_mm_unpacklo_epi64(m0, m1), _mm_unpackhi_epi64(m0, m1));
      hi = _mm_add_epi16(_mm_unpacklo_epi64(m2, m3), _mm_unpackhi_epi64(m2, m3));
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
      const V ones = Ones();
      auto filter = [&](V row0, V row1, V wu, V wv) {
        const V a = _mm_unpacklo_epi8(zero, row0), b = _mm_unpackhi_epi8(zero, row0);
        const V c = _mm_unpacklo_epi8(zero, row1), d = _mm_unpackhi_epi8(zero, row1);
        const V iwv = _mm_xor_si128(wv, ones);
        const V x0 = _mm_add_epi16(MulHi(a, iwv), MulHi(c, wv));
        const V x1 = _mm_add_epi16(MulHi(b, iwv), MulHi(d, wv));
        return _mm_add_epi16(MulHi(x0, _mm_xor_si128(wu, ones)), MulHi(x1, wu));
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
  if constexpr (B == EBlendMode::Alpha) {
    const V opaque = _mm_and_si128(alphaLanes, _mm_set1_epi16(static_cast<short>(0xFF00)));
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(_mm_and_si128(lo, hi), alphaLanes), opaque)) ==
        0xFFFF) {
      _mm_storeu_si128(reinterpret_cast<V*>(dst), NarrowPair(lo, hi));
      return;
    }
  }
  Store<B>(dst, lo, hi);
}

template <EBlendMode B, ESample S, bool CLAMP>
void DrawRowLanes(const Source& src, const Row& row) {
  constexpr bool PAIRS = S == ESample::Bilinear || S == ESample::Level;
  const int32_t limitU = PAIRS ? ((src.w - 1) << 16) - 1 : (src.w << 16) - 1;
  const int32_t limitV = PAIRS ? ((src.h - 1) << 16) - 1 : (src.h << 16) - 1;
#if defined(TULVI_RASTER_WIDE)
  // Eight pixels at a time where the processor allows, the last few through a mask.
  if (wideRows.load(std::memory_order_relaxed)) {
    if constexpr (S == ESample::Run) {
      return DrawRunWide<B>(src, row.dst,
                            src.texels + static_cast<size_t>(row.v >> 16) * src.w + (row.u >> 16), row.count);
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
#if defined(__SSE2__)
  DrawRowLanes<B, S, CLAMP>(src, row);
#else
  DrawRowScalar<B, S, CLAMP>(src, row, 0, row.count);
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
  const V wv = _mm_set1_epi16(static_cast<short>(fv)), iwv = _mm_xor_si128(wv, Ones()),
          zero = _mm_setzero_si128();
  for (; x + 2 <= count; x += 2) {
    const V a = _mm_unpacklo_epi8(zero, Load2(row0 + x)), b = _mm_unpacklo_epi8(zero, Load2(row1 + x));
    _mm_storeu_si128(reinterpret_cast<V*>(level.data() + 4 * static_cast<size_t>(x)),
                     _mm_add_epi16(MulHi(a, iwv), MulHi(b, wv)));
  }
#endif
  for (; x < count; ++x) {
    uint32_t c0[4], c1[4];
    Widen(row0[x], c0), Widen(row1[x], c1);
    for (int c = 0; c < 4; ++c)
      level[4 * static_cast<size_t>(x) + c] =
          static_cast<uint16_t>(MulHi(c0[c], 65535 - fv) + MulHi(c1[c], fv));
  }
  Source levelled = src;
  levelled.level = level.data();
  levelled.levelFirst = first;
  if (Inside(row.u, row.du, row.count, limitU))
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
    Row row{target.row(y) + x0, x1 - x0 + 1, 0, 0, du, dv};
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
      const bool inside = Inside(row.u, row.du, row.count, bilinearLimitU) &&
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
  const int height = target.height();
  ForEachSpan(t, pair, [&](int y, int x0, int x1) {
#if defined(__SSE2__)
    // The next row's pixels are about these ones shifted: ask for them while this row is drawn.
    if (y + 1 < height)
      for (int x = std::max(x0 - 8, 0); x <= x1 + 8 && x < target.width(); x += 16)
        _mm_prefetch(reinterpret_cast<const char*>(target.row(y + 1) + x), _MM_HINT_T0);
#endif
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

uint16_t ToWeight(float c) {
  return static_cast<uint16_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 65535.0f));
}
uint16_t ToFixed(float c) {
  return static_cast<uint16_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 65280.0f));
}

}  // namespace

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
                          const TriangleSetup* pair, RenderTexture& target) {
  if (t.perspective) return false;
  Color c = form.tint;
  if (form.vertexColor) {
    for (int i = 0; i < 4; ++i)
      if (t.ddx[i] != 0.0f || t.ddy[i] != 0.0f) return false;  // colours vary across the triangle
    c = Color{t.v00[0] * c.r, t.v00[1] * c.g, t.v00[2] * c.b, t.v00[3] * c.a};
  }
  Source src;
  const float rgba[4] = {c.r, c.g, c.b, c.a};
  for (int k = 0; k < 4; ++k) {
    src.mod[k] = ToWeight(rgba[k]);
    src.solid[k] = ToFixed(rgba[k]);
  }
  src.white = src.mod[0] == 65535 && src.mod[1] == 65535 && src.mod[2] == 65535 && src.mod[3] == 65535;

  const TextureSampler* s = form.texture;
  const bool textured = s != nullptr;
  bool bilinear = false;
  double plane[2][3] = {};
  if (textured) {
    if (s->_repeat || s->_w > 32767 || s->_h > 32767) return false;
    bilinear = s->_filter == FilterMode::Bilinear;
    if (bilinear && (s->_w < 2 || s->_h < 2)) return false;
    src.texels = s->_texels;
    src.w = s->_w;
    src.h = s->_h;
    // Texel-space coordinates as planes over the pixels: value at pixel (0, 0), steps in x and y.
    const double off = bilinear ? 0.5 : 0.0;
    const double mul[2] = {s->_mulU, s->_mulV}, add[2] = {s->_addU, s->_addV};
    int minX = t.minX, maxX = t.maxX, minY = t.minY, maxY = t.maxY;
    if (pair) {
      minX = std::min(minX, pair->minX), maxX = std::max(maxX, pair->maxX);
      minY = std::min(minY, pair->minY), maxY = std::max(maxY, pair->maxY);
    }
    for (int k = 0; k < 2; ++k) {
      plane[k][0] = double{t.v00[4 + k]} * mul[k] + add[k] - off;
      plane[k][1] = double{t.ddx[4 + k]} * mul[k];
      plane[k][2] = double{t.ddy[4 + k]} * mul[k];
      // Affine: the extremes lie at the corners of the triangle's pixel box.
      for (int corner = 0; corner < 4; ++corner) {
        const double px = corner & 1 ? maxX : minX, py = corner & 2 ? maxY : minY;
        const double value = plane[k][0] + plane[k][1] * px + plane[k][2] * py;
        if (!(std::abs(value) < MAX_TEXEL_COORD)) return false;
      }
    }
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
