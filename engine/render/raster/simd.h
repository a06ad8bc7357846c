#pragma once
// The rasterizer's SIMD vocabulary: four-lane float vectors for fragment programs that shade several pixels
// at once (SSE2 / NEON width), and the fixed-point lanes of the integer rows (further down). Arithmetic and
// comparisons work lane by lane; a comparison gives a mask (all bits set where true).
#include <cstdint>
#include <cstring>

#include "engine/core/math.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#elif defined(__ARM_NEON)
#include <arm_neon.h>
#endif
#if defined(__x86_64__)
// Rows eight pixels wide exist (AVX2 code, taken where the processor has it: RasterKernels).
#define TULVI_SIMD_EIGHT_LANES 1
#endif

namespace tulvi::engine::simd {

inline constexpr int LANES = 4;

using FloatV = float __attribute__((vector_size(16)));
using IntV = int32_t __attribute__((vector_size(16)));
using UIntV = uint32_t __attribute__((vector_size(16)));
using MaskV = IntV;

inline FloatV Splat(float v) {
  return FloatV{v, v, v, v};
}
inline IntV SplatInt(int32_t v) {
  return IntV{v, v, v, v};
}
inline FloatV LaneOffsets() {
  return FloatV{0.0f, 1.0f, 2.0f, 3.0f};
}

inline FloatV ToFloat(IntV v) {
  return __builtin_convertvector(v, FloatV);
}
inline FloatV ToFloat(UIntV v) {
  return __builtin_convertvector(__builtin_convertvector(v, IntV), FloatV);
}
// Rounds toward zero; lanes must lie well inside the int range.
inline IntV ToIntTruncate(FloatV v) {
  return __builtin_convertvector(v, IntV);
}
inline IntV FloorToInt(FloatV v) {
  IntV t = ToIntTruncate(v);
  // True lanes are -1; added as unsigned, so that lanes out of range (the conversion gives INT_MIN)
  // wrap instead of overflowing.
  return reinterpret_cast<IntV>(reinterpret_cast<UIntV>(t) + reinterpret_cast<UIntV>(ToFloat(t) > v));
}
inline FloatV Floor(FloatV v) {
  return ToFloat(FloorToInt(v));
}

// One instruction where the target has it (the generic form compiles to compare-and-blend).
inline FloatV Min(FloatV a, FloatV b) {
#if defined(__SSE2__)
  return reinterpret_cast<FloatV>(_mm_min_ps(reinterpret_cast<__m128>(a), reinterpret_cast<__m128>(b)));
#elif defined(__ARM_NEON)
  return reinterpret_cast<FloatV>(
      vminq_f32(reinterpret_cast<float32x4_t>(a), reinterpret_cast<float32x4_t>(b)));
#else
  return a < b ? a : b;
#endif
}
inline FloatV Max(FloatV a, FloatV b) {
#if defined(__SSE2__)
  return reinterpret_cast<FloatV>(_mm_max_ps(reinterpret_cast<__m128>(a), reinterpret_cast<__m128>(b)));
#elif defined(__ARM_NEON)
  return reinterpret_cast<FloatV>(
      vmaxq_f32(reinterpret_cast<float32x4_t>(a), reinterpret_cast<float32x4_t>(b)));
#else
  return a > b ? a : b;
#endif
}
// Square roots lane by lane.
inline FloatV Sqrt(FloatV v) {
#if defined(__SSE2__)
  return reinterpret_cast<FloatV>(_mm_sqrt_ps(reinterpret_cast<__m128>(v)));
#elif defined(__aarch64__)
  return reinterpret_cast<FloatV>(vsqrtq_f32(reinterpret_cast<float32x4_t>(v)));
#else
  return FloatV{__builtin_sqrtf(v[0]), __builtin_sqrtf(v[1]), __builtin_sqrtf(v[2]), __builtin_sqrtf(v[3])};
#endif
}
inline FloatV Clamp(FloatV v, FloatV lo, FloatV hi) {
  return Min(Max(v, lo), hi);
}
inline FloatV Clamp01(FloatV v) {
  return Clamp(v, Splat(0.0f), Splat(1.0f));
}
inline IntV Min(IntV a, IntV b) {
  return a < b ? a : b;
}
inline IntV Max(IntV a, IntV b) {
  return a > b ? a : b;
}
inline IntV Clamp(IntV v, IntV lo, IntV hi) {
  return Min(Max(v, lo), hi);
}
inline FloatV Lerp(FloatV a, FloatV b, FloatV t) {
  return a + (b - a) * t;
}

inline FloatV Select(MaskV m, FloatV a, FloatV b) {
  return m ? a : b;
}
inline IntV Select(MaskV m, IntV a, IntV b) {
  return m ? a : b;
}
inline UIntV Select(MaskV m, UIntV a, UIntV b) {
  return m ? a : b;
}

inline bool Any(MaskV m) {
  uint64_t h[2];
  std::memcpy(h, &m, sizeof(h));
  return (h[0] | h[1]) != 0;
}
inline bool All(MaskV m) {
  uint64_t h[2];
  std::memcpy(h, &m, sizeof(h));
  return (h[0] & h[1]) == ~uint64_t{0};
}
inline MaskV AllTrue() {
  return SplatInt(-1);
}

// Colours of four pixels, components 0..1.
struct ColorV {
  FloatV r, g, b, a;

  static ColorV Splat(const Color& c) {
    return {simd::Splat(c.r), simd::Splat(c.g), simd::Splat(c.b), simd::Splat(c.a)};
  }
  ColorV operator*(const ColorV& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  ColorV operator*(FloatV s) const { return {r * s, g * s, b * s, a * s}; }
  ColorV operator+(const ColorV& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  ColorV operator-(const ColorV& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  static ColorV Lerp(const ColorV& x, const ColorV& y, FloatV t) {
    return {simd::Lerp(x.r, y.r, t), simd::Lerp(x.g, y.g, t), simd::Lerp(x.b, y.b, t),
            simd::Lerp(x.a, y.a, t)};
  }
  static ColorV Select(MaskV m, const ColorV& x, const ColorV& y) {
    return {m ? x.r : y.r, m ? x.g : y.g, m ? x.b : y.b, m ? x.a : y.a};
  }
  // One lane as a scalar colour.
  Color Lane(int i) const { return {r[i], g[i], b[i], a[i]}; }
};

struct Vector2V {
  FloatV x, y;
};

struct Vector4V {
  FloatV x, y, z, w;
  Vector2V xy() const { return {x, y}; }
  Vector2V zw() const { return {z, w}; }
};

// Texels as they lie in memory (r in the low byte) <-> colours.
inline ColorV Unpack(UIntV p) {
  const FloatV k = Splat(1.0f / 255.0f);
  const UIntV m = UIntV{255, 255, 255, 255};
  return {ToFloat(p & m) * k, ToFloat((p >> 8) & m) * k, ToFloat((p >> 16) & m) * k, ToFloat(p >> 24) * k};
}
inline FloatV UnpackAlpha(UIntV p) {
  return ToFloat(p >> 24) * Splat(1.0f / 255.0f);
}
inline UIntV Pack(const ColorV& c) {
  const FloatV k = Splat(255.0f), h = Splat(0.5f);
  auto byte = [&](FloatV v) { return __builtin_convertvector(ToIntTruncate(Clamp01(v) * k + h), UIntV); };
  return byte(c.r) | (byte(c.g) << 8) | (byte(c.b) << 16) | (byte(c.a) << 24);
}

inline UIntV Load(const Color32* p) {
  UIntV v;
  std::memcpy(&v, p, sizeof(v));
  return v;
}
inline void Store(Color32* p, UIntV v) {
  std::memcpy(static_cast<void*>(p), &v, sizeof(v));
}
inline uint32_t Bits(Color32 c) {
  uint32_t v;
  std::memcpy(&v, &c, sizeof(v));
  return v;
}
inline UIntV SplatBits(Color32 c) {
  uint32_t v = Bits(c);
  return UIntV{v, v, v, v};
}

// --- Fixed-point channels: the integer rows' vocabulary ---
// A register of 16-bit lanes holds two pixels of 8.8 channels (r, g, b, a from the low lane up); a register
// of 32-bit lanes (UIntV) four packed texels. Plain vector arithmetic (+, -, &, |, ^, shifts) works lane by
// lane on every processor; the operations below take one instruction or a few on SSE2 and NEON, and plain
// code elsewhere.
using U16x8 = uint16_t __attribute__((vector_size(16)));
using U8x16 = uint8_t __attribute__((vector_size(16)));

// The same bits as another vector type (an intrinsic's).
template <class To, class From>
inline To As(From v) {
  static_assert(sizeof(To) == sizeof(From));
  return reinterpret_cast<To>(v);
}

inline U16x8 Splat16(uint16_t v) {
  return U16x8{v, v, v, v, v, v, v, v};
}
inline UIntV Splat32(uint32_t v) {
  return UIntV{v, v, v, v};
}

// (a x b) >> 16, lane by lane.
inline U16x8 MulHi(U16x8 a, U16x8 b) {
#if defined(__SSE2__)
  return As<U16x8>(_mm_mulhi_epu16(As<__m128i>(a), As<__m128i>(b)));
#elif defined(__aarch64__)
  return As<U16x8>(vcombine_u16(
      vshrn_n_u32(vmull_u16(vget_low_u16(As<uint16x8_t>(a)), vget_low_u16(As<uint16x8_t>(b))), 16),
      vshrn_n_u32(vmull_high_u16(As<uint16x8_t>(a), As<uint16x8_t>(b)), 16)));
#else
  using U32x8 = uint32_t __attribute__((vector_size(32)));
  return __builtin_convertvector(
      (__builtin_convertvector(a, U32x8) * __builtin_convertvector(b, U32x8)) >> 16, U16x8);
#endif
}
// a + b, stopping at 65535.
inline U16x8 AddSat(U16x8 a, U16x8 b) {
#if defined(__SSE2__)
  return As<U16x8>(_mm_adds_epu16(As<__m128i>(a), As<__m128i>(b)));
#elif defined(__aarch64__)
  return As<U16x8>(vqaddq_u16(As<uint16x8_t>(a), As<uint16x8_t>(b)));
#else
  const U16x8 sum = a + b;
  return sum | reinterpret_cast<U16x8>(sum < a);
#endif
}
// Each pixel's alpha in all four of its lanes.
inline U16x8 AlphaOf(U16x8 x) {
#if defined(__SSE2__)
  return As<U16x8>(_mm_shufflehi_epi16(_mm_shufflelo_epi16(As<__m128i>(x), 0xFF), 0xFF));
#else
  return __builtin_shufflevector(x, x, 3, 3, 3, 3, 7, 7, 7, 7);
#endif
}
// The texels of the low (HIGH: the high) half of four packed texels as 8.8 channels.
template <bool HIGH>
inline U16x8 WidenHalf(UIntV packed) {
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  return As<U16x8>(HIGH ? _mm_unpackhi_epi8(zero, As<__m128i>(packed))
                        : _mm_unpacklo_epi8(zero, As<__m128i>(packed)));
#elif defined(__aarch64__)
  return As<U16x8>(HIGH ? vshll_high_n_u8(As<uint8x16_t>(packed), 8)
                        : vshll_n_u8(vget_low_u8(As<uint8x16_t>(packed)), 8));
#else
  constexpr int F = HIGH ? 8 : 0;
  const U8x16 b = reinterpret_cast<U8x16>(packed);
  return __builtin_convertvector(
             __builtin_shufflevector(b, b, F, F + 1, F + 2, F + 3, F + 4, F + 5, F + 6, F + 7), U16x8)
         << 8;
#endif
}
inline U16x8 WidenLow(UIntV packed) {
  return WidenHalf<false>(packed);
}
inline U16x8 WidenHigh(UIntV packed) {
  return WidenHalf<true>(packed);
}
// Four pixels of 8.8 channels rounded to bytes and packed: (x + 128) >> 8, at most 255.
inline UIntV NarrowPair(U16x8 lo, U16x8 hi) {
#if defined(__SSE2__)
  const __m128i half = _mm_set1_epi16(128);
  return As<UIntV>(_mm_packus_epi16(_mm_srli_epi16(_mm_adds_epu16(As<__m128i>(lo), half), 8),
                                    _mm_srli_epi16(_mm_adds_epu16(As<__m128i>(hi), half), 8)));
#elif defined(__aarch64__)
  return As<UIntV>(vcombine_u8(vqrshrn_n_u16(As<uint16x8_t>(lo), 8), vqrshrn_n_u16(As<uint16x8_t>(hi), 8)));
#else
  const U16x8 l = AddSat(lo, Splat16(128)) >> 8, h = AddSat(hi, Splat16(128)) >> 8;
  using U8x8 = uint8_t __attribute__((vector_size(8)));
  const U8x8 lb = __builtin_convertvector(l, U8x8), hb = __builtin_convertvector(h, U8x8);
  return reinterpret_cast<UIntV>(
      __builtin_shufflevector(lb, hb, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15));
#endif
}
// Whether every lane is zero.
inline bool AllZero(U16x8 x) {
#if defined(__SSE2__)
  return _mm_movemask_epi8(_mm_cmpeq_epi16(As<__m128i>(x), _mm_setzero_si128())) == 0xFFFF;
#elif defined(__aarch64__)
  return vmaxvq_u16(As<uint16x8_t>(x)) == 0;
#else
  uint64_t h[2];
  std::memcpy(h, &x, sizeof(h));
  return (h[0] | h[1]) == 0;
#endif
}
inline bool AllZero(UIntV x) {
  return AllZero(reinterpret_cast<U16x8>(x));
}
// Whether every lane of a equals its lane of b.
inline bool AllEqual(UIntV a, UIntV b) {
  return AllZero(a ^ b);
}
// Whether x has none of the bits of mask.
inline bool NoneOf(UIntV x, UIntV mask) {
  return AllZero(x & mask);
}
inline bool NoneOf(U16x8 x, U16x8 mask) {
  return AllZero(x & mask);
}

// One texel, or two consecutive ones, in the low lanes (the rest zero).
inline UIntV Load1(const Color32* p) {
  return UIntV{Bits(*p), 0, 0, 0};
}
inline UIntV Load2(const Color32* p) {
#if defined(__SSE2__)
  return As<UIntV>(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)));
#else
  uint32_t two[2];
  std::memcpy(two, p, sizeof(two));
  return UIntV{two[0], two[1], 0, 0};
#endif
}
// Lanes a0 b0 a1 b1; a0 a1 b0 b1; a2 a3 b2 b3.
inline UIntV InterleaveLow(UIntV a, UIntV b) {
  return __builtin_shufflevector(a, b, 0, 4, 1, 5);
}
inline UIntV LowHalves(UIntV a, UIntV b) {
  return __builtin_shufflevector(a, b, 0, 1, 4, 5);
}
inline UIntV HighHalves(UIntV a, UIntV b) {
  return __builtin_shufflevector(a, b, 2, 3, 6, 7);
}
inline U16x8 LowHalves(U16x8 a, U16x8 b) {
  return reinterpret_cast<U16x8>(LowHalves(reinterpret_cast<UIntV>(a), reinterpret_cast<UIntV>(b)));
}
inline U16x8 HighHalves(U16x8 a, U16x8 b) {
  return reinterpret_cast<U16x8>(HighHalves(reinterpret_cast<UIntV>(a), reinterpret_cast<UIntV>(b)));
}
// Lanes a2 b2 a3 b3.
inline UIntV InterleaveHigh(UIntV a, UIntV b) {
  return __builtin_shufflevector(a, b, 2, 6, 3, 7);
}
// 16-bit lanes a0 b0 a1 b1 a2 b2 a3 b3 (High: a4 b4 ... a7 b7).
inline U16x8 InterleaveLow(U16x8 a, U16x8 b) {
  return __builtin_shufflevector(a, b, 0, 8, 1, 9, 2, 10, 3, 11);
}
inline U16x8 InterleaveHigh(U16x8 a, U16x8 b) {
  return __builtin_shufflevector(a, b, 4, 12, 5, 13, 6, 14, 7, 15);
}
// Lanes A, B, C, D of x.
template <int A, int B, int C, int D>
inline UIntV Shuffle(UIntV x) {
#if defined(__SSE2__)
  return As<UIntV>(_mm_shuffle_epi32(As<__m128i>(x), A | B << 2 | C << 4 | D << 6));
#else
  return __builtin_shufflevector(x, x, A, B, C, D);
#endif
}
// Four packed texels by channel: their four red bytes, then the green, blue and alpha ones.
inline UIntV ByChannel(UIntV x) {
#if defined(__SSE2__)
  const __m128i v = As<__m128i>(x);
  const __m128i t = _mm_unpacklo_epi8(v, _mm_srli_si128(v, 8));  // r0 r2 g0 g2 b0 b2 a0 a2 r1 r3 ...
  return As<UIntV>(_mm_unpacklo_epi8(t, _mm_srli_si128(t, 8)));
#else
  const U8x16 b = As<U8x16>(x);
  return As<UIntV>(__builtin_shufflevector(b, b, 0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15));
#endif
}
// The low 16 bits of each lane of a, then of b.
inline U16x8 PackLow16(UIntV a, UIntV b) {
#if defined(__SSE2__)
  // Sign-extended from 16 bits, the saturating pack keeps them as they are.
  const auto low = [](UIntV x) { return _mm_srai_epi32(_mm_slli_epi32(As<__m128i>(x), 16), 16); };
  return As<U16x8>(_mm_packs_epi32(low(a), low(b)));
#else
  return __builtin_shufflevector(As<U16x8>(a), As<U16x8>(b), 0, 2, 4, 6, 8, 10, 12, 14);
#endif
}
// The high byte of each lane of lo, then of hi, packed: 8.8 channels cut to bytes, four pixels.
inline UIntV PackHighBytes(U16x8 lo, U16x8 hi) {
#if defined(__SSE2__)
  return As<UIntV>(_mm_packus_epi16(_mm_srli_epi16(As<__m128i>(lo), 8), _mm_srli_epi16(As<__m128i>(hi), 8)));
#else
  return As<UIntV>(__builtin_shufflevector(As<U8x16>(lo), As<U8x16>(hi), 1, 3, 5, 7, 9, 11, 13, 15, 17, 19,
                                           21, 23, 25, 27, 29, 31));
#endif
}

// Texel indices row x width + column of 16.16 coordinates (rows and width below 32768).
inline IntV TexelIndices(IntV u, IntV v, int width) {
#if defined(__SSE2__)
  // The row times the width in one multiply-add of 16-bit halves.
  return reinterpret_cast<IntV>(_mm_add_epi32(
      _mm_madd_epi16(_mm_srai_epi32(As<__m128i>(reinterpret_cast<UIntV>(v)), 16), _mm_set1_epi32(width)),
      _mm_srai_epi32(As<__m128i>(reinterpret_cast<UIntV>(u)), 16)));
#else
  return (v >> 16) * width + (u >> 16);
#endif
}

}  // namespace tulvi::engine::simd
