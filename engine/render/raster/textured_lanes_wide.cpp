#include "engine/render/raster/textured_lanes.h"

#if defined(TULVI_RASTER_WIDE)

#include <immintrin.h>

namespace tulvi::engine::lanes {

// GroupPacked's and Group's arithmetic in 256-bit registers (each half a group of four, since unpacking
// and packing stay within halves).
using W = __m256i;

#define TULVI_AVX2 __attribute__((target("avx2"))) inline
// Helpers of the alpha-cell rows, which gcc would otherwise leave out of line there (passing vectors through
// memory).
#define TULVI_AVX2_INLINE __attribute__((target("avx2"), always_inline)) inline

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

// A row's short last group of n pixels where its target row goes on for the other 8 - n: the group is
// drawn whole into a copy of the eight pixels and only the row's n are kept, cheaper than masked loads and
// stores (the lanes past the row compute as a masked group's do, and their pixels are written back as
// they were).
TULVI_AVX2 W CopyGroup(const Color32* dst, Color32* copy) {
  const W old = _mm256_loadu_si256(reinterpret_cast<const W*>(dst));
  _mm256_store_si256(reinterpret_cast<W*>(copy), old);
  return old;
}
TULVI_AVX2 void KeepRowLanes(Color32* dst, const Color32* copy, W old, int n) {
  const W drawn = _mm256_load_si256(reinterpret_cast<const W*>(copy));
  _mm256_storeu_si256(reinterpret_cast<W*>(dst), _mm256_blendv_epi8(old, drawn, RowMask(n)));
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

// One channel of sixteen pixels: s weighted by sWeight over d weighted by keep, rounded to 8 bits in the
// low byte of each lane.
TULVI_AVX2 W BlendPlane(W s, W sWeight, W d, W keep) {
  const W x = _mm256_add_epi16(_mm256_mulhi_epu16(s, sWeight), _mm256_mulhi_epu16(d, keep));
  return _mm256_srli_epi16(_mm256_adds_epu16(x, _mm256_set1_epi16(128)), 8);
}

// Sixteen pixels of 8.8 channel planes (pixels 0-3, 8-11 in the low half, 4-7, 12-15 in the high half)
// tinted and alpha-blended over dst, as ShadeWide does lane by lane: the destination is split into planes
// the same way, so each weight is worked out once per pixel instead of once per channel.
// The planes come tinted.
TULVI_AVX2_INLINE void BlendTintedPlanes(Color32* dst, W r, W g, W b, W alpha) {
  const W zero = _mm256_setzero_si256(), ones = _mm256_set1_epi16(-1);
  if (_mm256_testz_si256(alpha, alpha)) return;
  const W d0 = _mm256_loadu_si256(reinterpret_cast<const W*>(dst));
  const W d1 = _mm256_loadu_si256(reinterpret_cast<const W*>(dst + 8));
  const W byChannel = _mm256_setr_epi8(0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15, 0, 4, 8, 12, 1,
                                       5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15);
  const W c0 = _mm256_shuffle_epi8(d0, byChannel), c1 = _mm256_shuffle_epi8(d1, byChannel);
  const W rg = _mm256_unpacklo_epi32(c0, c1), ba = _mm256_unpackhi_epi32(c0, c1);
  const W weight = _mm256_add_epi16(alpha, _mm256_srli_epi16(alpha, 8)),
          keep = _mm256_xor_si256(weight, ones);
  const W outR = BlendPlane(r, weight, _mm256_unpacklo_epi8(zero, rg), keep);
  const W outG = BlendPlane(g, weight, _mm256_unpackhi_epi8(zero, rg), keep);
  const W outB = BlendPlane(b, weight, _mm256_unpacklo_epi8(zero, ba), keep);
  const W outA = BlendPlane(alpha, ones, _mm256_unpackhi_epi8(zero, ba), keep);
  const W outRG = _mm256_or_si256(outR, _mm256_slli_epi16(outG, 8));
  const W outBA = _mm256_or_si256(outB, _mm256_slli_epi16(outA, 8));
  _mm256_storeu_si256(reinterpret_cast<W*>(dst), _mm256_unpacklo_epi16(outRG, outBA));
  _mm256_storeu_si256(reinterpret_cast<W*>(dst + 8), _mm256_unpackhi_epi16(outRG, outBA));
}
TULVI_AVX2 void BlendAlphaPlanes(const Source& src, Color32* dst, W r, W g, W b, W alpha) {
  if (!src.white) {
    r = _mm256_mulhi_epu16(r, _mm256_set1_epi16(static_cast<short>(src.mod[0])));
    g = _mm256_mulhi_epu16(g, _mm256_set1_epi16(static_cast<short>(src.mod[1])));
    b = _mm256_mulhi_epu16(b, _mm256_set1_epi16(static_cast<short>(src.mod[2])));
    alpha = _mm256_mulhi_epu16(alpha, _mm256_set1_epi16(static_cast<short>(src.mod[3])));
  }
  BlendTintedPlanes(dst, r, g, b, alpha);
}

// One source colour of a constant weight blended over pixels: what BlendPlane makes of each channel when
// s and its weight are the same for every pixel. sWeighted is s x weight + 128 per channel in the layout of
// the unpacked halves (the sum stays below 0xFF80, so adding the rounding first changes nothing).
struct ConstantBlend {
  W sWeighted, keep;
};
TULVI_AVX2 void BlendConstantWide(Color32* dst, const ConstantBlend& k) {
  const W zero = _mm256_setzero_si256();
  const W d = _mm256_loadu_si256(reinterpret_cast<const W*>(dst));
  const W lo = _mm256_add_epi16(k.sWeighted, _mm256_mulhi_epu16(_mm256_unpacklo_epi8(zero, d), k.keep));
  const W hi = _mm256_add_epi16(k.sWeighted, _mm256_mulhi_epu16(_mm256_unpackhi_epi8(zero, d), k.keep));
  _mm256_storeu_si256(reinterpret_cast<W*>(dst),
                      _mm256_packus_epi16(_mm256_srli_epi16(lo, 8), _mm256_srli_epi16(hi, 8)));
}

// The blend of a one-colour texture's opaque texels under the draw's tint, as BlendAlphaPlanes works it out
// (only used where tinted).
TULVI_AVX2 ConstantBlend OpaqueTexelBlend(const Source& src) {
  return {_mm256_set1_epi64x(static_cast<long long>(src.opaqueWeighted)),
          _mm256_set1_epi16(static_cast<short>(src.opaqueKeep))};
}

// Sixteen pixels of a run over a one-colour texture, alpha-blended: RunGroupWide's pixels, the channels
// worked out as planes. Sixteen opaque texels under a tint share one weight.
TULVI_AVX2 void RunAlphaPlanesWide(const Source& src, const ConstantBlend& opaque, Color32* dst,
                                   const Color32* texel) {
  const W alphaBytes = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  const W p0 = _mm256_loadu_si256(reinterpret_cast<const W*>(texel));
  const W p1 = _mm256_loadu_si256(reinterpret_cast<const W*>(texel + 8));
  if (_mm256_testz_si256(_mm256_or_si256(p0, p1), alphaBytes)) return;
  if (_mm256_movemask_epi8(
          _mm256_cmpeq_epi32(_mm256_and_si256(_mm256_and_si256(p0, p1), alphaBytes), alphaBytes)) == -1) {
    if (src.white) {
      _mm256_storeu_si256(reinterpret_cast<W*>(dst), p0);
      _mm256_storeu_si256(reinterpret_cast<W*>(dst + 8), p1);
    } else {
      BlendConstantWide(dst, opaque);
      BlendConstantWide(dst + 8, opaque);
    }
    return;
  }
  const W byChannel = _mm256_setr_epi8(0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15, 0, 4, 8, 12, 1,
                                       5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15);
  const W ba = _mm256_unpackhi_epi32(_mm256_shuffle_epi8(p0, byChannel), _mm256_shuffle_epi8(p1, byChannel));
  const W alpha = _mm256_unpackhi_epi8(_mm256_setzero_si256(), ba);
  BlendAlphaPlanes(src, dst, _mm256_set1_epi16(static_cast<short>(src.colour[0])),
                   _mm256_set1_epi16(static_cast<short>(src.colour[1])),
                   _mm256_set1_epi16(static_cast<short>(src.colour[2])), alpha);
}

// Eight pixels of one colour s (8.8 lanes, both halves) over d, as Group<B, Solid> gives them.
template <EBlendMode B>
TULVI_AVX2 W SolidOver(W s, const ConstantBlend& k, W d) {
  const W zero = _mm256_setzero_si256();
  if constexpr (B == EBlendMode::Alpha) {
    const W lo = _mm256_add_epi16(k.sWeighted, _mm256_mulhi_epu16(_mm256_unpacklo_epi8(zero, d), k.keep));
    const W hi = _mm256_add_epi16(k.sWeighted, _mm256_mulhi_epu16(_mm256_unpackhi_epi8(zero, d), k.keep));
    return _mm256_packus_epi16(_mm256_srli_epi16(lo, 8), _mm256_srli_epi16(hi, 8));
  } else {
    const W alphaLanes = _mm256_set1_epi64x(static_cast<long long>(0xFFFF000000000000ull));
    return NarrowWide(BlendWide<B>(s, _mm256_unpacklo_epi8(zero, d), alphaLanes),
                      BlendWide<B>(s, _mm256_unpackhi_epi8(zero, d), alphaLanes));
  }
}

// One colour (untextured draws, textures of one texel value) eight pixels at a time: nothing where it
// leaves the pixels as they are, a fill where the result does not depend on them.
template <EBlendMode B>
__attribute__((target("avx2"))) void DrawSolidWide(const Source& src, const Row& row) {
  if (SkipsTransparent(B) && src.solid[3] == 0) return;
  uint64_t lanes = 0;
  for (int c = 0; c < 4; ++c) lanes |= uint64_t{src.solid[c]} << (16 * c);
  const W s = _mm256_set1_epi64x(static_cast<long long>(lanes));
  const int count = row.count;
  Color32* dst = row.dst;
  const int n = count & 7, last = count - n;
  if (B == EBlendMode::Replace || (B == EBlendMode::Alpha && src.solid[3] == 0xFF00)) {
    const W fill = NarrowWide(s, s);
    for (int i = 0; i < last; i += 8) _mm256_storeu_si256(reinterpret_cast<W*>(dst + i), fill);
    if (n > 0 && n + row.room >= 8) {
      const W old = _mm256_loadu_si256(reinterpret_cast<const W*>(dst + last));
      _mm256_storeu_si256(reinterpret_cast<W*>(dst + last), _mm256_blendv_epi8(old, fill, RowMask(n)));
    } else if (n > 0) {
      _mm256_maskstore_epi32(reinterpret_cast<int*>(dst + last), RowMask(n), fill);
    }
    return;
  }
  ConstantBlend k{};
  if constexpr (B == EBlendMode::Alpha) {
    const uint32_t weight = Weight(src.solid[3]);
    uint64_t weighted = 0;
    for (int c = 0; c < 4; ++c)
      weighted |= uint64_t{MulHi(src.solid[c], c == 3 ? 65535 : weight) + 128} << (16 * c);
    k = {_mm256_set1_epi64x(static_cast<long long>(weighted)),
         _mm256_set1_epi16(static_cast<short>(65535 - weight))};
  }
  for (int i = 0; i < last; i += 8) {
    W* p = reinterpret_cast<W*>(dst + i);
    _mm256_storeu_si256(p, SolidOver<B>(s, k, _mm256_loadu_si256(p)));
  }
  if (n > 0 && n + row.room >= 8) {
    W* p = reinterpret_cast<W*>(dst + last);
    const W old = _mm256_loadu_si256(p);
    _mm256_storeu_si256(p, _mm256_blendv_epi8(old, SolidOver<B>(s, k, old), RowMask(n)));
  } else if (n > 0) {
    const W mask = RowMask(n);
    const W old = _mm256_maskload_epi32(reinterpret_cast<const int*>(dst + last), mask);
    _mm256_maskstore_epi32(reinterpret_cast<int*>(dst + last), mask, SolidOver<B>(s, k, old));
  }
}

template <EBlendMode B>
__attribute__((target("avx2"))) void DrawRunWide(const Source& src, Color32* dst, const Color32* texel,
                                                 int count, int room) {
  const W mod = ModWide(src), all = _mm256_set1_epi32(-1);
  int i = 0;
  if constexpr (B == EBlendMode::Alpha)
    if (src.oneColour && count >= 16) {
      const ConstantBlend opaque = OpaqueTexelBlend(src);
      for (; i + 16 <= count; i += 16) RunAlphaPlanesWide(src, opaque, dst + i, texel + i);
    }
  for (; i + 8 <= count; i += 8) RunGroupWide<B, false>(src, mod, dst + i, texel + i, all);
  const int n = count - i;
  // A short last group may read the texels after the run while the texture has them: a run's grouping
  // does not change its pixels.
  const Color32* texelsEnd = src.texels + static_cast<size_t>(src.w) * static_cast<size_t>(src.h);
  if (n > 0 && n + room >= 8 && texel + i + 8 <= texelsEnd) {
    alignas(32) Color32 copy[8];
    const W old = CopyGroup(dst + i, copy);
    RunGroupWide<B, false>(src, mod, copy, texel + i, all);
    KeepRowLanes(dst + i, copy, old, n);
  } else if (n > 0) {
    RunGroupWide<B, true>(src, mod, dst + i, texel + i, RowMask(n));
  }
}

// Texel pairs (a texel and its right neighbour) of pixels a, b in the low half and c, d in the high half,
// laid out as the 4-pixel code lays out pixels 0, 1.
TULVI_AVX2 W PairsWide(const Color32* texels, const int32_t* idx, int a, int b, int c, int d) {
  const V low = _mm_unpacklo_epi32(Load2(texels + idx[a]), Load2(texels + idx[b]));
  const V high = _mm_unpacklo_epi32(Load2(texels + idx[c]), Load2(texels + idx[d]));
  return _mm256_set_m128i(high, low);
}

// Lerp lane by lane.
TULVI_AVX2 W Lerp16(W a, W b, W f) {
  return _mm256_add_epi16(_mm256_sub_epi16(a, _mm256_mulhi_epu16(a, f)), _mm256_mulhi_epu16(b, f));
}

TULVI_AVX2 W FilterWide(W row0, W row1, W wu, W wv) {
  const W zero = _mm256_setzero_si256();
  const W a = _mm256_unpacklo_epi8(zero, row0), b = _mm256_unpackhi_epi8(zero, row0);
  const W c = _mm256_unpacklo_epi8(zero, row1), d = _mm256_unpackhi_epi8(zero, row1);
  return Lerp16(Lerp16(a, c, wv), Lerp16(b, d, wv), wu);
}

// Eight filtered pixels (8.8 lanes, laid out as the unpacked halves of dst) tinted, blended and stored, as
// Group does for each group of four.
template <EBlendMode B, bool MASKED>
TULVI_AVX2 void ShadeWide(const Source& src, W mod, Color32* dst, W lo, W hi, W mask) {
  const W zero = _mm256_setzero_si256();
  const W alphaLanes = _mm256_set1_epi64x(static_cast<long long>(0xFFFF000000000000ull));
  if (!src.white) lo = _mm256_mulhi_epu16(lo, mod), hi = _mm256_mulhi_epu16(hi, mod);
  if (SkipsTransparent(B) && _mm256_testz_si256(_mm256_or_si256(lo, hi), alphaLanes)) return;
  if constexpr (B == EBlendMode::Replace) {
    StoreWide<MASKED>(dst, NarrowWide(lo, hi), mask);
    return;
  }
  const W d = LoadWide<MASKED>(dst, mask);
  StoreWide<MASKED>(dst,
                    NarrowWide(BlendWide<B>(lo, _mm256_unpacklo_epi8(zero, d), alphaLanes),
                               BlendWide<B>(hi, _mm256_unpackhi_epi8(zero, d), alphaLanes)),
                    mask);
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

// The last pixels of a bilinear row from pixel i (fewer than eight), at coordinates u, v.
template <EBlendMode B>
TULVI_AVX2 void BilinearTailWide(const Source& src, W mod, const Row& row, int i, W u, W v, W maxU, W maxV) {
  const int n = row.count - i;
  if (n > 0 && n + row.room >= 8) {
    alignas(32) Color32 copy[8];
    const W old = CopyGroup(row.dst + i, copy);
    BilinearGroupWide<B, true, false>(src, mod, copy, u, v, maxU, maxV, _mm256_set1_epi32(-1));
    KeepRowLanes(row.dst + i, copy, old, n);
  } else if (n > 0) {
    BilinearGroupWide<B, true, true>(src, mod, row.dst + i, u, v, maxU, maxV, RowMask(n));
  }
}

// Bilinear rows eight pixels at a time, the last few through a mask.
template <EBlendMode B, bool CLAMP>
TULVI_AVX2 void BilinearRowWide(const Source& src, const Row& row, int32_t limitU, int32_t limitV) {
  const W mod = ModWide(src), all = _mm256_set1_epi32(-1);
  const W maxU = _mm256_set1_epi32(limitU), maxV = _mm256_set1_epi32(limitV);
  W u = StartWide(row.u, row.du), v = StartWide(row.v, row.dv);
  const W du = _mm256_set1_epi32(8 * row.du), dv = _mm256_set1_epi32(8 * row.dv);
  int i = 0;
  for (; i + 8 <= row.count; i += 8, u = _mm256_add_epi32(u, du), v = _mm256_add_epi32(v, dv))
    BilinearGroupWide<B, CLAMP, false>(src, mod, row.dst + i, u, v, maxU, maxV, all);
  BilinearTailWide<B>(src, mod, row, i, u, v, maxU, maxV);
}

// Sixteen pixels of a bilinear row over a one-colour texture, the same as two BilinearGroupWide: a
// channel that is the same in all four texels filters to a value that depends on the fractions alone, so
// only alpha reads texels, one 32-bit cell per pixel. The filtering runs on sixteen pixels per register,
// one channel at a time, in the order the packs give: pixels 0-3, 8-11 in the low half, 4-7, 12-15 in the
// high half.
// Eight 32-bit values by index; on Zen 2 plain loads beat vpgatherdd.
TULVI_AVX2_INLINE W Gather(const uint32_t* base, W index) {
  alignas(32) int32_t idx[8];
  _mm256_store_si256(reinterpret_cast<W*>(idx), index);
  auto at = [&](int i) { return static_cast<int>(base[idx[i]]); };
  return _mm256_setr_epi32(at(0), at(1), at(2), at(3), at(4), at(5), at(6), at(7));
}

// What an alpha-cell row keeps for its groups: the tint, the colour as planes (tinted for alpha blending),
// and what a group of opaque cells comes to.
struct CellRow {
  W mod, r, g, b;
  ConstantBlend opaque;
  W opaqueTexels;  // the pixels of opaque cells, untinted: the colour, alpha 255
};

template <EBlendMode B>
TULVI_AVX2 CellRow CellRowOf(const Source& src) {
  const uint16_t* c = B == EBlendMode::Alpha ? src.tinted : src.colour;
  return {ModWide(src),
          _mm256_set1_epi16(static_cast<short>(c[0])),
          _mm256_set1_epi16(static_cast<short>(c[1])),
          _mm256_set1_epi16(static_cast<short>(c[2])),
          OpaqueTexelBlend(src),
          _mm256_set1_epi32(static_cast<int>(src.opaqueTexel))};
}

// Sixteen pixels: all four alphas of every cell zero pass over (where that leaves the pixel as it is), all
// of them 255 under alpha blending come to one colour (stored as it is when untinted: the blend of an opaque
// source does not read the destination).
// HALF: the first eight pixels alone matter (the other eight repeat them, read nothing and land in a copy).
template <EBlendMode B, bool CLAMP, bool HALF = false>
TULVI_AVX2_INLINE void AlphaCellGroupWide(const Source& src, const CellRow& k, Color32* dst, W u0, W v0, W u1,
                                          W v1, W maxU, W maxV) {
  if constexpr (HALF) u1 = u0, v1 = v0;
  const W zero = _mm256_setzero_si256(), lowMask = _mm256_set1_epi32(0xFFFF);
  if constexpr (CLAMP) {
    u0 = _mm256_min_epi32(_mm256_max_epi32(u0, zero), maxU);
    v0 = _mm256_min_epi32(_mm256_max_epi32(v0, zero), maxV);
    u1 = _mm256_min_epi32(_mm256_max_epi32(u1, zero), maxU);
    v1 = _mm256_min_epi32(_mm256_max_epi32(v1, zero), maxV);
  }
  const W cells = _mm256_set1_epi32(src.w - 1);
  const W i0 =
      _mm256_add_epi32(_mm256_madd_epi16(_mm256_srai_epi32(v0, 16), cells), _mm256_srai_epi32(u0, 16));
  const W i1 =
      _mm256_add_epi32(_mm256_madd_epi16(_mm256_srai_epi32(v1, 16), cells), _mm256_srai_epi32(u1, 16));
  const W g0 = Gather(src.alphaCells, i0), g1 = HALF ? g0 : Gather(src.alphaCells, i1);
  if constexpr (SkipsTransparent(B)) {
    const W any = _mm256_or_si256(g0, g1);
    if (_mm256_testz_si256(any, any)) return;
  }
  if constexpr (B == EBlendMode::Alpha) {
    const W both = _mm256_and_si256(g0, g1);
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(both, _mm256_set1_epi32(-1))) == -1) {
      if (src.white) {
        _mm256_storeu_si256(reinterpret_cast<W*>(dst), k.opaqueTexels);
        _mm256_storeu_si256(reinterpret_cast<W*>(dst + 8), k.opaqueTexels);
      } else {
        BlendConstantWide(dst, k.opaque);
        BlendConstantWide(dst + 8, k.opaque);
      }
      return;
    }
  }
  // Each pixel's four alphas gathered by corner, then widened to 8.8.
  const W byCorner = _mm256_setr_epi8(0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15, 0, 4, 8, 12, 1, 5,
                                      9, 13, 2, 6, 10, 14, 3, 7, 11, 15);
  const W c0 = _mm256_shuffle_epi8(g0, byCorner), c1 = _mm256_shuffle_epi8(g1, byCorner);
  const W top = _mm256_unpacklo_epi32(c0, c1), bottom = _mm256_unpackhi_epi32(c0, c1);
  const W a00 = _mm256_unpacklo_epi8(zero, top), a10 = _mm256_unpackhi_epi8(zero, top);
  const W a01 = _mm256_unpacklo_epi8(zero, bottom), a11 = _mm256_unpackhi_epi8(zero, bottom);
  const W fu = _mm256_packus_epi32(_mm256_and_si256(u0, lowMask), _mm256_and_si256(u1, lowMask));
  const W fv = _mm256_packus_epi32(_mm256_and_si256(v0, lowMask), _mm256_and_si256(v1, lowMask));
  W alpha = Lerp16(Lerp16(a00, a01, fv), Lerp16(a10, a11, fv), fu);
  // The colour filters to itself.
  if constexpr (B == EBlendMode::Alpha) {
    if (!src.white) alpha = _mm256_mulhi_epu16(alpha, _mm256_set1_epi16(static_cast<short>(src.mod[3])));
    BlendTintedPlanes(dst, k.r, k.g, k.b, alpha);
  } else {
    // Back to four channels per pixel, as the unpacked halves of the two groups of eight.
    const W rgLow = _mm256_unpacklo_epi16(k.r, k.g), rgHigh = _mm256_unpackhi_epi16(k.r, k.g);
    const W baLow = _mm256_unpacklo_epi16(k.b, alpha), baHigh = _mm256_unpackhi_epi16(k.b, alpha);
    const W all = _mm256_set1_epi32(-1);
    ShadeWide<B, false>(src, k.mod, dst, _mm256_unpacklo_epi32(rgLow, baLow),
                        _mm256_unpackhi_epi32(rgLow, baLow), all);
    ShadeWide<B, false>(src, k.mod, dst + 8, _mm256_unpacklo_epi32(rgHigh, baHigh),
                        _mm256_unpackhi_epi32(rgHigh, baHigh), all);
  }
}

template <EBlendMode B, bool CLAMP>
TULVI_AVX2 void AlphaCellRowWide(const Source& src, const Row& row, int32_t limitU, int32_t limitV) {
  const CellRow k = CellRowOf<B>(src);
  const W all = _mm256_set1_epi32(-1);
  const W maxU = _mm256_set1_epi32(limitU), maxV = _mm256_set1_epi32(limitV);
  W u0 = StartWide(row.u, row.du), v0 = StartWide(row.v, row.dv);
  const W du = _mm256_set1_epi32(8 * row.du), dv = _mm256_set1_epi32(8 * row.dv);
  W u1 = _mm256_add_epi32(u0, du), v1 = _mm256_add_epi32(v0, dv);
  const W du2 = _mm256_add_epi32(du, du), dv2 = _mm256_add_epi32(dv, dv);
  int i = 0;
  for (; i + 16 <= row.count; i += 16) {
    AlphaCellGroupWide<B, CLAMP>(src, k, row.dst + i, u0, v0, u1, v1, maxU, maxV);
    u0 = _mm256_add_epi32(u0, du2), v0 = _mm256_add_epi32(v0, dv2);
    u1 = _mm256_add_epi32(u1, du2), v1 = _mm256_add_epi32(v1, dv2);
  }
  // The last few: where the target row has room, sixteen drawn into a copy and only the row's kept (the
  // lanes past the row clamp as a masked group's would), eight of them read where no more are left;
  // else eight at a time through the general kernel, which gives the same pixels.
  const int n = row.count - i;
  if (n > 0 && n <= 8 && n + row.room >= 8) {
    alignas(32) Color32 copy[16];
    const W old = CopyGroup(row.dst + i, copy);
    CopyGroup(copy, copy + 8);  // whole stores, so the group's loads of them are forwarded
    AlphaCellGroupWide<B, true, true>(src, k, copy, u0, v0, u1, v1, maxU, maxV);
    KeepRowLanes(row.dst + i, copy, old, n);
    return;
  }
  if (n > 0 && n + row.room >= 16) {
    alignas(32) Color32 copy[16];
    const W old0 = CopyGroup(row.dst + i, copy), old1 = CopyGroup(row.dst + i + 8, copy + 8);
    AlphaCellGroupWide<B, true>(src, k, copy, u0, v0, u1, v1, maxU, maxV);
    KeepRowLanes(row.dst + i, copy, old0, n);
    if (n > 8) KeepRowLanes(row.dst + i + 8, copy + 8, old1, n - 8);
    return;
  }
  if (i + 8 <= row.count) {
    BilinearGroupWide<B, CLAMP, false>(src, k.mod, row.dst + i, u0, v0, maxU, maxV, all);
    i += 8, u0 = u1, v0 = v1;
  }
  BilinearTailWide<B>(src, k.mod, row, i, u0, v0, maxU, maxV);
}

// Rows over one-colour textures read alpha alone.
template <EBlendMode B, bool CLAMP>
__attribute__((target("avx2"))) void DrawBilinearWide(const Source& src, const Row& row, int32_t limitU,
                                                      int32_t limitV) {
  if (src.alphaCells) return AlphaCellRowWide<B, CLAMP>(src, row, limitU, limitV);
  BilinearRowWide<B, CLAMP>(src, row, limitU, limitV);
}

// Two pixels of a level row: each load holds a blended texel and its right neighbour, both weighted by the
// fraction, the left one taking its share off (Group<B, Level>).
TULVI_AVX2 W LevelPairWide(const uint16_t* level, const int32_t* idx, int a, int b, W fa, W fb) {
  auto load = [](const uint16_t* p) { return _mm_loadu_si128(reinterpret_cast<const V*>(p)); };
  const W ta = _mm256_set_m128i(load(level + 4 * static_cast<size_t>(idx[a + 4])),
                                load(level + 4 * static_cast<size_t>(idx[a])));
  const W tb = _mm256_set_m128i(load(level + 4 * static_cast<size_t>(idx[b + 4])),
                                load(level + 4 * static_cast<size_t>(idx[b])));
  const W ma = _mm256_mulhi_epu16(ta, fa), mb = _mm256_mulhi_epu16(tb, fb);
  return _mm256_add_epi16(_mm256_sub_epi16(_mm256_unpacklo_epi64(ta, tb), _mm256_unpacklo_epi64(ma, mb)),
                          _mm256_unpackhi_epi64(ma, mb));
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
  const int n = row.count - i;
  if (n > 0 && n + row.room >= 8) {
    alignas(32) Color32 copy[8];
    const W old = CopyGroup(row.dst + i, copy);
    LevelGroupWide<B, true, false>(src, mod, copy, u, maxU, all);
    KeepRowLanes(row.dst + i, copy, old, n);
  } else if (n > 0) {
    LevelGroupWide<B, true, true>(src, mod, row.dst + i, u, maxU, RowMask(n));
  }
}

#undef TULVI_AVX2
#undef TULVI_AVX2_INLINE

#define TULVI_WIDE_ROWS(MODE)                                                                           \
  template void DrawSolidWide<EBlendMode::MODE>(const Source&, const Row&);                             \
  template void DrawRunWide<EBlendMode::MODE>(const Source&, Color32*, const Color32*, int, int);       \
  template void DrawBilinearWide<EBlendMode::MODE, false>(const Source&, const Row&, int32_t, int32_t); \
  template void DrawBilinearWide<EBlendMode::MODE, true>(const Source&, const Row&, int32_t, int32_t);  \
  template void DrawLevelWide<EBlendMode::MODE, false>(const Source&, const Row&, int32_t);             \
  template void DrawLevelWide<EBlendMode::MODE, true>(const Source&, const Row&, int32_t);
TULVI_WIDE_ROWS(Alpha)
TULVI_WIDE_ROWS(Premultiplied)
TULVI_WIDE_ROWS(Additive)
TULVI_WIDE_ROWS(Multiply)
TULVI_WIDE_ROWS(Erase)
TULVI_WIDE_ROWS(Replace)
#undef TULVI_WIDE_ROWS

}  // namespace tulvi::engine::lanes

#endif
