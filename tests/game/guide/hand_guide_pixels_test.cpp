// The hands as they are drawn: each guide runs on the headless screen and a few of its frames are checked
// (and written as pictures when TULVI_GUIDE_SCREENSHOTS names a folder, for looking at them).
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/templates.h"
#include "engine/core/transform.h"
#include "game/guide/hand_guide_click.h"
#include "game/guide/hand_guide_drag.h"
#include "game/guide/hand_guide_zoom.h"
#include "game/scenes/guide/templates.h"
#include "tests/engine/render/render_fixture.h"

namespace tulvi::game::guide {
namespace {

using engine::Color32;
using engine::Vector2;
using engine::test::BLUE;
using engine::test::Near;

bool Background(Color32 c) {
  return Near(c, BLUE, 8);
}
// The hand's white fill (the art's shadows and outline are darker).
bool HandWhite(Color32 c) {
  return c.r > 230 && c.g > 230 && c.b > 230;
}

class HandGuidePixelsTest : public engine::test::RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    scenes::RegisterHandGuideTemplates();
    camera->backgroundColor = {0, 0, 1, 1};
  }
  template <class T>
  T* Place(const char* path, Vector2 at) {
    engine::GameObject* go = engine::Templates::Instantiate(path);
    go->GetTransform()->SetPosition({at.x, at.y, 0});
    return go->GetComponent<T>();
  }
  // Runs to `seconds` after the start and draws; writes the frame when asked to.
  void DrawAt(double seconds, const std::string& name) {
    const double remaining = seconds - _elapsed;
    if (remaining > 0) harness.RunSeconds(remaining);
    _elapsed = seconds;
    Draw();
    if (const char* folder = std::getenv("TULVI_GUIDE_SCREENSHOTS")) {
      std::filesystem::create_directories(folder);
      screen->SaveScreenshot(std::filesystem::path(folder) / (name + ".png"));
    }
  }
  void StartClock() { _elapsed = 0; }

 private:
  double _elapsed = 0;
};

TEST_F(HandGuidePixelsTest, TheTappingHandFadesInPressesWithItsFingertipOnThePointAndRests) {
  auto* guide = Place<HandGuideClick>(scenes::HAND_GUIDE_CLICK_TEMPLATE, {0, 0});
  Draw();
  EXPECT_TRUE(Background(WorldPixel({0, -0.3f})));  // hidden until started
  guide->StartHandGuide(0.2f);
  StartClock();
  DrawAt(0.1, "click_0_waiting");
  EXPECT_TRUE(Background(WorldPixel({0, -0.3f})));  // clear during the delay
  DrawAt(0.6, "click_1_pressed");
  EXPECT_TRUE(HandWhite(WorldPixel({0, -0.3f})));   // the finger just below the point
  EXPECT_TRUE(Background(WorldPixel({0, 0.15f})));  // nothing above the fingertip
  DrawAt(1.5, "click_2_resting");
  EXPECT_TRUE(HandWhite(WorldPixel({0, -0.3f})));
  guide->StopHandGuide();
  Draw();
  EXPECT_TRUE(Background(WorldPixel({0, -0.3f})));
}

TEST_F(HandGuidePixelsTest, TheDraggingHandPressesThenMovesToTheRightAndBack) {
  auto* guide = Place<HandGuideDrag>(scenes::HAND_GUIDE_DRAG_TEMPLATE, {-1, 1});
  guide->StartHandGuide(0);
  StartClock();
  DrawAt(0.5, "drag_0_press");
  EXPECT_TRUE(HandWhite(WorldPixel({-1, 0.7f})));
  DrawAt(1.8, "drag_1_right");
  EXPECT_TRUE(HandWhite(WorldPixel({0.5f, 0.7f})));
  EXPECT_TRUE(Background(WorldPixel({-1, 0.7f})));
  DrawAt(3.5, "drag_2_back");
  EXPECT_TRUE(HandWhite(WorldPixel({-1, 0.7f})));
}

TEST_F(HandGuidePixelsTest, ThePinchingHandShowsItsArrowAboveTheFingertip) {
  auto* guide = Place<HandGuideZoom>(scenes::HAND_GUIDE_ZOOM_TEMPLATE, {1, -1});
  guide->StartHandGuide();
  StartClock();
  DrawAt(0.3, "zoom_0_start");
  EXPECT_TRUE(HandWhite(WorldPixel({1, -1.3f})));
  EXPECT_FALSE(Background(WorldPixel({1, -0.45f})));  // the arrow's middle
  DrawAt(0.9, "zoom_1_spread");
  EXPECT_FALSE(Background(WorldPixel({1.55f, -0.45f})));  // the spread arrow reaches further out
  guide->SetAnimationType(HandGuideZoom::EAnim::ZoomOut);
  DrawAt(1.5, "zoom_2_zoom_out_arrow");
  EXPECT_FALSE(Background(WorldPixel({0.65f, -0.45f})));  // the left head, pointing inwards
  EXPECT_TRUE(Background(WorldPixel({1, -0.45f})));       // no bar between the heads
}

}  // namespace
}  // namespace tulvi::game::guide
