// The scene kit's conventions, as a screen built with it meets them: positions from anchors and pivots,
// points measured as in a screenshot, insets, label options, buttons that take touches, and canvases that
// follow the reference view.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/testing/test_harness.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/common/ui_button.h"
#include "game/popup/text_size_fitter.h"
#include "game/scenes/kit/screen.h"
#include "game/scenes/kit/ui.h"

namespace tulvi::game::scenes {
namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

// Builds pieces of a screen with the kit inside a loaded scene and checks where they end up and
// how their components are set. The fixture registers a small scene, loads it and keeps its canvas
// as the parent for what the tests add. Positions and sizes are read only after a frame has run,
// because the layout places new rectangles then. Expected points are centres in a 1280 by 720
// view, counted from the top left with y growing downwards, so the middle is (640, 360).
class KitTest : public ::testing::Test {
 protected:
  KitTest() {
    // Registering only stores this builder under a name; the scene has to be known before
    // LoadScene asks for it.
    h.Scenes().Register("Kit", [](engine::Scene&) {
      engine::Camera* camera = kit::MainCamera(kit::CREAM);
      kit::EventSystem();
      kit::Canvas("Canvas", nullptr, {.camera = camera, .layer = "UI"});
    });
    h.Scenes().LoadScene("Kit");
    h.RunFrames(1);
    // Found by the name the builder gave it, after the scene has had a frame. The scene owns the
    // canvas; the fixture only keeps a pointer.
    canvas = dynamic_cast<RectTransform*>(GameObject::Find("Canvas")->GetTransform());
  }
  // Runs a frame so that the layout has placed what a test built.
  void Settle() { h.RunFrames(1); }
  // Half a unit of tolerance per axis absorbs rounding in the layout.
  static void ExpectNear(Vector2 got, Vector2 want) {
    EXPECT_NEAR(got.x, want.x, 0.5f);
    EXPECT_NEAR(got.y, want.y, 0.5f);
  }

  engine::TestHarness h;
  RectTransform* canvas = nullptr;
};

TEST_F(KitTest, APointFromTheTopLeftIsWhereAScreenshotShowsIt) {
  // The point is the rectangle's centre: with a size of 110 it spans 23 to 133 across and 15 to
  // 125 down.
  RectTransform* rect = kit::FromTopLeft("Button", canvas, {78, 70}, {110, 110});
  Settle();
  ExpectNear(h.PointOf(rect), {78, 70});
}

TEST_F(KitTest, TheAnchorIsAPointOfTheParentAndThePivotAPointOfTheRectangle) {
  RectTransform* panel = kit::Centred("Panel", canvas, {0, 0}, {600, 400});
  // Top edge to top edge, 52 below: its centre is 52 + 28 below the panel's top, 200 above the view's middle.
  RectTransform* title = kit::Rect("Title", panel, kit::TOP, kit::TOP, {0, -52}, {600, 56});
  // Its centre on the panel's top-right corner.
  RectTransform* corner = kit::Rect("Corner", panel, kit::TOP_RIGHT, kit::CENTRE, {0, 0}, {10, 10});
  Settle();
  // Offsets grow upwards while measured points grow downwards, so the -52 above counts as +52
  // here: 160 for the panel's top, 212 for the title's top, 240 for its centre.
  ExpectNear(h.PointOf(title), {640, 360 - 200 + 52 + 28});
  ExpectNear(h.PointOf(corner), {640 + 300, 360 - 200});
}

TEST_F(KitTest, StretchedFillsItsParentInsideTheInsets) {
  RectTransform* ribbon = kit::Centred("Ribbon", canvas, {0, 0}, {440, 88});
  // Positive insets shrink the rectangle, here to 368 by 66; the negative ones below let the frame
  // stand out 60 on each side, giving 560 by 208.
  RectTransform* inside = kit::Stretched("Title", ribbon, {.left = 36, .right = 36, .top = 8, .bottom = 14});
  RectTransform* around =
      kit::Stretched("Frame", ribbon, {.left = -60, .right = -60, .top = -60, .bottom = -60});
  Settle();
  ExpectNear(inside->Size(), {440 - 72, 88 - 22});
  ExpectNear(around->Size(), {440 + 120, 88 + 120});
  // The bottom inset is 6 larger than the top one, which lifts the centre by half of that, from
  // 360 to 357.
  ExpectNear(h.PointOf(inside), {640, 360 - 3});
}

TEST_F(KitTest, LabelOptionsAreNamedAndTheRestKeepTheirDefaults) {
  engine::Text* plain = kit::Label(kit::Centred("Plain", canvas, {0, 0}, {300, 40}), "Hello", {});
  EXPECT_EQ(plain->FontSize(), kit::BODY_FONT_SIZE);
  EXPECT_EQ(plain->GetColor(), kit::INK);
  EXPECT_EQ(plain->alignment, engine::ETextAnchor::MiddleCenter);
  EXPECT_EQ(plain->fontStyle, engine::Text::EFontStyle::Normal);
  EXPECT_FALSE(plain->raycastTarget);
  EXPECT_FALSE(plain->resizeTextForBestFit);
  // The fitter component is added only on request, so a plain label must not carry one.
  EXPECT_EQ(plain->GetGameObject()->GetComponent<popup::TextSizeFitter>(), nullptr);

  engine::Text* title =
      kit::Label(kit::Centred("Title", canvas, {0, 0}, {300, 40}), "A title",
                 {.fontSize = 34, .bold = true, .fitted = true, .maxWidth = 500, .shrinkTo = 18});
  EXPECT_EQ(title->fontStyle, engine::Text::EFontStyle::Bold);
  EXPECT_TRUE(title->resizeTextForBestFit);
  // Best fit works between shrinkTo and the label's own font size, here 18 to 34.
  EXPECT_EQ(title->resizeTextMinSize, 18);
  EXPECT_EQ(title->resizeTextMaxSize, 34);
  auto* fitter = title->GetGameObject()->GetComponent<popup::TextSizeFitter>();
  ASSERT_NE(fitter, nullptr);
  EXPECT_EQ(fitter->maxWidth, 500);
}

TEST_F(KitTest, AButtonOnAnImageTakesTouchesAndShrinksItsPicture) {
  engine::Image* face = kit::Art(kit::Centred("Face", canvas, {0, 0}, {200, 120}), nullptr);
  EXPECT_FALSE(face->raycastTarget);
  common::UIButton* button = kit::ButtonOn(face);
  // Art ignores touches by default; making it a button must switch this on, or the tap below would
  // find nothing to hit.
  EXPECT_TRUE(face->raycastTarget);
  EXPECT_EQ(button->scaleTarget.Get(), face);
  EXPECT_TRUE(button->isBasedScale);
  int completed = 0;
  button->onComplete.AddListener([&completed] { ++completed; });
  // The face needs its place in the layout before PointOf can say where to tap.
  Settle();
  h.Tap(h.PointOf(dynamic_cast<RectTransform*>(face->GetTransform())));
  // Completion follows the press animation, so time has to run on before the count is read.
  h.RunSeconds(0.5);
  EXPECT_EQ(completed, 1);
}

TEST_F(KitTest, ACanvasScalesFromTheReferenceView) {
  auto* scaler = canvas->GetGameObject()->GetComponent<engine::CanvasScaler>();
  ASSERT_NE(scaler, nullptr);
  EXPECT_EQ(scaler->referenceResolution, Vector2(1280, 720));
  EXPECT_EQ(scaler->screenMatchMode, engine::EScreenMatchMode::MatchWidthOrHeight);
  // Half weighs width and height equally: a 1920 by 1080 screen gives 1.5 on both axes, so the
  // canvas still measures 1280 by 720.
  EXPECT_EQ(scaler->matchWidthOrHeight, 0.5f);
  // Only the scaler's settings are read from this second canvas, so it needs neither a camera nor
  // a frame.
  RectTransform* expanded = kit::Canvas("Expanded", nullptr, {.layer = "Popup", .expand = true});
  EXPECT_EQ(expanded->GetGameObject()->GetComponent<engine::CanvasScaler>()->screenMatchMode,
            engine::EScreenMatchMode::Expand);
  ExpectNear(canvas->Size(), {1280, 720});
}

}  // namespace
}  // namespace tulvi::game::scenes
