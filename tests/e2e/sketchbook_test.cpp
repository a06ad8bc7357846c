// The real program, headless, against tulvi-devserver on loopback: a child goes from the main screen into
// the first colouring page of the habits and colours it with fingers on a touch-only screen (crayon, brush,
// glitter and roller strokes and a fill), puts a sticker on it, zooms in with a pinch and moves the page
// with two fingers, undoes and redoes, and saves. The saved drawing is read back from the drawings folder.
// Screenshots are kept in build/e2e/ for people to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/io/files.h"
#include "engine/io/image_codec.h"
#include "engine/io/player_prefs.h"
#include "tests/e2e/e2e_fixture.h"

namespace tulvi::e2e {
namespace {

namespace fs = std::filesystem;
using engine::Vector2;

// The canvas at the default view: 996 x 544 page pixels on 1019 x 556 screen pixels from (130.7, 102.3).
constexpr float PAGE_LEFT = 130.7f, PAGE_BOTTOM = 658.6f, SCALE = 720.0f / 704;

// The saved picture's pixel (half the page, rows from the bottom) under a reference-view point.
Vector2 SavedPixel(Vector2 screen) {
  return {(screen.x - PAGE_LEFT) / SCALE / 2, (PAGE_BOTTOM - screen.y) / SCALE / 2};
}

bool IsWhite(engine::Color32 c) {
  return c.r > 245 && c.g > 245 && c.b > 245;
}

// The share of pixels of a region (top-left origin rows) that differ clearly between two frames.
double ShareChanged(const engine::Texture2D& a, const engine::Texture2D& b, int x0, int y0, int x1, int y1) {
  int changed = 0, all = 0;
  for (int y = y0; y < y1; y += 2) {
    for (int x = x0; x < x1; x += 2) {
      const engine::Color32 p = a.GetPixel(x, a.height() - 1 - y), q = b.GetPixel(x, b.height() - 1 - y);
      changed += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 60;
      ++all;
    }
  }
  return all ? static_cast<double>(changed) / all : 0;
}

class SketchbookTest : public E2ETest {
 protected:
  std::vector<std::string> _script;
  void At(double t, const std::string& step) { _script.push_back(fmt::format("at {:.2f} {}", t, step)); }
  void Tap(double t, Vector2 p) { At(t, fmt::format("tap {:.0f} {:.0f}", p.x, p.y)); }
  void Swipe(double t, Vector2 a, Vector2 b) {
    At(t, fmt::format("swipe {:.0f} {:.0f} {:.0f} {:.0f} 0.6", a.x, a.y, b.x, b.y));
  }
  void ShotAt(double t, const std::string& name) { At(t, "screenshot " + Shot(name).string()); }
  // Two fingers 200 pixels apart moved together by `by` over half a second.
  void TwoFingerPan(double t, Vector2 centre, Vector2 by) {
    const Vector2 a = centre - Vector2(100, 0), b = centre + Vector2(100, 0);
    At(t, fmt::format("touch 5 down {:.0f} {:.0f}", a.x, a.y));
    At(t, fmt::format("touch 6 down {:.0f} {:.0f}", b.x, b.y));
    for (int i = 1; i <= 10; ++i) {
      const Vector2 d = by * (i / 10.0f);
      At(t + 0.05 * i, fmt::format("touch 5 move {:.0f} {:.0f}", a.x + d.x, a.y + d.y));
      At(t + 0.05 * i, fmt::format("touch 6 move {:.0f} {:.0f}", b.x + d.x, b.y + d.y));
    }
    At(t + 0.6, fmt::format("touch 5 up {:.0f} {:.0f}", a.x + by.x, a.y + by.y));
    At(t + 0.6, fmt::format("touch 6 up {:.0f} {:.0f}", b.x + by.x, b.y + by.y));
  }
  static Vector2 Tool(int position) { return {1214, 60.0f + 100 * position}; }
};

TEST_F(SketchbookTest, AChildColoursAPageWithFingersAndSavesIt) {
  StartServer("plain-init.json");
  {
    fs::create_directories(PrefsFile().parent_path());
    engine::PlayerPrefs prefs(PrefsFile());
    prefs.SetInt("main_character_tutorial", 1);
    prefs.SetInt("sketchbook_game_tutorial_intro", 1);
    ASSERT_TRUE(prefs.Save());
  }
  const Vector2 crayonA{250, 280}, crayonB{560, 300};
  const Vector2 brushA{180, 620}, brushB{400, 625};
  const Vector2 glitterA{650, 230}, glitterB{900, 235};
  const Vector2 duckHead{437, 403};
  const Vector2 rollerA{700, 640}, rollerB{940, 642};
  const Vector2 sticker{820, 470};
  Tap(5.6, {666, 415});   // the sketchbook
  Tap(7.7, {230, 395});   // the habits
  Tap(10.6, {255, 318});  // the first page
  ShotAt(13.0, "start");
  Swipe(13.2, crayonA, crayonB);  // the crayon is chosen, red
  Tap(14.0, Tool(1));
  Swipe(14.6, brushA, brushB);
  Tap(15.4, Tool(2));
  Swipe(16.0, glitterA, glitterB);
  Tap(16.8, Tool(3));
  Tap(17.4, duckHead);  // the fill pours yellow into the duck's head
  Tap(17.8, Tool(4));
  Swipe(18.4, rollerA, rollerB);
  ShotAt(19.3, "strokes");
  Tap(19.5, Tool(5));
  ShotAt(20.2, "sticker_picker");
  Tap(20.4, {1084, 282});  // the fourth sticker
  Tap(20.8, sticker);
  At(21.4, "pinch 600 400 200 400 0.5");
  ShotAt(22.2, "zoomed");
  TwoFingerPan(22.4, {600, 400}, {150, 0});
  ShotAt(23.3, "panned");
  Tap(23.6, {65, 250});  // undo: the roller's stroke goes
  ShotAt(24.1, "undone");
  Tap(24.3, {65, 360});   // redo: it comes back
  Tap(25.0, {1072, 52});  // save
  ShotAt(27.4, "ending");
  const GameRun run = RunGame(27.6, _script);
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  ExpectInOrder(run.output, {"Scene loaded: 02.SubCategorySketchScene", "Scene loaded: 05.SketchbookScene",
                             "Scene loaded: 06.SketchbookEndingScene", "Quit requested"});

  // The saved drawing: half the page, RGB, with every tool's mark where the fingers put it.
  const fs::path folder = _files / "data" / "sketchbook";
  const std::vector<std::string> files = engine::Files::ListFiles(folder);
  ASSERT_EQ(files.size(), 1u) << run.output;
  KeepPicture(folder / files[0], "sketchbook", "saved");
  const auto bytes = engine::Files::ReadBytes(folder / files[0]);
  ASSERT_TRUE(bytes && bytes->size() > 26);
  EXPECT_EQ((*bytes)[25], 2) << "colour type RGB";
  const engine::Texture2DPtr saved = engine::ImageCodec::DecodeOrNull(*bytes);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->width(), 498);
  EXPECT_EQ(saved->height(), 272);
  auto at = [&](Vector2 screen) {
    const Vector2 p = SavedPixel(screen);
    return saved->GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
  };
  const engine::Color32 crayon = at((crayonA + crayonB) * 0.5f);
  EXPECT_GT(crayon.r, 200);
  EXPECT_LT(crayon.g, 140) << "the crayon's red";
  const engine::Color32 brush = at((brushA + brushB) * 0.5f);
  EXPECT_GT(brush.b, 180);
  EXPECT_LT(brush.r, 140) << "the brush's sky blue";
  const engine::Color32 fill = at(duckHead + Vector2(0, -30));
  EXPECT_GT(fill.r, 200);
  EXPECT_GT(fill.g, 160);
  EXPECT_LT(fill.b, 120) << "the fill's yellow";
  int pattern = 0;
  for (float x = rollerA.x; x <= rollerB.x; x += 4) pattern += !IsWhite(at({x, 641}));
  EXPECT_GT(pattern, 10) << "the roller's pattern, back after the redo";
  EXPECT_FALSE(IsWhite(at(sticker))) << "the sticker";
  int glitter = 0;
  for (float x = glitterA.x; x <= glitterB.x; x += 4) glitter += !IsWhite(at({x, 232}));
  EXPECT_GT(glitter, 10) << "the glitter's stars along its stroke";
  EXPECT_TRUE(IsWhite(at({900, 300}))) << "the sky away from the strokes";
  // The page alone: its round corners are the paint's white, no frame around it.
  for (int x : {0, 497})
    for (int y : {0, 271}) EXPECT_TRUE(IsWhite(saved->GetPixel(x, y))) << x << "," << y;

  // The screens on the way.
  if (engine::Texture2DPtr start = KeepShot("sketchbook", "start")) {
    EXPECT_GT(ShareNear(*start, 200, 300, 900, 400, {255, 255, 255, 255}), 0.7) << "a white page";
  }
  engine::Texture2DPtr strokes = KeepShot("sketchbook", "strokes");
  if (strokes) {
    EXPECT_GT(ShareNear(*strokes, 390, 282, 420, 298, {0xFF, 0x5A, 0x5F, 255}), 0.3) << "the red crayon";
  }
  if (engine::Texture2DPtr picker = KeepShot("sketchbook", "sticker_picker")) {
    EXPECT_GT(ShareNear(*picker, 975, 150, 1120, 600, {0xFF, 0xF6, 0xE5, 255}), 0.2) << "the open panel";
  }
  engine::Texture2DPtr zoomed = KeepShot("sketchbook", "zoomed");
  engine::Texture2DPtr panned = KeepShot("sketchbook", "panned");
  if (strokes && zoomed && panned) {
    // The frame's corner leaves the view when zoomed in; the pan moves what is shown.
    EXPECT_LT(ShareNear(*zoomed, 120, 95, 160, 115, {0xA8, 0x6B, 0x3C, 255}),
              ShareNear(*strokes, 120, 95, 160, 115, {0xA8, 0x6B, 0x3C, 255}));
    EXPECT_GT(ShareChanged(*strokes, *zoomed, 150, 120, 900, 640), 0.05) << "zoomed in";
    EXPECT_GT(ShareChanged(*zoomed, *panned, 150, 120, 900, 640), 0.02) << "moved";
  }
  engine::Texture2DPtr undone = KeepShot("sketchbook", "undone");
  if (panned && undone) {
    // The undo takes back the roller's stroke along the page's bottom (the pinch and the pan are no steps).
    EXPECT_GT(ShareChanged(*panned, *undone, 700, 690, 1150, 720), 0.05);
    EXPECT_LT(ShareChanged(*panned, *undone, 150, 100, 700, 600), 0.01);
  }
  KeepShot("sketchbook", "ending");
}

}  // namespace
}  // namespace tulvi::e2e
