/*
 * Builds and refills the six-vertex quads that swatches are drawn with. CreatePlaneMesh sets up a
 * complete mesh; afterwards a pooled one only has its size, colour and UV sets 1 and 3 rewritten.
 * The fillers put their values in one shared scratch block and hand them to the mesh straight
 * away, so two of them must not run at the same time.
 */
#include "game/sketchbook/brush/render/mesh_util.h"

#include <array>
#include <cmath>

namespace tulvi::game::sketchbook {
namespace {

// Corner signs of the six vertices: (-,-) (-,+) (+,-) (+,-) (+,+) (-,+).
constexpr float SIGN_X[MeshUtil::VERTICES] = {-1, -1, 1, 1, 1, -1};
constexpr float SIGN_Y[MeshUtil::VERTICES] = {-1, 1, -1, -1, 1, 1};

struct Scratch {
  std::array<engine::Vector3, MeshUtil::VERTICES> positions;
  std::array<engine::Color, MeshUtil::VERTICES> colors;
  std::array<engine::Vector4, MeshUtil::VERTICES> uvs;  // the mesh's own layout: copied as they are
};
Scratch& Scratch() {
  // The function's name hides the struct's, so the word struct is needed here to name the type.
  static struct Scratch s;
  return s;
}

}  // namespace

engine::MeshPtr MeshUtil::CreatePlaneMesh(float width, float height) {
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->name = "Swatch";
  mesh->MarkDynamic();
  ChangeMeshSize(*mesh, width, height);
  // Same corner order as the signs, -1 becoming 0 and +1 becoming 1. The swatch loop in
  // swatch_raster.h compares these values and the indices bit for bit, and a mesh in another order
  // falls back to the general loops.
  const engine::Vector2 uv0[VERTICES] = {{0, 0}, {0, 1}, {1, 0}, {1, 0}, {1, 1}, {0, 1}};
  mesh->SetUVs(0, uv0);
  ChangeMeshColor(*mesh, engine::Color::White());
  UpdateMeshUV3(*mesh, {0, 0});
  auto& s = Scratch();
  for (auto& uv : s.uvs) uv = engine::Vector4(0.0f);
  mesh->SetUVs(1, s.uvs);
  const uint32_t indices[VERTICES] = {0, 1, 2, 3, 4, 5};
  mesh->SetTriangles(indices);
  return mesh;
}

void MeshUtil::SetRectVertexPositions(std::span<engine::Vector3, VERTICES> vertices, float width, float height) {
  for (int i = 0; i < VERTICES; ++i) vertices[i] = {SIGN_X[i] * width / 2, SIGN_Y[i] * height / 2, 0};
}

void MeshUtil::SetRectVertexColors(std::span<engine::Color, VERTICES> colors, const engine::Color& color) {
  for (auto& c : colors) c = color;
}

void MeshUtil::ChangeMeshSize(engine::Mesh& mesh, float width, float height) {
  auto& s = Scratch();
  SetRectVertexPositions(s.positions, width, height);
  mesh.SetVertices(s.positions);
}

void MeshUtil::ChangeMeshColor(engine::Mesh& mesh, const engine::Color& color) {
  auto& s = Scratch();
  SetRectVertexColors(s.colors, color);
  mesh.SetColors(s.colors);
}

void MeshUtil::SetCoords(engine::Vector2& vec, const engine::Vector2& position, float xOffset, float yOffset,
                         float sinAlfa, float cosAlfa) {
  vec = {position.x + xOffset * cosAlfa - yOffset * sinAlfa, position.y + xOffset * sinAlfa + yOffset * cosAlfa};
}

void MeshUtil::UpdateMeshUV2(engine::Mesh& mesh, float swatchWidth, float swatchHeight,
                             const engine::Vector2& swatchPosition, float rotation, float canvasWidth,
                             float canvasHeight, const engine::Vector2& canvasPosition) {
  auto& s = Scratch();
  const float sinAlfa = std::sin(rotation), cosAlfa = std::cos(rotation);
  for (int i = 0; i < VERTICES; ++i) {
    engine::Vector2 corner;
    SetCoords(corner, swatchPosition, SIGN_X[i] * swatchWidth / 2, SIGN_Y[i] * swatchHeight / 2, sinAlfa, cosAlfa);
    // The canvas position is its centre, hence the 0.5: on a canvas 1000 wide, a corner 250 right
    // of the centre gets 0.75 and one 500 left of it gets 0. Corners off the canvas give values
    // outside 0 to 1, as nothing is clamped.
    s.uvs[i] = {static_cast<float>((static_cast<double>(corner.x) - canvasPosition.x) / canvasWidth + 0.5),
                static_cast<float>((static_cast<double>(corner.y) - canvasPosition.y) / canvasHeight + 0.5), 0, 0};
  }
  mesh.SetUVs(1, s.uvs);
}

void MeshUtil::UpdateMeshUV3(engine::Mesh& mesh, const engine::Vector2& uv) {
  auto& s = Scratch();
  for (auto& v : s.uvs) v = engine::Vector4(uv, 0.0f, 0.0f);
  mesh.SetUVs(3, s.uvs);
}

}  // namespace tulvi::game::sketchbook
