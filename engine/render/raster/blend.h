#pragma once
// The blend equations of EBlendMode, for one colour or four lanes (C is Color or simd::ColorV).
#include "engine/render/blend_mode.h"
#include "engine/render/raster/simd.h"

namespace tulvi::engine {

template <EBlendMode B, class C>
inline C Blend(const C& s, const C& d) {
  if constexpr (B == EBlendMode::Alpha) {
    auto ia = 1.0f - s.a;
    return C{s.r * s.a + d.r * ia, s.g * s.a + d.g * ia, s.b * s.a + d.b * ia, s.a + d.a * ia};
  } else if constexpr (B == EBlendMode::Premultiplied) {
    auto ia = 1.0f - s.a;
    return C{s.r + d.r * ia, s.g + d.g * ia, s.b + d.b * ia, s.a + d.a * ia};
  } else if constexpr (B == EBlendMode::Additive) {
    return C{d.r + s.r * s.a, d.g + s.g * s.a, d.b + s.b * s.a, d.a + s.a};
  } else if constexpr (B == EBlendMode::Multiply) {
    return C{d.r * s.r, d.g * s.g, d.b * s.b, d.a};
  } else if constexpr (B == EBlendMode::Erase) {
    return C{d.r, d.g, d.b, d.a * (1.0f - s.a)};
  } else {
    return s;
  }
}

// Whether a blend mode reads the destination.
constexpr bool BlendReadsDestination(EBlendMode b) {
  return b != EBlendMode::Replace;
}

}  // namespace tulvi::engine
