#pragma once
// Four-lane vectors for fragment programs that shade several pixels at once (SSE2 / NEON width).
// Arithmetic and comparisons work lane by lane; a comparison gives a mask (all bits set where true).
#include <cstdint>
#include <cstring>

#include "engine/core/math.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#elif defined(__ARM_NEON)
#include <arm_neon.h>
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
  return t + (ToFloat(t) > v);  // true lanes are -1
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

}  // namespace tulvi::engine::simd
