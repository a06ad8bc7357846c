// Swatch geometry, the material cache, region colouring on a real page, previews and the other brushes.
#include <gtest/gtest.h>

#include "brush_fixture.h"
#include "engine/core/log.h"
#include "engine/io/resources.h"
#include "engine/render/texture.h"

#include <cstring>
#include <set>
#include "game/sketchbook/brush/render/mesh_pool.h"
#include "game/sketchbook/brush/render/mesh_util.h"
#include "game/sketchbook/brush/render/render_filters.h"

namespace tulvi::game::sketchbook {
namespace {

using engine::Color32;
using engine::Vector2;
using testing::BrushFixture;

// Page Habit_0 in canvas pixels (row 0 at the bottom): sky, grass and the duck, and the page's frame.
constexpr Vector2 SKY{500, 393}, GRASS{500, 63}, DUCK{300, 213}, FRAME{4, 244};

class RenderTest : public BrushFixture {
 protected:
  void SetUp() override {
    UsePage("Habit_0");
    UseBrush("CrayonTool");
    // Green is only 0.1, about 26 of 255, while the blank page is white. The tests below can
    // therefore recognise paint by a low green value.
    tool->color.SetColor({0.9f, 0.1f, 0.2f, 1});
  }
  Color32 RegionAt(Vector2 px) const {
    return page.region->GetPixel(static_cast<int>(px.x), static_cast<int>(px.y));
  }
  // Returns a copy of the pixels, so a snapshot taken before a stroke stays as it was while the
  // canvas is painted.
  std::vector<Color32> Snapshot() const { return canvas->GetBackLayer().RenderTexture()->GetPixels32(); }
  // Every changed pixel lies where the region texture is region; returns how many changed.
  int ExpectChangesOnlyIn(const std::vector<Color32>& before, Color32 region) {
    const auto after = Snapshot();
    int changed = 0, outside = 0;
    for (size_t i = 0; i < after.size(); ++i) {
      // All four bytes are compared, so a change in alpha alone counts as a change too.
      if (std::memcmp(&after[i], &before[i], sizeof(Color32)) == 0) continue;
      ++changed;
      // The region texture has the canvas's size and row order, so one index names the same pixel
      // in both. Only its red, green and blue identify an area.
      const Color32 r = page.region->pixels()[i];
      if (r.r != region.r || r.g != region.g || r.b != region.b) ++outside;
    }
    EXPECT_EQ(outside, 0);
    // If nothing was painted, nothing lies outside either and the check above passes. Callers that
    // need proof of paint must test the returned count.
    return changed;
  }
};

TEST_F(RenderTest, SwatchGeometry) {
  MeshPool* pool = MeshPool::Instance();
  BrushContext context(canvas, tool, input, camera);
  // The size 10 at scale 0.5 would be 5, below this minimum of 8. The mesh is therefore 8 wide,
  // with corners at -4 and 4 instead of -2.5 and 2.5.
  tool->brush->minSize = {8, 8};
  Point p;
  p.Size = {10, 10};
  p.Scale = 0.5f;
  engine::MeshPtr mesh = pool->GetMesh(context, p, {0.25f, 0.75f});
  EXPECT_EQ(mesh->vertices()[0], engine::Vector3(-4, -4, 0));
  EXPECT_EQ(mesh->vertices()[4], engine::Vector3(4, 4, 0));
  EXPECT_EQ(mesh->uv(3)[5], engine::Vector4(0.25f, 0.75f, 0, 0));
  // The two triangles share no vertices: six vertices are listed in drawing order, and the
  // diagonal's two corners appear twice.
  EXPECT_EQ(mesh->triangles(), (std::vector<uint32_t>{0, 1, 2, 3, 4, 5}));

  // A swatch as large as the canvas covers it exactly, so its own coordinates in uv 0 and the
  // canvas coordinates in uv 1 must agree at every corner.
  p.Size = CanvasSurface::Size();
  p.Scale = 1;
  mesh = pool->GetMesh(context, p, {0, 0});
  const Vector2 expected[] = {{0, 0}, {0, 1}, {1, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(mesh->uv(1)[i].x, expected[i].x) << i;
    EXPECT_EQ(mesh->uv(1)[i].y, expected[i].y) << i;
    EXPECT_EQ(mesh->uv(0)[i].x, expected[i].x) << i;
  }

  p.Size = {40, 20};
  p.Position = {100, 50};
  p.Rotation = 90;
  p.PointColor.SetColor({0.5f, 0.25f, 1, 0.75f});
  mesh = pool->GetMesh(context, p, {0, 0});
  // Corner (-w/2, -h/2) lands at (x + h/2, y - w/2).
  EXPECT_NEAR(mesh->uv(1)[0].x, (100 + 10) / 996.0 + 0.5, 1e-6);
  // With the size 40 by 20, the corner (-20, -10) turns by 90 degrees to (10, -20) and moves to
  // (110, 30). Dividing by the canvas size and adding a half, as the canvas's centre is the
  // origin, gives about 0.610 and 0.555.
  EXPECT_NEAR(mesh->uv(1)[0].y, (50 - 20) / 544.0 + 0.5, 1e-6);
  EXPECT_EQ(mesh->colors()[3], engine::Color(0.5f, 0.25f, 1, 0.75f));
}

TEST_F(RenderTest, MeshesComeBackTheNextFrame) {
  MeshPool* pool = MeshPool::Instance();
  BrushContext context(canvas, tool, input, camera);
  Point p;
  // One frame first, so that meshes lent out earlier are back before the free ones are counted.
  h.RunFrames(1);
  const size_t free = pool->FreeCount();
  // The caller hands nothing back: the five meshes return to the pool by themselves when the next
  // frame runs. A mesh must therefore not be kept beyond the frame it was asked for.
  for (int i = 0; i < 5; ++i) pool->GetMesh(context, p, {0, 0});
  EXPECT_EQ(pool->FreeCount(), free - 5);
  h.RunFrames(1);
  EXPECT_EQ(pool->FreeCount(), free);
  // Five requests were served from the initial stock, so the pool did not have to grow.
  EXPECT_EQ(pool->CreatedCount(), static_cast<size_t>(MeshPool::InitPoolSize));
}

TEST_F(RenderTest, TheCacheKeepsFiveCombinationsAndEvictsTheOldest) {
  auto parent = std::make_shared<engine::Material>(BrushShaders::REGION_TINT);
  std::vector<LineConfig*> configs;
  std::vector<engine::MaterialPtr> first;
  for (int i = 0; i < 6; ++i) {
    // Only the LineConfig differs between the six requests, so it must be part of what the cache
    // looks up by.
    configs.push_back(engine::GameObject::Create("Tool")->AddComponent<LineConfig>());
    BrushContext c(canvas, configs.back(), input, camera);
    // Holding all six materials keeps the evicted one alive, so a fresh material cannot land at
    // its address and pass for it.
    first.push_back(MaterialCache::GetMaterial(c, parent, parent));
  }
  EXPECT_EQ(MaterialCache::Count(), 5u);
  // The order matters: asking for the evicted combination first would add it again and push out
  // this one, now the oldest.
  BrushContext again(canvas, configs[1], input, camera);
  EXPECT_EQ(MaterialCache::GetMaterial(again, parent, parent), first[1]) << "still cached";
  BrushContext evicted(canvas, configs[0], input, camera);
  const engine::MaterialPtr fresh = MaterialCache::GetMaterial(evicted, parent, parent);
  EXPECT_NE(fresh, first[0]);
  EXPECT_NE(fresh->instanceId(), first[0]->instanceId());
  EXPECT_NE(fresh->instanceId(), parent->instanceId()) << "a copy, never the asset itself";
}

TEST_F(RenderTest, AStrokeNeverLeavesTheAreaItStartedIn) {
  const auto before = Snapshot();
  // From the sky straight down across the ground line into the grass.
  Stroke(1, World(SKY.x, SKY.y), World(GRASS.x, GRASS.y), 20);
  // The lower bound proves that the stroke painted at all, as an empty stroke would also stay
  // within its area.
  EXPECT_GT(ExpectChangesOnlyIn(before, RegionAt(SKY)), 2000);
  EXPECT_EQ(Pixel(GRASS.x, GRASS.y), (Color32{255, 255, 255, 255}));
}

TEST_F(RenderTest, AStrokeStartedOnTheOutlinePaintsOnlyOutlinePixels) {
  ASSERT_EQ(RegionAt(FRAME), (Color32{0, 0, 0, 255}));
  const auto before = Snapshot();
  // The stroke runs 300 pixels to the right, off the frame and into the picture, where it must
  // leave no paint.
  Stroke(1, World(FRAME.x, FRAME.y), World(FRAME.x + 300, FRAME.y), 10);
  EXPECT_GT(ExpectChangesOnlyIn(before, {0, 0, 0, 255}), 20);
}

TEST_F(RenderTest, TwoFingersStartingInDifferentAreasEachPaintTheirOwn) {
  const auto before = Snapshot();
  input->BeginLine(tool, 1, World(SKY.x, SKY.y), camera, true);
  // Both lines are open at once from here on, so each must keep its own starting area instead of
  // sharing the latest one.
  input->BeginLine(tool, 2, World(GRASS.x, GRASS.y), camera, true);  // the later origin
  for (int i = 1; i <= 10; ++i) {
    input->ContinueLine(1, World(SKY.x + 10.0f * i, SKY.y), camera, true);
    input->ContinueLine(2, World(GRASS.x + 10.0f * i, GRASS.y), camera, true);
    h.RunFrames(1);
  }
  input->EndLine(1, World(SKY.x + 100, SKY.y));
  input->EndLine(2, World(GRASS.x + 100, GRASS.y));
  const auto after = Snapshot();
  auto changed = [&](Vector2 px) {
    // Pixels are stored row by row, 996 to a row, so the index is y times 996 plus x.
    const size_t i = static_cast<size_t>(px.y) * 996 + static_cast<size_t>(px.x);
    return std::memcmp(&after[i], &before[i], sizeof(Color32)) != 0;
  };
  EXPECT_TRUE(changed({SKY.x + 50, SKY.y})) << "the first finger's paint is not clipped by the second origin";
  EXPECT_TRUE(changed({GRASS.x + 50, GRASS.y}));
}

TEST_F(RenderTest, APreviewShowsForOneFrameAndNeverTouchesTheCanvas) {
  UseBrush("BrushTool");
  const auto before = Snapshot();
  input->BeginLine(tool, 1, World(SKY.x, SKY.y), camera, true);
  input->ContinueLine(1, World(SKY.x + 60, SKY.y), camera, true);  // two points: all preview
  PreviewLayer& preview = canvas->GetPreviewLayer();
  ASSERT_TRUE(preview.IsShowing());
  // Samples halfway along the 60 pixel line, away from both of its ends.
  const Color32 shown = preview.Texture()->GetPixel(static_cast<int>(SKY.x) + 30, static_cast<int>(SKY.y));
  EXPECT_LT(shown.g, 200) << "the preview shows the paint";
  EXPECT_EQ(Snapshot(), before) << "the canvas is untouched";
  h.RunFrames(1);
  EXPECT_FALSE(preview.IsShowing());
  // A gesture that ended as preview only leaves a snapshot of the untouched canvas.
  auto* other = engine::GameObject::Create("Tool2")->AddComponent<LineConfig>();
  other->brush = tool->brush;
  input->EndLine(1, World(SKY.x + 60, SKY.y));
  canvas->Undo();
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(RenderTest, RecoverModePaintsTheReferenceColoursInsideTheRegion) {
  UseBrush("FillTool");  // a solid tip: every pixel of the area takes the reference colour exactly
  auto* render = dynamic_cast<RenderSwatch*>(tool->brush->filters.back().get());
  ASSERT_TRUE(render);
  // The flag belongs to the brush's filter and not to the stroke, so it is cleared again right
  // after the tap.
  render->IsRecoverMaterial = true;
  tool->color.SetColor(engine::Color::Clear());  // what the rainbow swatch reports
  const auto before = Snapshot();
  Tap(World(DUCK.x, DUCK.y));
  render->IsRecoverMaterial = false;
  const int changed = ExpectChangesOnlyIn(before, RegionAt(DUCK));
  EXPECT_GT(changed, 5000);
  const Color32 region = RegionAt(DUCK);
  int differs = 0;
  for (size_t i = 0; i < page.region->pixels().size(); ++i) {
    const Color32 r = page.region->pixels()[i];
    if (r.r != region.r || r.g != region.g || r.b != region.b) continue;
    const Color32 painted = canvas->GetBackLayer().RenderTexture()->pixels()[i], art = page.origin->pixels()[i];
    // Each comparison adds 0 or 1 to the count. A channel may be off by 1 for rounding, so 200
    // against 201 passes and 200 against 202 counts as different. The bytes are subtracted as
    // ints, so a negative difference is handled by abs.
    differs += std::abs(painted.r - art.r) > 1 || std::abs(painted.g - art.g) > 1 || std::abs(painted.b - art.b) > 1;
  }
  EXPECT_EQ(differs, 0);
}

TEST_F(RenderTest, TheEraserPaintsTheBackgroundOrErasesToTransparent) {
  Tap(World(SKY.x, SKY.y));
  ASSERT_LT(Pixel(SKY.x, SKY.y).g, 100);
  UseBrush("EraserTool");
  Tap(World(SKY.x, SKY.y));
  EXPECT_EQ(Pixel(SKY.x, SKY.y), (Color32{255, 255, 255, 255}));

  // With a clear background the same eraser has to bring alpha down to 0 instead of painting
  // opaque white.
  canvas->defaultBgColor = engine::Color::Clear();
  UseBrush("CrayonTool");
  Tap(World(SKY.x, SKY.y));
  ASSERT_GT(Pixel(SKY.x, SKY.y).a, 200);
  UseBrush("EraserTool");
  Tap(World(SKY.x, SKY.y));
  EXPECT_EQ(Pixel(SKY.x, SKY.y).a, 0);
}

TEST_F(RenderTest, TheFillToolPoursTheWholeAreaOnRelease) {
  UseBrush("FillTool");
  const auto before = Snapshot();
  input->BeginLine(tool, 1, World(DUCK.x, DUCK.y), camera, true);
  // Checked between BeginLine and EndLine, since the fill must wait for the release.
  EXPECT_EQ(Snapshot(), before) << "nothing while the finger is down";
  input->EndLine(1, World(DUCK.x, DUCK.y));
  const Color32 region = RegionAt(DUCK);
  int area = 0;
  for (const Color32& r : page.region->pixels()) area += r.r == region.r && r.g == region.g && r.b == region.b;
  // Exactly as many pixels changed as the area has, and none outside it, so the fill left no gaps.
  // The count works because the fill colour differs from the white page.
  EXPECT_EQ(ExpectChangesOnlyIn(before, region), area);
}

TEST_F(RenderTest, ThePatternRollerTilesThePattern) {
  UseBrush("PatternTexture");
  auto pattern = engine::Resources::Load<engine::Texture2D>("Sketch/Pattern/stripes");
  ASSERT_TRUE(pattern);
  tool->texture = pattern;
  const auto before = Snapshot();
  Stroke(1, World(SKY.x, SKY.y), World(SKY.x + 200, SKY.y), 10);
  std::set<uint32_t> colours;
  for (int x = 0; x < 200; ++x) {
    Color32 c = Pixel(static_cast<int>(SKY.x) + x, static_cast<int>(SKY.y));
    // Packs red, green and blue into one number so that the set counts distinct colours; alpha is
    // left out.
    colours.insert(static_cast<uint32_t>(c.r) << 16 | c.g << 8 | c.b);
  }
  EXPECT_GE(colours.size(), 2u) << "more than one colour of the pattern along the stroke";
  // The count is not needed here; the call is made for its check that no paint left the sky.
  ExpectChangesOnlyIn(before, RegionAt(SKY));
}

TEST_F(RenderTest, TheStampPreviewsEveryPointOfADragAndKeepsItsListsShort) {
  UseBrush("StampTool");
  tool->texture = engine::Resources::Load<engine::Texture2D>("Sketch/Sticker/sticker_0");
  ASSERT_TRUE(tool->texture);
  const auto before = Snapshot();
  input->BeginLine(tool, 1, World(SKY.x, SKY.y), camera, true);
  for (int i = 1; i <= 30; ++i) {
    input->ContinueLine(1, World(SKY.x + 5.0f * i, SKY.y), camera, true);
    // Checked before the frame runs, because a preview lasts only one frame and each move has to
    // draw it anew.
    EXPECT_TRUE(canvas->GetPreviewLayer().IsShowing()) << i;
    const BrushContext& c = *input->ContextByLineId.at(1);
    // However long the drag, at most one point is kept, so the lists do not grow over the 30
    // moves.
    EXPECT_LE(c.Points.Count(), 1) << i;
    EXPECT_LE(c.BasePoints.Count(), 1) << i;
    h.RunFrames(1);
  }
  input->EndLine(1, World(SKY.x + 150, SKY.y));
  EXPECT_EQ(Snapshot(), before) << "stamps are placed as stickers, not painted";
}

}  // namespace
}  // namespace tulvi::game::sketchbook
