// The walker's spans against the edge functions tested pixel by pixel: random triangles and quads with
// corners anywhere (some far outside, clipped), on pixel centres and halfway between them, with horizontal,
// vertical and nearly flat edges, convex and not, inside a full and a partial scissor.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/render/raster/rasterizer.h"
#include "engine/render/raster/span_walker.h"
#include "render_test_support.h"

namespace tulvi::engine {
namespace {

constexpr int SIZE = 64;

bool Covers(const TriangleSetup& t, int x, int y) {
  if (x < t.minX || x > t.maxX || y < t.minY || y > t.maxY) return false;
  for (int e = 0; e < 3; ++e)
    if (t.edgeA[e] * x + t.edgeB[e] * y + t.edgeC[e] < 0) return false;
  return true;
}

// Checks every row of the walk of a (and b) against the pixel test; returns the pixels covered.
int CheckWalk(const TriangleSetup& a, const TriangleSetup* b, const std::string& name) {
  std::vector<int> covered(SIZE * SIZE, 0);
  int last = -1000000, total = 0;
  ForEachSpan(a, b, [&](int y, int x0, int x1) {
    EXPECT_GE(y, last) << name;
    EXPECT_LE(x0, x1) << name;
    last = y;
    for (int x = x0; x <= x1; ++x) {
      ASSERT_TRUE(x >= 0 && x < SIZE && y >= 0 && y < SIZE) << name;
      ++covered[y * SIZE + x];
    }
  });
  SpanWalker walker(a, b);
  for (int y = 0; y < SIZE; ++y) {
    for (int x = 0; x < SIZE; ++x) {
      const int expected = int{Covers(a, x, y)} + int{b != nullptr && Covers(*b, x, y)};
      EXPECT_EQ(covered[y * SIZE + x], expected) << name << " pixel " << x << "," << y;
      if (expected) {
        EXPECT_TRUE(y >= walker.MinY() && y <= walker.MaxY()) << name << " row " << y;
      }
      total += expected;
    }
  }
  return total;
}

// Spans of one row are never two that touch: the halves of a quad meet in one span.
void CheckJoined(const TriangleSetup& a, const TriangleSetup& b, const std::string& name) {
  SpanWalker walker(a, &b);
  for (int y = walker.MinY(); y <= walker.MaxY(); ++y) {
    int x0[2], x1[2];
    const int n = walker.Spans(y, x0, x1);
    ASSERT_LE(n, 2) << name;
    if (n == 2) {
      EXPECT_TRUE(x1[0] + 1 < x0[1] || x1[1] + 1 < x0[0]) << name << " row " << y;
    }
  }
}

float Corner(std::mt19937& rng, int style) {
  std::uniform_real_distribution<float> any(-12.0f, SIZE + 12.0f), far(-4.0e6f, 4.0e6f);
  std::uniform_int_distribution<int> grid(-8, 2 * SIZE + 8);
  if (style == 0) return any(rng);
  if (style == 3) return far(rng);              // clipped at the guard band: edge functions beyond 2^52
  return static_cast<float>(grid(rng)) * 0.5f;  // pixel centres and the lines between them
}

TEST(SpanWalker, SpansAreThePixelsTheEdgeFunctionsCover) {
  std::mt19937 rng(11);
  const PixelRect scissors[] = {{0, 0, SIZE, SIZE}, {5, 9, 51, 40}};
  int quads = 0, pairs = 0, convex = 0, pixels = 0;
  for (int round = 0; round < 3000; ++round) {
    const int style = round % 17 == 0 ? 3 : round % 3;
    Vector3 p[4];
    for (Vector3& c : p) c = {Corner(rng, style), Corner(rng, style), 0.0f};
    if (round % 7 == 0) p[1].y = p[0].y;           // a horizontal edge
    if (round % 11 == 0) p[2].x = p[0].x;          // a vertical edge
    if (round % 13 == 0) p[3].y = p[2].y + 0.01f;  // nearly flat
    if (round % 5 == 0) {                          // a thin sliver
      p[3] = p[0] + Vector3(0.3f, 40.0f, 0.0f);
      p[1] = p[0] + Vector3(0.1f, 20.0f, 0.0f);
    }
    Mesh mesh;
    mesh.SetVertices(p);
    const uint32_t idx[] = {0, 1, 2, 2, 1, 3};
    mesh.SetTriangles(idx);
    RasterViewport vp{0, 0, SIZE, SIZE, scissors[round % 2]};
    auto span = Rasterizer::SetupTriangles(mesh, testing::PixelProjection(SIZE, SIZE), vp, 0);
    const std::vector<TriangleSetup> tris(span.begin(), span.end());
    const std::string name = "round " + std::to_string(round);
    for (size_t i = 0; i < tris.size(); ++i) {
      if (i + 1 < tris.size() && SpanWalker::Pairs(tris[i], tris[i + 1], 0)) {
        pixels += CheckWalk(tris[i], &tris[i + 1], name + " pair");
        CheckJoined(tris[i], tris[i + 1], name);
        ++pairs;
        convex += SpanWalker(tris[i], &tris[i + 1]).Quad();
        ++i;
      } else {
        pixels += CheckWalk(tris[i], nullptr, name);
      }
    }
    quads += !tris.empty();
  }
  // The cases reach what they are meant to: most quads pair, and cover pixels.
  EXPECT_GT(quads, 2000);
  EXPECT_GT(pairs, 1000);
  EXPECT_GT(convex, 300);  // walked on their four sides
  EXPECT_GT(pixels, 100000);
}

// The quad p split into halves one of four ways (along either diagonal, each half in either order), set up
// inside the scissor and walked as a pair, checked pixel by pixel. Quads whose halves do not pair are
// left alone (no pixels, no walk).
struct QuadWalk {
  int pixels = 0;
  bool quad = false, upright = false;  // how the walker took it
};
QuadWalk CheckQuadWalk(const Vector3 (&p)[4], int split, const PixelRect& scissor, const std::string& name) {
  static const uint32_t SPLITS[4][6] = {
      {0, 1, 2, 2, 1, 3}, {0, 2, 1, 1, 2, 3}, {0, 1, 3, 0, 3, 2}, {1, 0, 3, 3, 0, 2}};
  Mesh mesh;
  mesh.SetVertices(p);
  mesh.SetTriangles(SPLITS[split % 4]);
  RasterViewport vp{0, 0, SIZE, SIZE, scissor};
  auto span = Rasterizer::SetupTriangles(mesh, testing::PixelProjection(SIZE, SIZE), vp, 0);
  const std::vector<TriangleSetup> tris(span.begin(), span.end());
  if (tris.size() != 2 || !SpanWalker::Pairs(tris[0], tris[1], 0)) return {};
  const SpanWalker walker(tris[0], &tris[1]);
  int x0, x1;
  return {CheckWalk(tris[0], &tris[1], name), walker.Quad(), walker.Upright(x0, x1)};
}

// Turned rectangles and parallelograms walk on their four sides: the same pixels as the halves' edge
// functions, with corners on pixel centres (where a corner on the diagonal meets three edges), on the lines
// between them and anywhere, split along either diagonal, in either winding.
TEST(SpanWalker, ConvexQuadsWalkTheirFourSidesOverTheSamePixels) {
  std::mt19937 rng(31);
  std::uniform_int_distribution<int> grid(8, 2 * SIZE - 8), side(-40, 40);
  std::uniform_real_distribution<float> any(-20.0f, 20.0f);
  const PixelRect scissors[] = {{0, 0, SIZE, SIZE}, {5, 9, 51, 40}};
  int convex = 0, pixels = 0;
  for (int round = 0; round < 4000; ++round) {
    // A corner and two sides, on half pixels (centres and the lines between them) or anywhere.
    const bool halves = round % 3 != 2;
    auto coordinate = [&](std::uniform_int_distribution<int>& d) {
      return halves ? static_cast<float>(d(rng)) * 0.5f : any(rng) + static_cast<float>(d(rng)) * 0.5f;
    };
    const Vector3 o{coordinate(grid), coordinate(grid), 0}, u{coordinate(side), coordinate(side), 0};
    // Rectangles (v at a right angle to u) and parallelograms.
    const Vector3 v =
        round % 2 ? Vector3{-u.y, u.x, 0} * 0.6f : Vector3{coordinate(side), coordinate(side), 0};
    const Vector3 p[4] = {o, o + u, o + v, o + u + v};
    const QuadWalk walk = CheckQuadWalk(p, round, scissors[(round / 4) % 2], "quad " + std::to_string(round));
    pixels += walk.pixels;
    convex += walk.quad;
  }
  EXPECT_GT(convex, 2500);
  EXPECT_GT(pixels, 300000);
}

// Upright rectangles take the walk without steps: the same pixels as the halves' edge functions, with
// corners on pixel centres, on the lines between them and anywhere, split along either diagonal, in
// either winding, clipped by a partial scissor or not.
TEST(SpanWalker, UprightRectanglesAreOneSpanPerRowOfTheSamePixels) {
  std::mt19937 rng(23);
  std::uniform_int_distribution<int> grid(-8, 4 * SIZE + 8);
  std::uniform_real_distribution<float> any(-6.0f, SIZE + 6.0f);
  const PixelRect scissors[] = {{0, 0, SIZE, SIZE}, {5, 9, 51, 40}};
  int upright = 0, pixels = 0;
  for (int round = 0; round < 4000; ++round) {
    // Quarter pixels: centres, the lines between them and the points halfway.
    auto corner = [&] { return round % 4 == 3 ? any(rng) : static_cast<float>(grid(rng)) * 0.25f; };
    const float x0 = corner(), x1 = corner(), y0 = corner(), y1 = corner();
    const Vector3 p[4] = {{x0, y0, 0}, {x0, y1, 0}, {x1, y0, 0}, {x1, y1, 0}};
    const QuadWalk walk =
        CheckQuadWalk(p, round, scissors[(round / 4) % 2], "rectangle " + std::to_string(round));
    pixels += walk.pixels;
    upright += walk.upright;
  }
  EXPECT_GT(upright, 2500);
  EXPECT_GT(pixels, 200000);
}

}  // namespace
}  // namespace tulvi::engine
