// Geometry and texture coordinates far out of range, infinite or NaN: nothing is read outside a texture,
// nothing drawn outside the viewport. The reads are checked by the sanitizer build; the texels read back
// here must be the texture's own.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <set>

#include "engine/render/builtin_shaders.h"
#include "engine/render/graphics.h"
#include "engine/render/raster/rasterizer.h"
#include "engine/render/raster/texture_sampler.h"
#include "engine/testing/extreme_draws.h"
#include "render_test_support.h"

namespace tulvi::engine {
namespace {

constexpr float INF = std::numeric_limits<float>::infinity();
constexpr float FAR_OUT[] = {NAN,  INF,   -INF, 1e30f, -1e30f, 3.4e38f,     0x1p31f, -0x1p31f,
                             1e6f, -1e6f, 1.0f, 0.0f,  -0.0f,  0.99999994f, 1e-45f};

uint32_t Bits(Color32 c) {
  return simd::Bits(c);
}

std::set<uint32_t> TexelsOf(const Texture& t) {
  std::set<uint32_t> out;
  for (Color32 c : t.pixels()) out.insert(Bits(c));
  return out;
}

TEST(ExtremeGeometry, PointReadsFarOutGiveTexelsOfTheTexture) {
  auto t = testing::PointPatternTexture(5, 3);
  for (TextureWrapMode wrap : {TextureWrapMode::Clamp, TextureWrapMode::Repeat}) {
    t->wrapMode = wrap;
    const TextureSampler s(t.get(), Vector4(1, 1, 0, 0), EDefaultTexture::White);
    const std::set<uint32_t> texels = TexelsOf(*t);
    for (float u : FAR_OUT)
      for (float v : FAR_OUT) {
        EXPECT_TRUE(texels.count(Bits(s.Point32(Vector2(u, v))))) << u << ", " << v;
        const simd::UIntV four = s.Point32(simd::Splat(u), simd::FloatV{v, 0.5f, -v, v});
        for (int i = 0; i < simd::LANES; ++i) EXPECT_TRUE(texels.count(four[i])) << u << ", " << v;
        EXPECT_TRUE(texels.count(Bits(Color32::From(t->SamplePoint(u, v))))) << u << ", " << v;
        // Filtered reads of such coordinates may come out as anything; they must only stay inside.
        (void)s.Bilinear(Vector2(u, v));
        (void)s.Bilinear(simd::Splat(u), simd::Splat(v));
        (void)t->SampleBilinear(u, v);
      }
  }
}

// Past 2^24 texels a float does not hold every texel index: the right edge rounds up to one past it.
TEST(ExtremeGeometry, TexturesWiderThanAFloatCountsReadTheirLastTexelAtTheRightEdge) {
  const int w = (1 << 24) + 3;
  Texture2D t(w, 2, {1, 1, 1, 255});
  t.row(0)[w - 1] = t.row(1)[w - 1] = {200, 0, 0, 255};
  t.filterMode = FilterMode::Point;
  const TextureSampler point(&t, Vector4(1, 1, 0, 0), EDefaultTexture::White);
  for (float u : {0.99999994f, 1.0f, 2.0f, INF}) {
    EXPECT_EQ(point.Point32(Vector2(u, 0.5f)).r, 200) << u;
    EXPECT_EQ(point.Point32(simd::Splat(u), simd::Splat(0.5f))[0] & 0xFF, 200u) << u;
  }
  t.filterMode = FilterMode::Bilinear;
  t.wrapMode = TextureWrapMode::Repeat;
  const TextureSampler bilinear(&t, Vector4(1, 1, 0, 0), EDefaultTexture::White);
  for (float u : {0.99999994f, 1.0f, -1e-7f}) {
    // The last texel, a blend of it with the first, or the first.
    const float r = bilinear.Bilinear(simd::Splat(u), simd::Splat(0.5f)).r[0];
    EXPECT_GE(r, 1.0f / 255.0f - 1e-6f) << u;
    EXPECT_LE(r, 200.0f / 255.0f + 1e-6f) << u;
  }
}

TEST(ExtremeGeometry, TrianglesWithACornerNotFiniteOrMillionsOfPixelsOutAreDropped) {
  const RasterViewport sane{0, 0, 32, 32, {0, 0, 32, 32}};
  for (float far : {NAN, INF, -INF}) {
    Mesh mesh;
    const std::vector<Vector3> corners = {{-1, -1, 0}, {far, -1, 0}, {-1, 1, 0}, {1, 1, 0}};
    mesh.SetVertices(corners);
    mesh.SetTriangles(std::vector<uint32_t>{0, 1, 2, 0, 2, 3});
    const auto triangles = Rasterizer::SetupTriangles(mesh, Matrix4x4(1.0f), sane, VARYING_ALL);
    // The triangle with the finite corners only is set up; the other, whole or clipped, never.
    ASSERT_EQ(triangles.size(), 1u) << far;
    for (const TriangleSetup& t : triangles) {
      EXPECT_GE(t.minX, 0);
      EXPECT_LE(t.maxX, 31);
    }
  }
  // Finite corners, but a viewport so far out that its pixels overflow the fixed-point set-up.
  Mesh quad;
  quad.SetVertices(std::vector<Vector3>{{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}});
  quad.SetTriangles(std::vector<uint32_t>{0, 1, 2});
  for (float at : {-1e12f, 1e12f, NAN}) {
    const RasterViewport absurd{at, 0, 2e12f, 32, {0, 0, 32, 32}};
    EXPECT_TRUE(Rasterizer::SetupTriangles(quad, Matrix4x4(1.0f), absurd, VARYING_ALL).empty()) << at;
  }
}

// Every raster path, fed seeded random descriptions whose values are extremes half the time.
TEST(ExtremeGeometry, RandomDrawsThroughEveryPathStayInsideTheViewport) {
  std::mt19937 random(20270103);
  std::vector<uint8_t> bytes(160);
  int drawing = 0;
  const int rounds = 2500;
  for (int round = 0; round < rounds; ++round) {
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
    const testing::ExtremeDraws::Result result = testing::ExtremeDraws::Run(bytes);
    ASSERT_TRUE(result.stayedInside) << "round " << round;
    drawing += result.drawn > 0;
  }
  // Most descriptions draw something: the rows are really run.
  EXPECT_GT(drawing, rounds / 2);
}

}  // namespace
}  // namespace tulvi::engine
