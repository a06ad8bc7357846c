// The integer rows eight pixels a group, on AVX2: RasterKernels takes them where the processor has it.
#include <type_traits>
#include <utility>

#include "engine/render/raster/simd_avx2.h"
#include "engine/render/raster/textured_lanes.h"

#if defined(TULVI_SIMD_EIGHT_LANES)

namespace tulvi::engine::lanes::eight {

constexpr int N = 8;
// Two more instructions a group cost less than choosing per row (the ends of a turned quad's rows mostly
// leave the texture).
constexpr bool CLAMPS_EVERY_GROUP = true;

template <class F>
TULVI_AVX2 inline simd::U32x8 FromBlocks(F f) {
  return simd::Join(f(0), f(1));
}
// Every entry ends with the upper halves of the registers cleared.
TULVI_AVX2 inline void LeaveRows() {
  simd::ClearUpperHalves();
}

#define TULVI_ROWS_TARGET TULVI_AVX2
#include "engine/render/raster/textured_rows-inl.h"
#undef TULVI_ROWS_TARGET

}  // namespace tulvi::engine::lanes::eight

#endif
