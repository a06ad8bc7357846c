#pragma once
// Swatch geometry: a quad of six vertices (two triangles, no shared vertices) centred on its origin,
// tip coordinates in UV set 0, the canvas UV of each corner in set 1 and the stroke origin's canvas UV in
// set 3. Filling a swatch writes through static scratch arrays and allocates nothing.
#include <span>

#include "engine/core/math.h"
#include "engine/render/mesh.h"

namespace tulvi::game::sketchbook {

class MeshUtil {
 public:
  static constexpr int VERTICES = 6;

  static engine::MeshPtr CreatePlaneMesh(float width, float height);
  static engine::MeshPtr CreatePlaneMesh(const engine::Vector2& size) { return CreatePlaneMesh(size.x, size.y); }
  static void ChangeMeshSize(engine::Mesh& mesh, float width, float height);
  static void ChangeMeshColor(engine::Mesh& mesh, const engine::Color& color);
  // Set 1: the canvas UV of each corner of a swatch placed at swatchPosition turned by rotation (radians).
  static void UpdateMeshUV2(engine::Mesh& mesh, float swatchWidth, float swatchHeight,
                            const engine::Vector2& swatchPosition, float rotation, float canvasWidth,
                            float canvasHeight, const engine::Vector2& canvasPosition);
  // Set 3: uv on every vertex.
  static void UpdateMeshUV3(engine::Mesh& mesh, const engine::Vector2& uv);
  // position + the corner (xOffset, yOffset) turned by the angle of sinAlfa, cosAlfa.
  static void SetCoords(engine::Vector2& vec, const engine::Vector2& position, float xOffset, float yOffset,
                        float sinAlfa, float cosAlfa);
  static void SetRectVertexPositions(std::span<engine::Vector3, VERTICES> vertices, float width, float height);
  static void SetRectVertexColors(std::span<engine::Color, VERTICES> colors, const engine::Color& color);
};

}  // namespace tulvi::game::sketchbook
