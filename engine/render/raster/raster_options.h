#pragma once
// RasterOptions: which shortcuts the CPU rasterizer may take, as one value. Every shortcut gives the same
// pixels as the path it shortens; tests turn them off to compare, benchmarks to measure them.
//
//   RasterOptions::Set({.lanes = ERasterLanes::One});   // scalar rows, as on a processor without SIMD
//   ...
//   RasterOptions::Set({});                             // back to every shortcut
#include <cstdint>

namespace tulvi::engine {

struct RasterKernels;

// How many pixels a row's kernels work on at once: one (plain C++), four (SSE2, NEON), eight (AVX2).
enum class ERasterLanes : uint8_t { One = 1, Four = 4, Eight = 8 };

struct RasterOptions {
  // The widest rows allowed; the processor may have narrower ones only (RasterOptions::Lanes).
  ERasterLanes lanes = ERasterLanes::Eight;
  // Whether what is known about a texture's texels (one colour, one texel value, alpha cells) may cut work.
  bool texelRecords = true;
  // Whether batches leave alone the pixels an opaque batch drawn after them paints over.
  bool occlusion = true;
  // The least part of the target (0..1) an opaque quad or triangle must span, by its bounding box, to hide
  // what lies under it: a quarter (a backdrop, a full-screen panel), since the bookkeeping for many small
  // ones costs more than the pixels they hide. 0: any.
  float occluderShare = 0.25f;

  static const RasterOptions& Current();
  static void Set(const RasterOptions& options);
  // The rows in use: the options' lanes, narrowed to the widest this processor has (chosen once, at load).
  static ERasterLanes Lanes();
  // The code of those rows (RasterKernels): the one place the rasterizer's code is chosen by width.
  static const RasterKernels& Kernels();
  // The widest rows this processor has.
  static ERasterLanes Widest();
};

}  // namespace tulvi::engine
