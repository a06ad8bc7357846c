// The first visit's tutorial, played with fingers: a pinch, a drag of the zoomed page, a tap on the zoom
// reset button; the tools wait until it is done and nothing is painted on the way.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/render/sprite_renderer.h"
#include "game/sketchbook/tools/tool_button.h"
#include "tests/game/sketchbook/sketchbook_scene_fixture.h"

namespace tulvi::game::sketchbook::testing {
namespace {

class SketchbookTutorialTest : public SketchbookSceneTest {
 protected:
  void WaitForTouches() {
    ASSERT_TRUE(h().RunUntil([this] { return !Input()->IsTouchBlocked(); }, 600))
        << "step " << Controller()->GetTutorialStep();
  }
  bool AnyPaint() {
    for (int y = 20; y < 540; y += 40)
      for (int x = 20; x < 990; x += 40)
        if (!IsWhite(Pixel(x, y))) return true;
    return false;
  }
  Vector3 CameraAt() const { return Camera()->GetTransform()->Position(); }
};

TEST_F(SketchbookTutorialTest, APinchADragAndATapOnTheZoomButtonEndTheTutorial) {
  Open({.tutorialDone = false});
  SketchbookController* c = Controller();
  ASSERT_TRUE(c->IsTutorial());
  EXPECT_EQ(c->GetTutorialStep(), 0);
  EXPECT_TRUE(c->objTutorialRoot->ActiveSelf());
  EXPECT_FALSE(Pickers()->Button(1)->IsToggleEnabled()) << "the tools wait";
  WaitForTouches();

  // Step 0: two fingers spread apart.
  Vector2 a{540, 380}, b{740, 380};
  Fingers({{0, BEGAN, a}, {1, BEGAN, b}});
  for (int i = 0; i < 4; ++i) {
    a -= Vector2(12, 0);
    b += Vector2(12, 0);
    Fingers({{0, MOVED, a}, {1, MOVED, b}});
  }
  Fingers({{0, ENDED, a}, {1, ENDED, b}});
  EXPECT_EQ(c->GetTutorialStep(), 1);
  EXPECT_TRUE(Input()->IsTouchBlocked());
  EXPECT_LT(CameraSize(), 352) << "the step leaves the page zoomed in for the drag";
  WaitForTouches();

  // Step 1: one finger moves the zoomed page.
  const Vector3 before = CameraAt();
  Vector2 p{640, 380};
  Down(0, p);
  for (int i = 0; i < 6; ++i) Move(0, p += Vector2(15, 0));
  Up(0, p);
  EXPECT_LT(CameraAt().x, before.x) << "the page followed the finger";
  EXPECT_EQ(c->GetTutorialStep(), 2);
  WaitForTouches();

  // Step 2: the zoom reset button.
  TapUi("Canvas/BtnZoom");
  h().RunSeconds(1);
  EXPECT_FALSE(c->IsTutorial());
  EXPECT_FALSE(GameData::IsSketchbookTutorial());
  EXPECT_FALSE(c->objTutorialRoot->ActiveSelf());
  EXPECT_FLOAT_EQ(CameraSize(), 352);
  EXPECT_TRUE(Pickers()->Button(1)->IsToggleEnabled());
  EXPECT_EQ(Tool()->brush->name, "CrayonTool");
  EXPECT_FALSE(AnyPaint()) << "the tutorial's touches paint nothing";

  // Now fingers draw.
  Stroke({300, 460}, {600, 460});
  EXPECT_FALSE(IsWhite(Pixel(450, 460)));
}

TEST_F(SketchbookTutorialTest, ADragThatBeganWhileTouchesWaitedLeavesTheGuideShowing) {
  Open({.tutorialDone = false});
  WaitForTouches();
  Vector2 a{540, 380}, b{740, 380};
  Fingers({{0, BEGAN, a}, {1, BEGAN, b}});
  for (int i = 0; i < 10; ++i) {
    a -= Vector2(8, 0);
    b += Vector2(8, 0);
    Fingers({{0, MOVED, a}, {1, MOVED, b}});
  }
  Fingers({{0, ENDED, a}, {1, ENDED, b}});
  ASSERT_EQ(Controller()->GetTutorialStep(), 1);
  // A finger lands while the next guide is still coming and moves on after it has been shown.
  Vector2 p{640, 380};
  Down(0, p);
  ASSERT_TRUE(h().RunUntil(
      [&] {
        Move(0, p += Vector2(0.5f, 0));
        return !Input()->IsTouchBlocked();
      },
      600));
  for (int i = 0; i < 10; ++i) Move(0, p += Vector2(6, 0));
  Up(0, p);
  h().RunSeconds(0.5);
  EXPECT_EQ(Controller()->GetTutorialStep(), 1);
  EXPECT_GT(Controller()->objTutorialMaskingRect->color().a, 0.8f) << "the guide still shows what to do";
  // A drag of its own moves the page and the tutorial on.
  Down(0, p);
  for (int i = 0; i < 10; ++i) Move(0, p -= Vector2(6, 0));
  Up(0, p);
  EXPECT_EQ(Controller()->GetTutorialStep(), 2);
}

TEST_F(SketchbookTutorialTest, TouchesWaitUntilTheGuideHasBeenShownAndTapsDoNothing) {
  Open({.tutorialDone = false});
  EXPECT_TRUE(Input()->IsTouchBlocked());
  TapPixel(450, 450);
  WaitForTouches();
  TapPixel(450, 450);
  TapUi("Canvas/BtnClear");
  TapUi("Canvas/Tool3");
  h().RunFrames(2);
  EXPECT_FALSE(Controller()->HasUndo());
  EXPECT_NE(Pickers()->GetCurrentBrushPosition(), 3);
  EXPECT_EQ(Controller()->GetTutorialStep(), 0);
}

}  // namespace
}  // namespace tulvi::game::sketchbook::testing
