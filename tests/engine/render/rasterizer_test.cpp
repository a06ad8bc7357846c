/*
 * Draws small meshes into small render textures and reads the pixels back to check which ones were
 * covered, how often, and which draw ended on top. The fill and clipping tests share one scheme:
 * clear to opaque black, draw with an additive material, then turn red back into a count. Clearing
 * before each draw matters there, because counts left by an earlier draw would add to the next.
 * The batching tests record into a CommandBuffer instead, and nothing reaches the target until
 * ExecuteCommandBuffer.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/log.h"
#include "engine/render/builtin_shaders.h"
#include "engine/render/graphics.h"
#include "engine/render/shader_program.h"
#include "render_test_support.h"

namespace tulvi::engine {
namespace {

// Adds 16 to red for every time a pixel is drawn, so red / 16 counts the coverage.
Material CountingMaterial() {
  // Counts are exact up to 15: two layers give red 32 and 32 / 16 = 2, while a sixteenth layer
  // saturates at 255, which still divides to 15.
  Material m(BuiltinShaders::UNLIT_COLOR);
  m.SetColor("_Color", Color(16.0f / 255.0f, 0, 0, 1));
  m.SetBlendMode(EBlendMode::Additive);
  return m;
}

Mesh TriangleMesh(std::vector<Vector3> positions, std::vector<uint32_t> indices) {
  Mesh m;
  m.SetVertices(positions);
  m.SetTriangles(indices);
  return m;
}

std::vector<int> Coverage(const RenderTexture& rt) {
  std::vector<int> out;
  for (const Color32& c : rt.pixels()) out.push_back(c.r / 16);
  return out;
}

// The first triangle walks the shared edge from corner 1 to 2, the second from 2 to 1, so the tie
// rule has to pick the same owner in both directions. In the axis-aligned case that diagonal runs
// through pixel centres such as (3.5, 8.5), where a wrong rule shows up as a count of 2.
TEST(FillRule, TwoTrianglesSharingAnEdgeTouchEachPixelOnce) {
  struct Case {
    const char* name;
    std::vector<Vector3> quad;  // four corners, drawn as 0-1-2 and 2-1-3
  };
  const Case cases[] = {
      {"axis aligned, corners on pixel centres",
       {{2.5f, 2.5f, 0}, {2.5f, 9.5f, 0}, {9.5f, 2.5f, 0}, {9.5f, 9.5f, 0}}},
      {"rotated, subpixel corners", {{1.3f, 6.1f, 0}, {6.2f, 11.7f, 0}, {7.9f, 0.6f, 0}, {12.4f, 6.3f, 0}}},
      {"thin sliver", {{0.5f, 3.0f, 0}, {0.5f, 3.5f, 0}, {15.5f, 2.0f, 0}, {15.5f, 12.5f, 0}}},
  };
  for (const Case& c : cases) {
    auto rt = RenderTexture::CreateOrNull(16, 16);
    Mesh mesh = TriangleMesh(c.quad, {0, 1, 2, 2, 1, 3});
    Graphics::ClearRenderTarget(*rt, Color(0, 0, 0, 1));
    Graphics::DrawMeshNow(*rt, mesh, Matrix4x4(1.0f), CountingMaterial(), 0, Matrix4x4(1.0f),
                          testing::PixelProjection(16, 16));
    int covered = 0;
    for (int n : Coverage(*rt)) {
      EXPECT_LE(n, 1) << c.name;
      covered += n;
    }
    // An empty target would also satisfy the limit of one per pixel, so something must have been
    // drawn.
    EXPECT_GT(covered, 0) << c.name;
  }
}

TEST(FillRule, EdgesThroughPixelCentresBelongToTheLeftAndTop) {
  // Corners on pixel centres (2.5 .. 5.5): the left and top edges' pixels are in, the right and bottom out.
  auto rt = RenderTexture::CreateOrNull(8, 8);
  Mesh mesh =
      TriangleMesh({{2.5f, 2.5f, 0}, {2.5f, 5.5f, 0}, {5.5f, 2.5f, 0}, {5.5f, 5.5f, 0}}, {0, 1, 2, 2, 1, 3});
  Graphics::ClearRenderTarget(*rt, Color(0, 0, 0, 1));
  Graphics::DrawMeshNow(*rt, mesh, Matrix4x4(1.0f), CountingMaterial(), 0, Matrix4x4(1.0f),
                        testing::PixelProjection(8, 8));
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      // Pixel x has its centre at x + 0.5 and y grows upwards. Column 2 (centre 2.5, left edge) is
      // in and column 5 is out; row 5 (centre 5.5, top edge) is in and row 2 is out.
      bool inside = x >= 2 && x <= 4 && y >= 3 && y <= 5;
      EXPECT_EQ(rt->GetPixel(x, y).r / 16, inside ? 1 : 0) << x << "," << y;
    }
}

TEST(FillRule, AGridOfTrianglesCoversEveryPixelExactlyOnce) {
  // Vertices on pixel centres and between them, triangles of both windings: ties everywhere.
  const int N = 24;
  std::vector<Vector3> p;
  std::vector<uint32_t> idx;
  const int cells = 7;
  const float step = 28.0f / cells;  // the grid overshoots the target on every side
  // Odd rows are shifted right by half a pixel. Even rows span x = -2 to 26 and odd ones -1.5 to
  // 26.5, so the shift does not uncover the left side of the 24-pixel target.
  for (int j = 0; j <= cells; ++j)
    for (int i = 0; i <= cells; ++i) p.push_back({-2.0f + i * step + (j % 2) * 0.5f, -2.0f + j * step, 0});
  for (int j = 0; j < cells; ++j)
    for (int i = 0; i < cells; ++i) {
      // Rows hold cells + 1 = 8 vertices, so c is directly above a in index terms: cell (1, 0) has
      // a = 1, b = 2, c = 9, d = 10. Neighbouring cells swap both the diagonal (b-c or a-d) and
      // the winding, so culling either winding would leave holes.
      uint32_t a = j * (cells + 1) + i, b = a + 1, c = a + cells + 1, d = c + 1;
      if ((i + j) % 2)
        idx.insert(idx.end(), {a, b, c, b, d, c});
      else
        idx.insert(idx.end(), {a, c, d, a, d, b});
    }
  auto rt = RenderTexture::CreateOrNull(N, N);
  Mesh mesh = TriangleMesh(p, idx);
  Graphics::ClearRenderTarget(*rt, Color(0, 0, 0, 1));
  Graphics::DrawMeshNow(*rt, mesh, Matrix4x4(1.0f), CountingMaterial(), 0, Matrix4x4(1.0f),
                        testing::PixelProjection(N, N));
  // Equality catches both failures: 0 is a gap between neighbours, 2 a pixel drawn by both.
  for (int n : Coverage(*rt)) EXPECT_EQ(n, 1);
}

TEST(Clipping, HugeAndPartlyHiddenTrianglesAreClippedToTheTarget) {
  auto rt = RenderTexture::CreateOrNull(10, 6);
  // The triangle contains the whole target, so all 60 pixels must count 1. If clipping cuts it
  // into several pieces, their seams must not draw a pixel twice.
  Mesh huge = TriangleMesh({{-1e6f, -1e6f, 0}, {-1e6f, 1e6f, 0}, {1e6f, 0, 0}}, {0, 1, 2});
  Graphics::ClearRenderTarget(*rt, Color(0, 0, 0, 1));
  Graphics::DrawMeshNow(*rt, huge, Matrix4x4(1.0f), CountingMaterial(), 0, Matrix4x4(1.0f),
                        testing::PixelProjection(10, 6));
  for (int n : Coverage(*rt)) EXPECT_EQ(n, 1);

  // Outside the depth range: nothing drawn.
  Mesh far = TriangleMesh({{0, 0, 500}, {0, 6, 500}, {10, 0, 500}}, {0, 1, 2});
  // PixelProjection spans -100 to 100 in depth, so z = 500 is rejected although x and y lie over
  // the target.
  Graphics::ClearRenderTarget(*rt, Color(0, 0, 0, 1));
  Graphics::DrawMeshNow(*rt, far, Matrix4x4(1.0f), CountingMaterial(), 0, Matrix4x4(1.0f),
                        testing::PixelProjection(10, 6));
  for (int n : Coverage(*rt)) EXPECT_EQ(n, 0);

  // A vertex behind the eye of a perspective camera: the visible part is drawn once, without a crash.
  Mesh behind = TriangleMesh({{-1, -1, -2}, {1, -1, -2}, {0, 1, 3}}, {0, 1, 2});
  Graphics::ClearRenderTarget(*rt, Color(0, 0, 0, 1));
  // The camera looks down -z, so the corners get w = 2, 2 and -3. Dividing by the negative w
  // before clipping at the near plane would mirror that corner through the eye.
  Graphics::DrawMeshNow(*rt, behind, Matrix4x4(1.0f), CountingMaterial(), 0, Matrix4x4(1.0f),
                        glm::perspective(glm::radians(90.0f), 10.0f / 6.0f, 0.1f, 100.0f));
  int covered = 0;
  for (int n : Coverage(*rt)) {
    EXPECT_LE(n, 1);
    covered += n;
  }
  EXPECT_GT(covered, 0);
}

TEST(Clipping, ViewportMapsDeviceCoordinatesOntoItsRectangleOnly) {
  auto rt = RenderTexture::CreateOrNull(12, 12);
  Mesh full = TriangleMesh({{-1, -1, 0}, {-1, 1, 0}, {1, -1, 0}, {1, 1, 0}}, {0, 1, 2, 2, 1, 3});
  Graphics::ClearRenderTarget(*rt, Color(0, 0, 0, 1));
  // With identity matrices the vertices already are device coordinates, and -1..1 must land on the
  // rectangle at (4, 2), 5 wide and 3 high: columns 4 to 8, rows 2 to 4.
  Graphics::DrawMeshNow(*rt, full, Matrix4x4(1.0f), CountingMaterial(), 0, Matrix4x4(1.0f), Matrix4x4(1.0f),
                        nullptr, Rect{4, 2, 5, 3});
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x)
      EXPECT_EQ(rt->GetPixel(x, y).r / 16, (x >= 4 && x < 9 && y >= 2 && y < 5) ? 1 : 0) << x << "," << y;
}

// Writes uv0.y to red: for the perspective check.
struct UvProgram {
  // Has to name each varying that Fragment reads, here just uv0.
  static constexpr uint32_t VARYINGS = VARYING_UV0;
  struct Bound {};
  static bool Bind(const ShaderInput&, Bound&) { return true; }
  static bool Fragment(const Bound&, const Varyings& v, Color& out) {
    out = {v.uv[0].y, 0, 0, 1};
    return true;
  }
};

TEST(Interpolation, PerspectiveCorrectTextureCoordinates) {
  // The shader must be defined before Material("Test/Uv") looks it up by name. Replace keeps red
  // equal to the fragment's output, with nothing blended in.
  Shader::Define("Test/Uv").AddPass<UvProgram>(EBlendMode::Replace);
  // A floor quad at y = -1 from z = -1 (uv.y 0) to z = -5 (uv.y 1), seen from the origin.
  const int N = 64;
  auto rt = RenderTexture::CreateOrNull(N, N);
  Mesh floor;
  const Vector3 p[] = {{-4, -1, -1}, {4, -1, -1}, {-4, -1, -5}, {4, -1, -5}};
  const Vector2 uv[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  const uint32_t tris[] = {0, 1, 2, 2, 1, 3};
  floor.SetVertices(p);
  floor.SetUVs(0, uv);
  floor.SetTriangles(tris);
  const Matrix4x4 proj = glm::perspective(glm::radians(90.0f), 1.0f, 0.1f, 100.0f);
  Graphics::ClearRenderTarget(*rt, Color(0, 0, 0, 0));
  Graphics::DrawMeshNow(*rt, floor, Matrix4x4(1.0f), Material("Test/Uv"), 0, Matrix4x4(1.0f), proj);
  int checked = 0;
  // Stays below the horizon at row 32, where ndcY reaches 0 and the division below would blow up.
  for (int y = 0; y < N / 2 - 4; y += 3) {
    const int x = N / 2;
    // The ray through the pixel centre meets the floor at depth z = -1 / ndcY (tan 45 = 1).
    float ndcY = (y + 0.5f) / N * 2 - 1;
    float z = 1.0f / ndcY;  // negative
    // Row 21 gives ndcY = -0.328, z = -3.05 and expected = 0.51. Interpolating linearly on the
    // screen would give 0.84 there, far outside the tolerance.
    float expected = (-z - 1) / 4;
    if (expected < 0.02f || expected > 0.98f) continue;
    EXPECT_NEAR(rt->GetPixel(x, y).r / 255.0f, expected, 1.5f / 255) << "row " << y;
    ++checked;
  }
  // Guards against the skip above emptying the test; rows 3 to 24 pass it, eight in all.
  EXPECT_GE(checked, 4);
}

TEST(Batching, LaterDrawsLandOverEarlierOnesAcrossMaterials) {
  auto red = std::make_shared<Material>(BuiltinShaders::UNLIT_COLOR);
  red->SetColor("_Color", Color::Red());
  // A copy of the material, so recolouring it leaves red as it was.
  auto green = std::make_shared<Material>(*red);
  green->SetColor("_Color", Color::Green());
  auto quad = testing::SwatchQuad(4, 4);
  auto rt = RenderTexture::CreateOrNull(4, 4);
  CommandBuffer cb;
  cb.SetRenderTarget(rt);
  cb.SetViewProjectionMatrices(Matrix4x4(1.0f), testing::PixelProjection(4, 4));
  const Matrix4x4 at = glm::translate(Matrix4x4(1.0f), Vector3(2, 2, 0));
  // Red, green, red: gathering the two red draws into one batch would break the result. With both
  // first, (0, 0) would turn green; with both last, (3, 3) would turn red.
  cb.DrawMesh(quad, at, red);
  cb.DrawMesh(quad, at, green);
  cb.DrawMesh(quad, glm::translate(Matrix4x4(1.0f), Vector3(1, 1, 0)), red);  // pixels 0..2 x 0..2 only
  Graphics::ExecuteCommandBuffer(cb);
  EXPECT_EQ(rt->GetPixel(0, 0), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(rt->GetPixel(3, 3), (Color32{0, 255, 0, 255}));
  EXPECT_EQ(rt->GetPixel(2, 2), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(rt->GetPixel(3, 1), (Color32{0, 255, 0, 255}));
}

TEST(Batching, CommandsWithoutTargetMeshOrPassAreSkippedAndLogged) {
  LogCapture capture;
  auto material = std::make_shared<Material>(BuiltinShaders::UNLIT_COLOR);
  auto rt = RenderTexture::CreateOrNull(2, 2);
  CommandBuffer cb;
  cb.DrawMesh(testing::SwatchQuad(2, 2), Matrix4x4(1.0f), material);  // no target yet
  cb.SetRenderTarget(rt);
  cb.DrawMesh(nullptr, Matrix4x4(1.0f), material);
  // This draw has a target and a mesh, so only the pass index is wrong.
  cb.DrawMesh(testing::SwatchQuad(2, 2), Matrix4x4(1.0f), material, 5);
  Graphics::ExecuteCommandBuffer(cb);
  EXPECT_TRUE(capture.Contains("DrawMesh before SetRenderTarget is skipped"));
  EXPECT_TRUE(capture.Contains("DrawMesh without a mesh"));
  EXPECT_TRUE(capture.Contains("Shader 'Tulvi/Unlit/Color' has no pass 5"));
  // The target is never cleared here, so one stray draw would show against its initial zeros.
  for (const Color32& c : rt->pixels()) EXPECT_EQ(c, (Color32{0, 0, 0, 0}));
}

}  // namespace
}  // namespace tulvi::engine
