// The scratch-off card: a finger's scratches fill its mask along the path, the histogram tells how much
// is scratched, and points outside the card count for nothing.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/testing/test_harness.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/scenes/kit/screen.h"
#include "game/scenes/kit/ui.h"
#include "game/sketchbook/tools/scratch_brush.h"

namespace tulvi::game::sketchbook {
namespace {

class ScratchBrushTest : public ::testing::Test {
 protected:
  ScratchBrushTest() {
    engine::Camera* camera = scenes::kit::MainCamera(scenes::kit::CREAM);
    scenes::kit::EventSystem();
    engine::RectTransform* canvas = scenes::kit::Canvas("Canvas", nullptr, {.camera = camera, .layer = "UI"});
    // A 500 x 300 card centred on the screen: reference pixels 390..890 by 210..510.
    engine::RectTransform* card = scenes::kit::Centred("Card", canvas, {0, 0}, {500, 300});
    image = card->GetGameObject()->AddComponent<engine::Image>();
    scratch = card->GetGameObject()->AddComponent<ScratchBrush>();
    scratch->uiCamera = camera;
    scratch->maskImage = image;
    h.RunFrames(2);
  }
  void Finger(engine::ETouchPhase phase, float x, float y) { h.Touch(0, phase, x, y); }

  engine::TestHarness h;
  engine::Image* image = nullptr;
  ScratchBrush* scratch = nullptr;
};

TEST_F(ScratchBrushTest, AScratchFillsTheMaskAlongItsPath) {
  EXPECT_EQ(scratch->RTSize(), (engine::Vector2Int{200, 120}));
  EXPECT_FLOAT_EQ(scratch->GetStatData().fillPercent, 0);
  Finger(engine::ETouchPhase::Began, 440, 360);
  for (float x = 460; x <= 840; x += 20) Finger(engine::ETouchPhase::Moved, x, 360);
  Finger(engine::ETouchPhase::Ended, 840, 360);
  const ScratchBrush::StatData stats = scratch->GetStatData();
  // A band 50 high and about 450 long of a 500 x 300 card.
  EXPECT_GT(stats.fillPercent, 0.12f);
  EXPECT_LT(stats.fillPercent, 0.2f);
  EXPECT_GT(stats.avgVal, 0.12f * 255 * 0.8f);
  // The band's middle is fully scratched, the card's corner not at all.
  EXPECT_EQ(scratch->Mask()->GetPixel(100, 60).a, 255);
  EXPECT_EQ(scratch->Mask()->GetPixel(5, 5).a, 0);
  scratch->ResetMask();
  EXPECT_FLOAT_EQ(scratch->GetStatData().fillPercent, 0);
}

TEST_F(ScratchBrushTest, PointsOutsideTheCardAreIgnored) {
  Finger(engine::ETouchPhase::Began, 300, 360);  // left of the card
  Finger(engine::ETouchPhase::Moved, 350, 360);
  Finger(engine::ETouchPhase::Ended, 380, 360);
  Finger(engine::ETouchPhase::Began, 900, 360);  // beyond its width
  Finger(engine::ETouchPhase::Moved, 950, 360);
  Finger(engine::ETouchPhase::Ended, 1000, 360);
  EXPECT_FLOAT_EQ(scratch->GetStatData().fillPercent, 0);
}

TEST(ScratchBrushAlone, WithoutAMaskItReportsNothing) {
  engine::TestHarness h;
  auto* scratch = engine::GameObject::Create("Scratch")->AddComponent<ScratchBrush>();
  h.RunFrames(1);
  engine::LogCapture log;
  EXPECT_FLOAT_EQ(scratch->GetStatData().fillPercent, 0);
  EXPECT_TRUE(log.Contains("invalid compute shader"));
}

}  // namespace
}  // namespace tulvi::game::sketchbook
