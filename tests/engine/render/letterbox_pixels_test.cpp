// Golden pixels of letterboxed viewports: the 16:9 view keeps its shape on other screens, with black bars.
#include "tests/engine/render/render_fixture.h"

namespace tulvi::engine {
namespace {

using namespace test;  // colours and Near

constexpr Color32 SKY = test::BLUE;

// What the camera scaler does: a 16:9 viewport centred on the screen.
Rect LetterboxFor(Vector2Int screen) {
  const float r = 16.0f / 9.0f;
  const float b = static_cast<float>(screen.x) / static_cast<float>(screen.y);
  if (b > r) return {(1 - r / b) / 2, 0, r / b, 1};
  return {0, (1 - b / r) / 2, 1, b / r};
}

struct Case {
  const char* name;
  Vector2Int screen;
  // Expected camera area in pixels, origin bottom-left.
  int x0, y0, x1, y1;
};

class LetterboxPixelsTest : public test::RenderFixture, public ::testing::WithParamInterface<Case> {};

TEST_P(LetterboxPixelsTest, BarsOutsideTheSixteenByNineView) {
  const Case& c = GetParam();
  Open(c.screen);
  camera->backgroundColor = {0, 0, 1, 1};
  camera->SetRect(LetterboxFor(c.screen));
  // A red 1 x 1 unit square at each corner of the 12.8 x 7.2 view.
  for (float x : {-5.9f, 5.9f})
    for (float y : {-3.1f, 3.1f}) Square("corner", RED, {x, y});
  Draw();
  EXPECT_EQ(Screen::size(), c.screen);
  const int cx = (c.x0 + c.x1) / 2, cy = (c.y0 + c.y1) / 2;
  EXPECT_TRUE(Near(Pixel(cx, cy), SKY));
  // The camera's area ends exactly at the bars, with the corner squares flush against them.
  EXPECT_TRUE(Near(Pixel(c.x0, c.y0), RED));
  EXPECT_TRUE(Near(Pixel(c.x1 - 1, c.y1 - 1), RED));
  EXPECT_TRUE(Near(Pixel(c.x0, c.y1 - 1), RED));
  EXPECT_TRUE(Near(Pixel(c.x1 - 1, c.y0), RED));
  if (c.x0 > 0) {
    EXPECT_TRUE(Near(Pixel(c.x0 - 1, cy), BLACK));
    EXPECT_TRUE(Near(Pixel(c.x1, cy), BLACK));
    EXPECT_TRUE(Near(Pixel(0, 0), BLACK));
  }
  if (c.y0 > 0) {
    EXPECT_TRUE(Near(Pixel(cx, c.y0 - 1), BLACK));
    EXPECT_TRUE(Near(Pixel(cx, c.y1), BLACK));
    EXPECT_TRUE(Near(Pixel(c.screen.x - 1, c.screen.y - 1), BLACK));
  }
  // The view still spans 12.8 x 7.2 world units.
  Vector3 topRight = camera->ScreenToWorldPoint({static_cast<float>(c.x1), static_cast<float>(c.y1), 10});
  EXPECT_NEAR(topRight.x, 6.4f, 1e-3f);
  EXPECT_NEAR(topRight.y, 3.6f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Screens, LetterboxPixelsTest,
                         ::testing::Values(Case{"exact 16:9", {1280, 720}, 0, 0, 1280, 720},
                                           // 4:3: bars above and below, 1024 x 576 in the middle.
                                           Case{"4:3", {1024, 768}, 0, 96, 1024, 672},
                                           // 19.5:9: bars left and right, 1280 x 720 in the middle.
                                           Case{"19.5:9", {1560, 720}, 140, 0, 1420, 720}),
                         [](const auto& info) {
                           std::string n = info.param.name;
                           for (char& ch : n)
                             if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

}  // namespace
}  // namespace tulvi::engine
