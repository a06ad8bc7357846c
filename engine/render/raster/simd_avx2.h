#pragma once
// simd.h's fixed-point operations eight texels wide, on AVX2: a 256-bit register holds two blocks of what
// a 128-bit one holds (texels 0-3 and 4-7, or two pixels of 8.8 channels each), and every operation works
// block by block as its four-lane form does, so that code written on the vocabulary runs at either width.
// x86-64 only, and only for code compiled for AVX2 (TULVI_AVX2, taken where the processor has it).
#include "engine/render/raster/simd.h"

#if defined(TULVI_SIMD_EIGHT_LANES)

#include <immintrin.h>

#define TULVI_AVX2 __attribute__((target("avx2")))

namespace tulvi::engine::simd {

using U16x16 = uint16_t __attribute__((vector_size(32)));
using U32x8 = uint32_t __attribute__((vector_size(32)));
using I32x8 = int32_t __attribute__((vector_size(32)));
using Words4 = uint64_t __attribute__((vector_size(32)));

// As, for 256-bit registers (which only AVX2 code may pass).
template <class To, class From>
TULVI_AVX2 inline To AsWide(From v) {
  static_assert(sizeof(To) == sizeof(From));
  return reinterpret_cast<To>(v);
}

// Clears the upper halves of the vector registers: 128-bit code after a dirty upper state (ours, or a
// library's on the same thread) runs several times slower, so every eight-lane entry ends with it.
TULVI_AVX2 inline void ClearUpperHalves() {
  _mm256_zeroupper();
}

TULVI_AVX2 inline U32x8 Join(UIntV low, UIntV high) {
  return AsWide<U32x8>(_mm256_set_m128i(As<__m128i>(high), As<__m128i>(low)));
}

TULVI_AVX2 inline U16x16 MulHi(U16x16 a, U16x16 b) {
  return AsWide<U16x16>(_mm256_mulhi_epu16(AsWide<__m256i>(a), AsWide<__m256i>(b)));
}
TULVI_AVX2 inline U16x16 AddSat(U16x16 a, U16x16 b) {
  return AsWide<U16x16>(_mm256_adds_epu16(AsWide<__m256i>(a), AsWide<__m256i>(b)));
}
TULVI_AVX2 inline U16x16 AlphaOf(U16x16 x) {
  return AsWide<U16x16>(_mm256_shufflehi_epi16(_mm256_shufflelo_epi16(AsWide<__m256i>(x), 0xFF), 0xFF));
}
TULVI_AVX2 inline U16x16 WidenLow(U32x8 packed) {
  return AsWide<U16x16>(_mm256_unpacklo_epi8(_mm256_setzero_si256(), AsWide<__m256i>(packed)));
}
TULVI_AVX2 inline U16x16 WidenHigh(U32x8 packed) {
  return AsWide<U16x16>(_mm256_unpackhi_epi8(_mm256_setzero_si256(), AsWide<__m256i>(packed)));
}
TULVI_AVX2 inline U32x8 NarrowPair(U16x16 lo, U16x16 hi) {
  const __m256i half = _mm256_set1_epi16(128);
  return AsWide<U32x8>(
      _mm256_packus_epi16(_mm256_srli_epi16(_mm256_adds_epu16(AsWide<__m256i>(lo), half), 8),
                          _mm256_srli_epi16(_mm256_adds_epu16(AsWide<__m256i>(hi), half), 8)));
}
TULVI_AVX2 inline U32x8 PackHighBytes(U16x16 lo, U16x16 hi) {
  return AsWide<U32x8>(_mm256_packus_epi16(_mm256_srli_epi16(AsWide<__m256i>(lo), 8),
                                           _mm256_srli_epi16(AsWide<__m256i>(hi), 8)));
}
TULVI_AVX2 inline bool AllZero(U32x8 x) {
  return _mm256_testz_si256(AsWide<__m256i>(x), AsWide<__m256i>(x));
}
TULVI_AVX2 inline bool AllZero(U16x16 x) {
  return AllZero(AsWide<U32x8>(x));
}
TULVI_AVX2 inline bool NoneOf(U32x8 x, U32x8 mask) {
  return _mm256_testz_si256(AsWide<__m256i>(x), AsWide<__m256i>(mask));
}
TULVI_AVX2 inline bool NoneOf(U16x16 x, U16x16 mask) {
  return NoneOf(AsWide<U32x8>(x), AsWide<U32x8>(mask));
}
TULVI_AVX2 inline bool AllEqual(U32x8 a, U32x8 b) {
  return AllZero(a ^ b);
}

// The four-lane forms in each block.
TULVI_AVX2 inline U32x8 InterleaveLow(U32x8 a, U32x8 b) {
  return __builtin_shufflevector(a, b, 0, 8, 1, 9, 4, 12, 5, 13);
}
TULVI_AVX2 inline U32x8 InterleaveHigh(U32x8 a, U32x8 b) {
  return __builtin_shufflevector(a, b, 2, 10, 3, 11, 6, 14, 7, 15);
}
TULVI_AVX2 inline U16x16 InterleaveLow(U16x16 a, U16x16 b) {
  return __builtin_shufflevector(a, b, 0, 16, 1, 17, 2, 18, 3, 19, 8, 24, 9, 25, 10, 26, 11, 27);
}
TULVI_AVX2 inline U16x16 InterleaveHigh(U16x16 a, U16x16 b) {
  return __builtin_shufflevector(a, b, 4, 20, 5, 21, 6, 22, 7, 23, 12, 28, 13, 29, 14, 30, 15, 31);
}
TULVI_AVX2 inline U16x16 LowHalves(U16x16 a, U16x16 b) {
  return AsWide<U16x16>(__builtin_shufflevector(AsWide<Words4>(a), AsWide<Words4>(b), 0, 4, 2, 6));
}
TULVI_AVX2 inline U16x16 HighHalves(U16x16 a, U16x16 b) {
  return AsWide<U16x16>(__builtin_shufflevector(AsWide<Words4>(a), AsWide<Words4>(b), 1, 5, 3, 7));
}
template <int A, int B, int C, int D>
TULVI_AVX2 inline U32x8 Shuffle(U32x8 x) {
  return AsWide<U32x8>(_mm256_shuffle_epi32(AsWide<__m256i>(x), A | B << 2 | C << 4 | D << 6));
}
TULVI_AVX2 inline U32x8 ByChannel(U32x8 x) {
  const __m256i byChannel = _mm256_setr_epi8(0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15, 0, 4, 8,
                                             12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15);
  return AsWide<U32x8>(_mm256_shuffle_epi8(AsWide<__m256i>(x), byChannel));
}
TULVI_AVX2 inline U16x16 PackLow16(U32x8 a, U32x8 b) {
  const __m256i low = _mm256_set1_epi32(0xFFFF);
  return AsWide<U16x16>(_mm256_packus_epi32(_mm256_and_si256(AsWide<__m256i>(a), low),
                                            _mm256_and_si256(AsWide<__m256i>(b), low)));
}

TULVI_AVX2 inline I32x8 Clamp(I32x8 v, I32x8 lo, I32x8 hi) {
  v = v > lo ? v : lo;
  return v < hi ? v : hi;
}
TULVI_AVX2 inline I32x8 TexelIndices(I32x8 u, I32x8 v, int width) {
  return AsWide<I32x8>(
      _mm256_add_epi32(_mm256_madd_epi16(_mm256_srai_epi32(AsWide<__m256i>(v), 16), _mm256_set1_epi32(width)),
                       _mm256_srai_epi32(AsWide<__m256i>(u), 16)));
}

}  // namespace tulvi::engine::simd

#endif
