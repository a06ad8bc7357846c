// The real program, headless, against tulvi-devserver on loopback, with fingers on a phone's touch-only
// screen: from the main screen into the sketchbook, three drawings coloured and saved over 18 saved before,
// so that the folder keeps its 20; the
// ending left by back twice and watched to its end once; the book opened on the new drawing, a leaf turned
// by dragging and one with an arrow, a drawing lifted and thrown away, and back to the categories.
// Screenshots are kept in build/e2e/ for people to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/io/files.h"
#include "engine/io/image_codec.h"
#include "engine/io/player_prefs.h"
#include "engine/render/texture.h"
#include "tests/e2e/e2e_fixture.h"

namespace tulvi::e2e {
namespace {

namespace fs = std::filesystem;

constexpr int SAVED_BEFORE = 18;
constexpr int64_t FIRST_SAVE_MS = 1700000000000;

// Reference-view pixels.
constexpr const char* MAIN_SKETCHBOOK = "666 415";
constexpr const char* CATEGORY_HABIT = "230 395";
constexpr const char* FIRST_PICTURE = "255 318";
constexpr const char* SAVE_BUTTON = "1072 52";  // the sketchbook's save button, shown after a first stroke
constexpr const char* ENDING_BOOK = "1030 455";
constexpr const char* BACKWARD_ARROW = "1215 385";
constexpr const char* LEFT_TOP_DRAWING = "402 253";
constexpr const char* TRASH = "1110 615";
constexpr const char* BACK_BUTTON = "78 70";

class SketchbookBookTest : public E2ETest {
 protected:
  engine::Texture2DPtr KeepShot(const std::string& name) { return E2ETest::KeepShot("sketchbook", name); }
  std::string ShotStep(double at, const std::string& name) {
    return fmt::format("at {:.2f} screenshot {}", at, Shot(name).string());
  }
  static std::string Tap(double at, const char* point) { return fmt::format("at {:.2f} tap {}", at, point); }

  fs::path Drawings() const { return _files / "data" / "sketchbook"; }
  std::vector<std::string> DrawingNames() const {
    std::vector<std::string> names;
    if (!fs::exists(Drawings())) return names;
    for (const auto& entry : fs::directory_iterator(Drawings()))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  static std::string NameOf(int k) { return fmt::format("sketch_{}.png", FIRST_SAVE_MS + 1000LL * k); }

  // A returning child's device: the tutorials seen, and drawings saved on earlier days.
  void ReturningChildWithDrawings() {
    fs::create_directories(Drawings());
    engine::PlayerPrefs prefs(PrefsFile());
    prefs.SetInt("main_character_tutorial", 1);
    prefs.SetInt("sketchbook_game_tutorial_intro", 1);
    ASSERT_TRUE(prefs.Save());
    for (int k = 0; k < SAVED_BEFORE; ++k) {
      engine::Texture2D picture(
          498, 272, {static_cast<uint8_t>(200 - 8 * k), 90, static_cast<uint8_t>(60 + 9 * k), 255});
      const std::vector<uint8_t> png = engine::ImageCodec::EncodePng(picture, engine::EPngFormat::RGB);
      ASSERT_TRUE(engine::Files::WriteBytes(Drawings() / NameOf(k), png));
    }
  }
};

TEST_F(SketchbookBookTest, ThreeDrawingsSavedTheEndingWatchedAndTheBookLeafedThrough) {
  StartServer("plain-init.json");
  ReturningChildWithDrawings();
  // One visit of the sketchbook from its sub-category screen: a page, a red crayon stroke across its sky
  // (lower at each visit), the save, the ending.
  std::vector<std::string> script = {Tap(5.6, MAIN_SKETCHBOOK), Tap(7.8, CATEGORY_HABIT)};
  double t = 10.4;
  auto colour = [&](int visit) {
    script.push_back(Tap(t, FIRST_PICTURE));
    const int y = 230 + 25 * visit;
    script.push_back(fmt::format("at {:.2f} swipe 250 {} 900 {} 0.6", t + 2.6, y, y));
    script.push_back(Tap(t + 4.6, SAVE_BUTTON));
  };
  for (int visit = 0; visit < 2; ++visit) {
    colour(visit);
    // Leaving the ending early, once its fade-in is over, keeps the drawing.
    script.push_back(fmt::format("at {:.2f} key back", t + 9.0));
    t += 13.0;
  }
  colour(2);
  const double ending = t + 6.6;  // the ending has started
  script.push_back(ShotStep(ending + 2.5, "ending_easel"));
  script.push_back(ShotStep(ending + 13.0, "ending_buttons"));
  script.push_back(Tap(ending + 13.4, ENDING_BOOK));
  const double book = ending + 16.0;  // the book is open and its new drawing dropped back
  script.push_back(ShotStep(book + 1.5, "book_spread"));
  // The left leaf dragged back to the right by its outer edge, past upright.
  script.push_back(fmt::format("at {:.2f} swipe 160 385 1000 385 1.2", book + 2.0));
  script.push_back(ShotStep(book + 2.3, "book_leaf_half_turned"));
  script.push_back(Tap(book + 5.0, BACKWARD_ARROW));
  script.push_back(Tap(book + 7.5, LEFT_TOP_DRAWING));
  script.push_back(ShotStep(book + 8.5, "book_large_view"));
  script.push_back(Tap(book + 9.0, TRASH));
  script.push_back(Tap(book + 11.0, BACK_BUTTON));
  script.push_back(fmt::format("at {:.2f} quit", book + 15.0));

  const GameRun run = RunGame(book + 16.0, script);
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  ExpectInOrder(run.output,
                {"Scene loaded: 01.MainScene", "Scene loaded: 02.CategoryScene",
                 "Scene loaded: 02.SubCategorySketchScene", "Scene loaded: 05.SketchbookScene",
                 "Scene loaded: 06.SketchbookEndingScene", "Scene loaded: 02.SubCategorySketchScene",
                 "Scene loaded: 05.SketchbookScene", "Scene loaded: 06.SketchbookEndingScene",
                 "Scene loaded: 02.SubCategorySketchScene", "Scene loaded: 05.SketchbookScene",
                 "Scene loaded: 06.SketchbookEndingScene", "Scene loaded: 07.BookPageScene",
                 "Scene loaded: 02.CategoryScene", "Quit requested"});

  // 21 saves kept 20: the oldest went; then the book threw away the drawing at position 8 (the tenth
  // saved before, as the oldest is gone), and the three new ones stay.
  const std::vector<std::string> names = DrawingNames();
  EXPECT_EQ(names.size(), 19u);
  EXPECT_EQ(std::count(names.begin(), names.end(), NameOf(0)), 0);
  EXPECT_EQ(std::count(names.begin(), names.end(), NameOf(9)), 0);
  EXPECT_EQ(std::count(names.begin(), names.end(), NameOf(1)), 1);
  EXPECT_EQ(std::count_if(names.begin(), names.end(),
                          [](const std::string& n) { return n > NameOf(SAVED_BEFORE); }),
            3);

  // The third drawing (a white page with its red stroke) on the easel, right of the centre.
  if (engine::Texture2DPtr shot = KeepShot("ending_easel")) {
    EXPECT_GT(ShareNear(*shot, 670, 300, 850, 380, {255, 255, 255, 255}), 0.3);
  }
  // After the zoom: the orange "Reset" and the purple "Book" button on the right.
  if (engine::Texture2DPtr shot = KeepShot("ending_buttons")) {
    EXPECT_GT(ShareNear(*shot, 972, 250, 990, 280, {0xFF, 0x8A, 0x3D, 255}), 0.5);
    EXPECT_GT(ShareNear(*shot, 972, 440, 990, 470, {0xC8, 0x6B, 0xFA, 255}), 0.5);
  }
  // The spread of the newest drawings: cream leaves on both halves, the newest in the bottom-right slot.
  if (engine::Texture2DPtr shot = KeepShot("book_spread")) {
    EXPECT_GT(ShareNear(*shot, 180, 375, 200, 395, {0xFF, 0xF6, 0xE5, 255}), 0.5);
    EXPECT_GT(ShareNear(*shot, 1080, 375, 1100, 395, {0xFF, 0xF6, 0xE5, 255}), 0.5);
    EXPECT_GT(ShareNear(*shot, 700, 420, 1050, 480, {255, 255, 255, 255}), 0.3);
  }
  KeepShot("book_leaf_half_turned");
  // The lifted drawing large over a dimmed book, with the close and trash buttons.
  if (engine::Texture2DPtr shot = KeepShot("book_large_view")) {
    EXPECT_GT(ShareNear(*shot, 1090, 85, 1130, 125, {0xFF, 0x6B, 0x6B, 255}), 0.3);
    EXPECT_GT(ShareNear(*shot, 1070, 585, 1090, 600, {0x9A, 0xA3, 0xAD, 255}), 0.3);
  }
}

}  // namespace
}  // namespace tulvi::e2e
