#pragma once
// RasterKernels: the CPU rasterizer's code for one width of rows, as one table of entry points. Each entry
// is compiled for its width, with everything it calls inline (for eight lanes: as AVX2 code, the triangle
// set-up and the choice of rows included). RasterOptions chooses the table once at load time, for the
// widest rows the processor has, and again when its lanes are set; nothing else looks at the processor.
#include <cstdint>
#include <span>

#include "engine/render/blend_mode.h"
#include "engine/render/raster/raster_options.h"
#include "engine/render/raster/rasterizer.h"

namespace tulvi::engine {

class RenderTexture;
namespace lanes {
struct TexturedDraw;
}

struct RasterKernels {
  using SetupTriangles = std::span<const TriangleSetup> (*)(const Mesh&, const Matrix4x4&,
                                                            const RasterViewport&, uint32_t);
  using DrawTextured = void (*)(const lanes::TexturedDraw&, const TriangleSetup&, const TriangleSetup*,
                                RenderTexture&);

  ERasterLanes lanes;
  SetupTriangles setupTriangles;
  const DrawTextured* drawTextured;  // the integer rows' triangle loop per blend mode, in EBlendMode's order

  // The table of rows lanes wide; the processor must have them (RasterOptions::Widest).
  static const RasterKernels& Of(ERasterLanes lanes);
};

// Each width's entries, defined beside their code: the set-up (rasterizer.cpp) and the integer rows'
// triangle loops (textured_raster.cpp).
std::span<const TriangleSetup> SetupTrianglesBaseline(const Mesh& mesh, const Matrix4x4& mvp,
                                                      const RasterViewport& viewport, uint32_t varyings);
extern const RasterKernels::DrawTextured DRAW_TEXTURED_ONE[BLEND_MODE_COUNT];
extern const RasterKernels::DrawTextured DRAW_TEXTURED_FOUR[BLEND_MODE_COUNT];
#if defined(TULVI_SIMD_EIGHT_LANES)
std::span<const TriangleSetup> SetupTrianglesAvx2(const Mesh& mesh, const Matrix4x4& mvp,
                                                  const RasterViewport& viewport, uint32_t varyings);
extern const RasterKernels::DrawTextured DRAW_TEXTURED_EIGHT[BLEND_MODE_COUNT];
#endif

}  // namespace tulvi::engine
