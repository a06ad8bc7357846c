/*
 * Checks how quads and triangles are gathered into batches, and how sprites are turned into
 * vertices for such a list. Neighbouring calls with equal state share a batch, while a change of
 * texture state, blend or clip starts a new one. Draw order is kept, so a state that returns later
 * does not rejoin its earlier batch. The sprite tests append to a list and read back its vertices,
 * which makes vertex order part of what they fix.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_geometry.h"

namespace tulvi::engine {
namespace {

// White vertex with zero texture coordinates, for tests where only batching and indices matter.
DrawVertex V(float x, float y) {
  return {{x, y}, {255, 255, 255, 255}, {0, 0}};
}

TEST(DrawListTest, SameStateMergesIntoOneBatchWithRelativeIndices) {
  DrawList list;
  auto tex = std::make_shared<Texture2D>(2, 2);
  DrawState a{.texture = tex};
  DrawState b{.texture = tex, .blend = EDrawBlend::Additive};
  DrawVertex q[4] = {V(0, 0), V(1, 0), V(1, 1), V(0, 1)};
  list.AddQuad(a, q);
  list.AddQuad(a, q);
  list.AddQuad(b, q);
  list.AddQuad(a, q);
  ASSERT_EQ(list.Batches().size(), 3u);
  const auto& first = list.Batches()[0];
  EXPECT_EQ(first.vertexCount, 8u);
  EXPECT_EQ(first.indexCount, 12u);
  std::vector<int> second(list.Indices().begin() + 6, list.Indices().begin() + 12);
  // Indices count from the batch's first vertex, so the second quad's 0, 1, 2, 0, 2, 3 are shifted
  // by 4.
  EXPECT_EQ(second, (std::vector<int>{4, 5, 6, 4, 6, 7}));
  // The two earlier batches hold 8 + 4 = 12 vertices, yet this batch's indices start again at 0.
  EXPECT_EQ(list.Batches()[2].firstVertex, 12u);
  EXPECT_EQ(list.Indices()[list.Batches()[2].firstIndex], 0);
  EXPECT_EQ(list.TriangleCount(), 8u);
}

TEST(DrawListTest, ClipRectanglesSplitBatches) {
  DrawList list;
  DrawVertex q[4] = {V(0, 0), V(1, 0), V(1, 1), V(0, 1)};
  list.AddQuad({}, q);
  list.AddQuad({.clip = Rect{0, 0, 10, 10}}, q);
  list.AddQuad({.clip = Rect{0, 0, 10, 10}}, q);
  list.AddQuad({.clip = Rect{0, 0, 5, 10}}, q);
  EXPECT_EQ(list.Batches().size(), 3u);
}

TEST(DrawListTest, BadIndicesDropTheCallAndLog) {
  DrawList list;
  DrawVertex tri[3] = {V(0, 0), V(1, 0), V(1, 1)};
  LogCapture capture;
  // Three vertices allow indices 0 to 2; a single bad one discards the whole call, not just its
  // triangle.
  const int bad[3] = {0, 1, 3};
  list.AddTriangles({}, tri, bad);
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_TRUE(capture.ContainsFragment("index 3 outside 3 vertices"));
  // The fourth index cannot complete a triangle and is left out, while the first three still draw.
  const int extra[4] = {0, 1, 2, 2};
  list.AddTriangles({}, tri, extra);
  EXPECT_EQ(list.TriangleCount(), 1u);
}

TEST(SpriteGeometryTest, SimpleQuadMapsTheSpriteRectangleToTexCoords) {
  auto tex = std::make_shared<Texture2D>(200, 100);
  auto sprite = Sprite::Create(tex, Rect{50, 0, 100, 100});
  DrawList list;
  SpriteGeometry::AppendSimple(list, {.texture = tex}, *sprite, sprite->localRect(), Matrix4x4(1.0f),
                               {255, 255, 255, 255}, /*flipX*/ true);
  ASSERT_EQ(list.Vertices().size(), 4u);
  const auto& v = list.Vertices();
  EXPECT_EQ(v[0].position, Vector2(-0.5f, -0.5f));
  EXPECT_EQ(v[2].position, Vector2(0.5f, 0.5f));
  // The sprite covers pixels 50 to 150 of 200, so u runs from 0.25 to 0.75. Flipping swaps u and
  // leaves the positions alone.
  EXPECT_FLOAT_EQ(v[0].uv.x, 0.75f);  // mirrored
  EXPECT_FLOAT_EQ(v[1].uv.x, 0.25f);
  EXPECT_FLOAT_EQ(v[2].uv.y, 1.0f);
}

TEST(SpriteGeometryTest, SlicedCornersKeepTheirSizeAndShrinkWhenTooBig) {
  auto tex = std::make_shared<Texture2D>(30, 30);
  auto sprite = Sprite::Create(tex);
  sprite->border = {10, 10, 10, 10};
  DrawList list;
  SpriteGeometry::AppendSliced(list, {.texture = tex}, *sprite, Rect{0, 0, 100, 50}, Matrix4x4(1.0f),
                               {255, 255, 255, 255}, 1.0f);
  // A grid of 4 x 4 vertices makes nine cells of two triangles each.
  ASSERT_EQ(list.Vertices().size(), 16u);
  EXPECT_EQ(list.TriangleCount(), 18u);
  const auto& v = list.Vertices();
  EXPECT_FLOAT_EQ(v[1].position.x, 10.0f);
  EXPECT_FLOAT_EQ(v[2].position.x, 90.0f);
  EXPECT_FLOAT_EQ(v[1].uv.x, 1.0f / 3.0f);

  // Emptied first so that the vertex positions and triangle count below belong to the second shape
  // alone.
  list.Clear();
  SpriteGeometry::AppendSliced(list, {.texture = tex}, *sprite, Rect{0, 0, 10, 40}, Matrix4x4(1.0f),
                               {255, 255, 255, 255}, 1.0f);
  // Borders of 10 + 10 do not fit a width of 10, so they are halved to 5 and meet in the middle.
  // Two columns by three rows remain, giving 12 triangles.
  EXPECT_FLOAT_EQ(list.Vertices()[1].position.x, 5.0f);
  EXPECT_FLOAT_EQ(list.Vertices()[2].position.x, 5.0f);
  EXPECT_EQ(list.TriangleCount(), 12u);  // the squeezed middle column is gone
}

}  // namespace
}  // namespace tulvi::engine
