#pragma once
// How a pass combines its fragment colour (src) with the render texture (dst); colours are straight alpha.

namespace tulvi::engine {

enum class EBlendMode {
  Alpha,          // rgb: src.a, 1 - src.a    alpha: 1, 1 - src.a
  Premultiplied,  // rgb: 1, 1 - src.a        alpha: 1, 1 - src.a
  Additive,       // rgb: src.a, 1            alpha: 1, 1 (clamped)
  Multiply,       // rgb: dst, 0              alpha: 0, 1 (dst alpha kept)
  Erase,          // rgb: 0, 1                alpha: 0, 1 - src.a (erases to transparent)
  Replace,        // rgb: 1, 0                alpha: 1, 0
};

inline constexpr int BLEND_MODE_COUNT = 6;

}  // namespace tulvi::engine
