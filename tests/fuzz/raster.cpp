// Any bytes as draws through every path of the CPU rasterizer, with positions, texture coordinates,
// colours, matrices, viewports and clip rectangles taken to extremes (ExtremeDraws): no read outside a
// texture (the sanitizers), no pixel drawn outside the viewport.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/core/log.h"
#include "engine/testing/extreme_draws.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tulvi::engine::Log::SetConsole(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!tulvi::engine::testing::ExtremeDraws::Run(std::span(data, size)).stayedInside) __builtin_trap();
  return 0;
}
