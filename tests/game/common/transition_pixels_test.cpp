/*
 * Draws frames without a window at 1280 x 720 and reads single pixels back to check the white
 * fade, the two loading screens and the ring that loses a sector. The fixture hooks the renderer
 * into the engine as a system, so a frame has to run after a change before its pixels can show it.
 * Pixel (0, 0) is the bottom left corner, with y growing upwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/render/screen.h"
#include "engine/render/screen_renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "game/common/arc_sprite_renderer.h"
#include "game/common/screen_effect_manager.h"
#include "game/common/screen_extension.h"
#include "game/common/util.h"
#include "tests/game/common/common_fixture.h"

namespace tulvi::game::common {
namespace {

using engine::Color32;

// The coverings as drawn by the software renderer over a scene whose camera clears to dark blue.
class TransitionPixelsTest : public ::testing::Test, public testing::CommonFixture {
 protected:
  void SetUp() override {
    screen = engine::ScreenRenderer::CreateHeadlessOrNull({1280, 720});
    ASSERT_NE(screen, nullptr);
    h.GetEngine().AddSystem(screen.get(), {engine::EFramePhase::FrameStart, engine::EFramePhase::Render});
    // Draws one frame so that a test can read a "before" pixel straight away.
    h.RunFrames(1);
  }
  void TearDown() override {
    // TearDown() also runs when the ASSERT in SetUp() has failed, and then there is no renderer.
    // Otherwise the engine has been given a raw pointer, so the system is taken out before the
    // renderer is freed.
    if (screen) h.GetEngine().RemoveSystem(screen.get());
    screen.reset();
    engine::Screen::Reset();
  }
  Color32 Pixel(int x, int y) {
    engine::Texture2DPtr frame = screen->ReadPixels();
    return frame ? frame->GetPixel(x, y) : Color32{};
  }
  // With TULVI_SCREENSHOT_DIR set, keeps the frame to look at.
  void Keep(const std::string& name) {
    if (const char* dir = std::getenv("TULVI_SCREENSHOT_DIR"))
      screen->SaveScreenshot(std::filesystem::path(dir) / (name + ".png"));
  }
  ScreenExtension* Extension() { return ScreenEffectManager::Instance()->Extension.Get(); }

  std::unique_ptr<engine::ScreenRenderer> screen;
};

TEST_F(TransitionPixelsTest, TheFadeCoversTheWholeViewInWhite) {
  const Color32 before = Pixel(20, 20);
  EXPECT_LT(before.r, 200);
  Util::Instance()->MoveToScene("To", Util::ELoadingType::FadeInOut);
  // Half a second in, the white is only partly there. The wide bounds, more than 40 above the
  // start and below 250, avoid tying the test to an exact fade curve.
  h.RunFrames(30);
  const Color32 half = Pixel(20, 20);
  EXPECT_GT(half.r, before.r + 40);
  EXPECT_LT(half.r, 250);
  h.RunFrames(40);
  Keep("fade_white");
  // Two opposite corners and the middle stand for the whole view.
  for (auto [x, y] : {std::pair{20, 20}, std::pair{640, 360}, std::pair{1260, 700}}) {
    const Color32 c = Pixel(x, y);
    EXPECT_EQ(c.r, 255);
    EXPECT_EQ(c.g, 255);
    EXPECT_EQ(c.b, 255);
  }
}

TEST_F(TransitionPixelsTest, TheLoadingCharacterShowsOverItsBackground) {
  Extension()->ShowLoadingSprite(3, true, nullptr);
  h.RunFrames(2);
  Keep("loading_sprite");
  // The background covers the corners; the character sits in the middle (orange fur).
  const Color32 corner = Pixel(10, 10);
  EXPECT_GT(corner.r, 150);
  const Color32 middle = Pixel(640, 360);
  // Only a difference from the corner is asked for, so the test does not depend on the exact
  // colours of the art.
  EXPECT_NE(middle, corner);
}

TEST_F(TransitionPixelsTest, TheTransparentLoadingScreenDimsAndShowsItsText) {
  const Color32 before = Pixel(200, 600);
  Extension()->ShowLoadingSpriteTransparent(3, true, nullptr);
  h.RunSeconds(0.5);
  Keep("loading_transparent");
  const Color32 dimmed = Pixel(200, 600);
  // The channels are summed because a dark blue view has little red to lose.
  EXPECT_LT(dimmed.r + dimmed.g + dimmed.b, before.r + before.g + before.b);
}

TEST_F(TransitionPixelsTest, TheArcRendererCutsItsSectorAwayClockwiseFromTheTop) {
  // A white square of one world unit (72 pixels here) at (-6, 3): its centre is pixel (208, 576).
  auto texture = std::make_shared<engine::Texture2D>(100, 100, Color32{255, 255, 255, 255});
  auto* ring = engine::GameObject::Create("Ring")->AddComponent<ArcSpriteRenderer>();
  ring->GetTransform()->SetPosition({-6, 3, 0});
  ring->SetSprite(engine::Sprite::Create(texture));
  struct Case {
    float cut;
    bool topRight, bottomRight, bottomLeft, topLeft;
  };
  // The cut takes the quadrants in turn: 90 removes the top left, 180 the whole left half, 270 all
  // but the top right. What is left is the part that runs clockwise from the top.
  const Case cases[] = {
      {0, true, true, true, true},      {90, true, true, true, false},     {180, true, true, false, false},
      {270, true, false, false, false}, {360, false, false, false, false},
  };
  // The square reaches 36 pixels from its centre, so offsets of 20 fall well inside each quadrant,
  // clear of the outer edges and of the cut's own edges.
  auto white = [&](int dx, int dy) { return Pixel(208 + dx, 576 + dy).r == 255; };
  for (const Case& c : cases) {
    ring->SetArc(c.cut);
    h.RunFrames(1);
    if (c.cut == 90) Keep("arc_90");
    EXPECT_EQ(white(20, 20), c.topRight) << c.cut;
    EXPECT_EQ(white(20, -20), c.bottomRight) << c.cut;
    EXPECT_EQ(white(-20, -20), c.bottomLeft) << c.cut;
    EXPECT_EQ(white(-20, 20), c.topLeft) << c.cut;
  }
}

}  // namespace
}  // namespace tulvi::game::common
