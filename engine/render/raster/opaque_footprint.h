#pragma once
// OpaqueFootprint: the pixels a convex polygon drawn with alpha blending is sure to paint opaque, whatever
// lies under them, in the CPU rasterizer's integer loop: pixels whose centre lies inside the polygon and,
// for a textured polygon drawn untinted, whose texel is opaque. A textured polygon must show its texture
// upright with point sampling (any scale or mirroring); with bilinear sampling it may also be turned,
// scaled or mirrored, since a pixel whose four filtered texels are opaque comes out exactly opaque.
// Others yield nothing. Margins keep it on the safe side: a pixel too few, never one too many.
#include <cstdint>

#include "engine/core/math.h"
#include "engine/render/raster/rasterizer.h"

namespace tulvi::engine {

class CoverBuffer;
class OpaqueTexels;

struct OpaquePolygon {
  Vector2 corners[4];                    // target pixels (origin bottom-left), in order around the polygon
  Vector2 uv[4];                         // texture coordinates of the corners (0..1, v up)
  int count = 4;                         // 3 or 4 corners
  const OpaqueTexels* texels = nullptr;  // the texture's opaque texels; null: one opaque colour
  bool bilinear = false;
};

class OpaqueFootprint {
 public:
  // Marks the polygon's footprint inside scissor as covered by draw number. False when the polygon is not
  // one convex shape with one mapping (its triangles may still be).
  static bool Fill(CoverBuffer& cover, uint16_t number, const OpaquePolygon& polygon,
                   const PixelRect& scissor);
};

}  // namespace tulvi::engine
