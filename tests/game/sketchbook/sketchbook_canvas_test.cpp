// The colouring scene's canvas under a child's fingers: what a tap, a stroke and two fingers leave on the
// page and in the undo history, where touches still count, and lines before a page is active.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/game/sketchbook/sketchbook_scene_fixture.h"

namespace tulvi::game::sketchbook::testing {
namespace {

// A sky point of the first habit page, well away from its lines.
constexpr Vector2 SKY{450, 450};

TEST_F(SketchbookSceneTest, TouchesCountWithinTheMarginAroundTheCanvas) {
  Open();
  SketchbookController* c = Controller();
  const float left = -CanvasSurface::WIDTH / 2, bottom = -CanvasSurface::HEIGHT / 2;
  struct Case {
    Vector3 at;
    bool inside;
  };
  for (const Case& k :
       {Case{{left - 250, 0, 0}, true}, Case{{left - 350, 0, 0}, false}, Case{{0, bottom - 250, 0}, true},
        Case{{0, bottom - 350, 0}, false}, Case{{-left + 299, -bottom + 299, 0}, true}}) {
    EXPECT_EQ(c->IsWithinInputRect(k.at), k.inside) << k.at.x << ", " << k.at.y;
  }
  EXPECT_EQ(c->InputBounds().size(), Vector3(1596, 1144, 1));
}

TEST_F(SketchbookSceneTest, ATapMakesOneDotAndOneUndoStep) {
  Open();
  ASSERT_TRUE(IsWhite(Pixel(SKY.x, SKY.y)));
  TapPixel(SKY.x, SKY.y);
  h().RunFrames(1);
  EXPECT_FALSE(IsWhite(Pixel(SKY.x, SKY.y)));
  EXPECT_TRUE(IsWhite(Pixel(SKY.x + 60, SKY.y)));
  EXPECT_EQ(UndoSteps(), 1);
  Controller()->Undo();
  EXPECT_TRUE(IsWhite(Pixel(SKY.x, SKY.y)));
}

TEST_F(SketchbookSceneTest, TwoFingersMakeOneUndoStepRecordedWhenTheSecondLifts) {
  Open();
  const Vector2 a = RefOfPixel(300, 440), b = RefOfPixel(700, 440);
  Down(0, a);
  Fingers({{0, MOVED, a + Vector2(20, 0)}});
  Fingers({{0, MOVED, a + Vector2(40, 0)}, {1, BEGAN, b}});
  Fingers({{0, MOVED, a + Vector2(60, 0)}, {1, MOVED, b + Vector2(20, 0)}});
  Fingers({{0, MOVED, a + Vector2(80, 0)}, {1, MOVED, b + Vector2(40, 0)}});
  ASSERT_TRUE(Input()->IsDrawing(0) && Input()->IsDrawing(1));
  Up(0, a + Vector2(80, 0));
  EXPECT_FALSE(Controller()->HasUndo()) << "the first finger's lift records nothing";
  Up(1, b + Vector2(40, 0));
  EXPECT_EQ(UndoSteps(), 1);
}

TEST_F(SketchbookSceneTest, AFingerLeavingTheRectangleEndsItsStrokeAndComingBackStartsANewOne) {
  Open();
  // A narrow margin, so the finger can leave it on the screen (below the canvas).
  Surface()->inputThresholdMargin = 10;
  // Down on the grass, out below the page and back up onto the grass.
  const Vector2 start = RefOfPixel(760, 90), out = RefOfPixel(850, -50), back = RefOfPixel(940, 90);
  Down(0, start);
  for (int i = 1; i <= 7; ++i) Move(0, start + (out - start) * (i / 7.0f));
  EXPECT_FALSE(Input()->HasLine(0) && Input()->ContextByLineId.contains(0)) << "the stroke ended outside";
  // Straight back onto the grass (a stroke that starts on the page's edge line paints the line only).
  Move(0, RefOfPixel(920, 60));
  EXPECT_TRUE(Input()->ContextByLineId.contains(0)) << "a new stroke began inside";
  Move(0, back);
  Up(0, back);
  EXPECT_FALSE(IsWhite(Pixel(775, 75)));
  EXPECT_FALSE(IsWhite(Pixel(930, 75)));
  // Nothing joins the point where it left to the point where it came back.
  EXPECT_TRUE(IsWhite(Pixel(850, 3)));
  EXPECT_EQ(UndoSteps(), 2);
}

TEST_F(SketchbookSceneTest, ActivatingAPageAgainReusesTheLayersAndStartsTheHistoryWithAClear) {
  Open();
  Stroke({300, 460}, {600, 460});
  ASSERT_TRUE(Controller()->HasUndo());
  engine::Ref<engine::GameObject> layer = h().Find("Sketchbook/BackLayer");
  ASSERT_TRUE(layer.IsAlive());
  auto page =
      localize::LocalizeResourceManager::Instance()->GetDataFromBundleByName<PageConfigSO>("1_Sketch_Habit");
  ASSERT_TRUE(page);
  Controller()->SetActivePageConfig(page);
  h().RunFrames(2);
  EXPECT_EQ(Controller()->PageConfig(), page.get());
  EXPECT_EQ(h().Find("Sketchbook/BackLayer"), layer.Get());
  EXPECT_FALSE(Controller()->HasUndo());
  EXPECT_TRUE(IsWhite(Pixel(450, 460)));
  EXPECT_EQ(Surface()->GetUndoManager()->HistoryCount(), 1u);
}

TEST_F(SketchbookSceneTest, LinesBeforeAPageIsActiveOrWithoutAPageReachNothing) {
  engine::LogCapture log;
  GameData::GameIndex = 7;  // no such category: no page
  SceneOptions none;
  none.category = 7;
  Open(none);
  ASSERT_EQ(Controller()->PageConfig(), nullptr);
  EXPECT_TRUE(log.Contains("Initial page config is null!!!"));
  Stroke({300, 300}, {500, 300});
  TapPixel(400, 400);
  h().RunSeconds(1);
  EXPECT_TRUE(Input()->ContextByLineId.empty());
  EXPECT_EQ(Surface()->GetUndoManager(), nullptr);
  EXPECT_EQ(Surface()->GetBackLayer().RenderTexture(), nullptr);
  EXPECT_FALSE(Controller()->HasUndo());
  EXPECT_FALSE(Controller()->IsSaveButtonShown());
}

}  // namespace
}  // namespace tulvi::game::sketchbook::testing
