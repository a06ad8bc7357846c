#include "engine/render/raster/raster_options.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>

#include "engine/render/raster/raster_kernels.h"

namespace tulvi::engine {
namespace {

ERasterLanes Processor() {
#if defined(TULVI_SIMD_EIGHT_LANES)
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") ? ERasterLanes::Eight : ERasterLanes::Four;
#elif defined(__SSE2__) || defined(__aarch64__)
  return ERasterLanes::Four;  // SSE2, NEON
#else
  return ERasterLanes::One;
#endif
}

// The one place the rows' width is chosen: the processor's widest, or fewer lanes where the environment
// asks for them (TULVI_RASTER_LANES=1 or 4: a whole test run as on a processor without them).
ERasterLanes Detect() {
  const ERasterLanes widest = Processor();
  const char* asked = std::getenv("TULVI_RASTER_LANES");
  if (!asked) return widest;
  const int n = std::atoi(asked);
  const ERasterLanes lanes = n >= 8 ? ERasterLanes::Eight : n >= 4 ? ERasterLanes::Four : ERasterLanes::One;
  return std::min(lanes, widest);
}

const ERasterLanes WIDEST = Detect();
RasterOptions options;
std::atomic<const RasterKernels*> kernelsInUse{&RasterKernels::Of(WIDEST)};

}  // namespace

const RasterOptions& RasterOptions::Current() {
  return options;
}

void RasterOptions::Set(const RasterOptions& o) {
  options = o;
  options.occluderShare = std::clamp(o.occluderShare, 0.0f, 1.0f);
  kernelsInUse = &RasterKernels::Of(std::min(o.lanes, WIDEST));
}

ERasterLanes RasterOptions::Lanes() {
  return Kernels().lanes;
}

const RasterKernels& RasterOptions::Kernels() {
  return *kernelsInUse.load(std::memory_order_relaxed);
}

ERasterLanes RasterOptions::Widest() {
  return WIDEST;
}

}  // namespace tulvi::engine
