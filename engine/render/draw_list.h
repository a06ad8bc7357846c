#pragma once
// DrawList: the textured, coloured triangles one camera (or the screen overlay) draws this frame, in
// drawing order. Renderers append to it from Renderer::Submit; the screen backend (SDL) or the CPU
// rasterizer (cameras with a target texture) plays it back.
//
//   void MySprite::Submit(DrawList& list, const RenderView& view) {
//     DrawState state{.texture = _texture};
//     DrawVertex quad[4] = {...};  // bottom-left, bottom-right, top-right, top-left
//     list.AddQuad(state, quad);
//   }
//
// Positions are world units for cameras and screen pixels (origin bottom-left, y up) for the overlay;
// uv (0, 0) is the bottom-left texel of the texture (row 0), (1, 1) the top-right. Consecutive additions
// with the same state are merged into one batch.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace tulvi::engine {

// How a triangle's colour (texel x vertex colour, straight alpha) meets what is already drawn.
enum class EDrawBlend : uint8_t {
  Alpha,     // src * a + dst * (1 - a)
  Additive,  // src * a + dst
  Multiply,  // src * dst
};

struct DrawVertex {
  Vector2 position;
  Color32 color{255, 255, 255, 255};
  Vector2 uv;
};

struct DrawState {
  // Shared so that the texture outlives the frame's playback; the screen keeps only a weak handle.
  // Null draws the vertex colours alone.
  std::shared_ptr<const Texture> texture;
  EDrawBlend blend = EDrawBlend::Alpha;
  // Pixels outside this rectangle of the target (origin bottom-left) are left alone: scroll-view masks.
  std::optional<Rect> clip;

  bool operator==(const DrawState& o) const {
    return texture == o.texture && blend == o.blend && clip == o.clip;
  }
};

class DrawList {
 public:
  // A run of triangles sharing one state. Indices are relative to firstVertex.
  struct Batch {
    DrawState state;
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
  };

  // Appends triangles: three indices per triangle into vertices (copied). Indices out of range drop the
  // whole call (logged); an index count that is not a multiple of three drops the extra indices.
  void AddTriangles(const DrawState& state, std::span<const DrawVertex> vertices,
                    std::span<const int> indices);
  // Appends a quad as the triangles (0, 1, 2) and (0, 2, 3).
  void AddQuad(const DrawState& state, const DrawVertex (&corners)[4]);

  void Clear();
  bool IsEmpty() const { return _batches.empty(); }

  const std::vector<Batch>& Batches() const { return _batches; }
  const std::vector<DrawVertex>& Vertices() const { return _vertices; }
  const std::vector<int>& Indices() const { return _indices; }
  // Triangles added since the last Clear.
  size_t TriangleCount() const { return _indices.size() / 3; }

 private:
  Batch& BatchFor(const DrawState& state);

  std::vector<Batch> _batches;
  std::vector<DrawVertex> _vertices;
  std::vector<int> _indices;
};

}  // namespace tulvi::engine
