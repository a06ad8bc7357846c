// The integer rows four pixels a group: SSE2 or NEON instructions, plain vector code elsewhere.
#include <type_traits>
#include <utility>

#include "engine/render/raster/textured_lanes.h"

namespace tulvi::engine::lanes::four {

constexpr int N = 4;
// Rows that stay inside the texture skip the clamps: SSE2 has no 32-bit min and max.
constexpr bool CLAMPS_EVERY_GROUP = false;

template <class F>
inline simd::UIntV FromBlocks(F f) {
  return f(0);
}
inline void LeaveRows() {}

#define TULVI_ROWS_TARGET
#include "engine/render/raster/textured_rows-inl.h"
#undef TULVI_ROWS_TARGET

}  // namespace tulvi::engine::lanes::four
