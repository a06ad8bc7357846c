/*
 * Binds each row width to its triangle set-up and blend mode loops in constant tables, so picking
 * a width only picks a reference.
 */
#include "engine/render/raster/raster_kernels.h"

namespace tulvi::engine {
namespace {

constexpr RasterKernels ONE{ERasterLanes::One, &SetupTrianglesBaseline, DRAW_TEXTURED_ONE};
constexpr RasterKernels FOUR{ERasterLanes::Four, &SetupTrianglesBaseline, DRAW_TEXTURED_FOUR};
#if defined(TULVI_SIMD_EIGHT_LANES)
constexpr RasterKernels EIGHT{ERasterLanes::Eight, &SetupTrianglesAvx2, DRAW_TEXTURED_EIGHT};
#endif

}  // namespace

const RasterKernels& RasterKernels::Of(ERasterLanes lanes) {
#if defined(TULVI_SIMD_EIGHT_LANES)
  if (lanes == ERasterLanes::Eight) return EIGHT;
#endif
  // Eight lands on FOUR in builds without the eight-lane table.
  return lanes == ERasterLanes::One ? ONE : FOUR;
}

}  // namespace tulvi::engine
