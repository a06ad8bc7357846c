#pragma once
// The triangle set-up of the CPU rasterizer, shared by every shader pass: vertices through the
// model-view-projection matrix, clipping, the viewport, fixed-point edge functions with the top-left fill
// rule, and the planes of the interpolated vertex data. The per-pixel loops are templates in
// shader_program.h, instantiated per fragment program and blend mode.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>

#include "engine/core/math.h"
#include "engine/render/mesh.h"
#include "engine/render/raster/simd.h"

namespace tulvi::engine {

class RenderTexture;
class ShaderInput;
struct RasterCover;

// Which vertex data a fragment program reads (bits); planes are set up only for those.
enum EVarying : uint32_t {
  VARYING_COLOR = 1u << 0,
  VARYING_UV0 = 1u << 1,
  VARYING_UV1 = 1u << 2,
  VARYING_UV2 = 1u << 3,
  VARYING_UV3 = 1u << 4,
  VARYING_ALL = 31u,
};

// Interpolated vertex data of one fragment; x, y is its pixel (row 0 at the bottom).
struct Varyings {
  Color color;
  Vector4 uv[4];
  int x = 0, y = 0;
};

// The same for four neighbouring fragments of one row: lane i is pixel x[i].
struct VaryingsV {
  simd::ColorV color;
  simd::Vector4V uv[4];
  simd::IntV x;
  int y = 0;
};

// Float slots of the vertex data: colour rgba, then uv0..uv3 xyzw; one more slot carries 1/w.
inline constexpr int VARYING_FLOATS = 20;
inline constexpr int PLANE_SLOTS = VARYING_FLOATS + 1;

// Pixel rectangle drawn into: [x0, x1) x [y0, y1), already inside the target.
struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool IsEmpty() const { return x1 <= x0 || y1 <= y0; }

  // The pixels of a rectangle (target pixels) inside a width x height target, its edges rounded to
  // whole pixels as viewports, clips and fills round them.
  static PixelRect Rounded(const Rect& pixels, int width, int height) {
    auto edge = [](float at, int size) {
      if (!(at > 0)) return 0;  // NaN too
      return at < static_cast<float>(size) ? std::min(static_cast<int>(std::lround(at)), size) : size;
    };
    return {edge(pixels.x, width), edge(pixels.y, height), edge(pixels.x + pixels.width, width),
            edge(pixels.y + pixels.height, height)};
  }
};

// Maps normalised device coordinates onto the target.
struct RasterViewport {
  float x = 0, y = 0, width = 0, height = 0;  // pixels
  PixelRect scissor;
};

struct TriangleSetup {
  // Pixel (x, y) is covered when A*x + B*y + C >= 0 for all three edges (the fill rule is folded into C).
  int64_t edgeA[3], edgeB[3], edgeC[3];
  int minX, maxX, minY, maxY;  // inclusive pixel bounds inside the scissor
  bool perspective;
  // Each slot: value at the centre of pixel (0, 0) plus steps per pixel in x and y. With perspective the
  // slots hold value / w and slot VARYING_FLOATS holds 1 / w.
  float v00[PLANE_SLOTS], ddx[PLANE_SLOTS], ddy[PLANE_SLOTS];
};

// One mesh draw of a batch: geometry and its model-view-projection matrix.
struct DrawItem {
  const Mesh* mesh = nullptr;
  Matrix4x4 mvp{1.0f};
};

// Consecutive draws sharing material, pass and property block: the program binds once for all of them.
struct DrawBatch {
  const ShaderInput* input = nullptr;
  RenderTexture* target = nullptr;
  RasterViewport viewport;
  std::span<const DrawItem> items;
  const RasterCover* cover = nullptr;  // pixels the batch may leave alone (see RasterCover)
};

class Rasterizer {
 public:
  // Transforms, clips and sets up the mesh's triangles. The span stays valid until the next call on this
  // thread. Triangles outside the scissor, degenerate ones, bad indices and those with a corner that is not
  // finite or lands millions of pixels out (an absurd viewport) yield nothing.
  static std::span<const TriangleSetup> SetupTriangles(const Mesh& mesh, const Matrix4x4& mvp,
                                                       const RasterViewport& viewport, uint32_t varyings);
};

}  // namespace tulvi::engine
