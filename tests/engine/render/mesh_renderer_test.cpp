#include "engine/render/mesh_renderer.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/material_property_block.h"
#include "engine/render/shader.h"
#include "tests/engine/render/render_fixture.h"

namespace tulvi::engine::test {
namespace {

using MeshRendererTest = RenderFixture;

// A unit square in local space, its uv0 across it.
MeshPtr UnitSquare() {
  auto mesh = std::make_shared<Mesh>();
  const std::vector<Vector3> vertices = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}};
  const std::vector<Vector2> uvs = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  const std::vector<uint32_t> triangles = {0, 2, 1, 2, 3, 1};
  mesh->SetVertices(vertices);
  mesh->SetUVs(0, uvs);
  mesh->SetTriangles(triangles);
  return mesh;
}

TEST_F(MeshRendererTest, DrawsItsMeshWithTheTextureItsTilingAndTheVertexColours) {
  // Left half red, right half green.
  auto texture = std::make_shared<Texture2D>(2, 1, RED);
  texture->filterMode = FilterMode::Point;
  texture->SetPixel(1, 0, GREEN);
  texture->Apply();
  GameObject* go = GameObject::Create("Quad");
  go->GetTransform()->SetLocalScale({2, 2, 1});
  auto* quad = go->AddComponent<MeshRenderer>();
  MeshPtr mesh = UnitSquare();
  quad->SetMesh(mesh);
  MaterialPropertyBlock block;
  block.SetTexture(Shader::PropertyToID("_MainTex"), texture);
  quad->SetPropertyBlock(block);
  Draw();
  EXPECT_EQ(WorldPixel({-0.5f, 0}), RED);
  EXPECT_EQ(WorldPixel({0.5f, 0}), GREEN);
  EXPECT_EQ(WorldPixel({1.2f, 0}), BLACK);

  // Half the texture stretched over the quad: all red. Then blue vertices tint it to black.
  block.SetVector(Shader::PropertyToID("_MainTex_ST"), Vector4(0.5f, 1, 0, 0));
  quad->SetPropertyBlock(block);
  Draw();
  EXPECT_EQ(WorldPixel({0.5f, 0}), RED);
  const std::vector<Color> blue(4, Color::Blue());
  mesh->SetColors(blue);
  Draw();
  EXPECT_EQ(WorldPixel({0.5f, 0}), BLACK);
}

}  // namespace
}  // namespace tulvi::engine::test
