// The real program, headless, against tulvi-devserver on loopback, through the main screen and the menus:
// a fresh install's promotional popups, the parental gate and the first visit's tutorial up to an idle
// main screen; the way from the main screen into a spot-the-difference game and back; the jigsaw menus into
// a picture and back. Every tap is a finger on a touch-only screen, as on a phone. Screenshots are kept in
// build/e2e/ for people to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/player_prefs.h"
#include "tests/e2e/e2e_fixture.h"
#include "tests/server/recorded_forms.h"

namespace tulvi::e2e {
namespace {

using devserver::testing::FormField;
using devserver::testing::RecordedForms;

// The average colour of a region (top-left origin rows).
engine::Color32 Mean(const engine::Texture2D& picture, int x0, int y0, int x1, int y1) {
  long r = 0, g = 0, b = 0, n = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const engine::Color32 p = picture.GetPixel(x, picture.height() - 1 - y);
      r += p.r;
      g += p.g;
      b += p.b;
      ++n;
    }
  }
  if (n == 0) return {0, 0, 0, 255};
  return {static_cast<uint8_t>(r / n), static_cast<uint8_t>(g / n), static_cast<uint8_t>(b / n), 255};
}

int Brightness(engine::Color32 c) {
  return (c.r + c.g + c.b) / 3;
}

class MenuRoadTest : public E2ETest {
 protected:
  engine::Texture2DPtr KeepShot(const std::string& name) { return E2ETest::KeepShot("menus", name); }
  std::string ShotStep(double at, const std::string& name) {
    return "at " + std::to_string(at) + " screenshot " + Shot(name).string();
  }

  // Marks first-visit tutorials done before the first run, as a returning child's device has them.
  void ReturningChild() {
    std::filesystem::create_directories(PrefsFile().parent_path());
    engine::PlayerPrefs prefs(PrefsFile());
    prefs.SetInt("main_character_tutorial", 1);
    prefs.SetInt("wrong_pick_mode_tutorial_intro", 1);
    prefs.SetInt("jigsaw_tutorial_intro", 1);
    ASSERT_TRUE(prefs.Save());
  }

  nlohmann::json Forms(const std::string& endpoint) { return RecordedForms(_server->Base(), endpoint); }
};

TEST_F(MenuRoadTest, AFreshInstallGoesThroughThePromotionsAndTheTutorialToAnIdleMainScreen) {
  StartServer("sample-init.json");
  const GameRun run =
      RunGame(18.5, {ShotStep(3.8, "splash"),
                     "at 5.6 tap 640 460",  // the consent notice's OK
                     ShotStep(7.0, "event_popup"),
                     "at 7.2 tap 994 125",  // its exit button
                     ShotStep(9.0, "event_popup_second"), "at 9.2 tap 994 125", ShotStep(11.0, "app_popup"),
                     "at 11.2 tap 640 596",  // "Take a look": the gate first
                     ShotStep(12.5, "gate"),
                     "at 12.6 tap 1004 160",  // the gate's exit: no store page
                     "at 13.6 tap 994 125",   // the app popup's exit
                     ShotStep(15.2, "tutorial"),
                     "at 15.4 tap 1078 70",  // the character button ends the tutorial
                     ShotStep(16.4, "character_panel"),
                     "at 16.6 tap 1084 195",  // the panel's close button
                     ShotStep(18.0, "idle_main")});
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  ExpectInOrder(run.output, {"Scene loaded: 00.SplashScene", "game_entry_privacy_agree",
                             "Scene loaded: 01.MainScene", "Quit requested"});
  EXPECT_EQ(run.output.find("Scene loaded: 01.MainScene", run.output.find("Scene loaded: 01.MainScene") + 1),
            std::string::npos);
  // The gate was closed: the store was never asked for and no click was logged.
  EXPECT_EQ(run.output.find("ShowAppPage"), std::string::npos);
  EXPECT_TRUE(Forms("/rpc/mobile/advertise/click").empty());
  const nlohmann::json events = Forms("/rpc/mobile/advertise/event");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(FormField(events[0], "event_name"), "winter_festival");
  EXPECT_EQ(FormField(events[1], "event_name"), "dino_week");
  const nlohmann::json shown = Forms("/rpc/mobile/advertise/show");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(FormField(shown[0], "popup_package"), "com.vornik.bubblezoo");

  engine::PlayerPrefs prefs(PrefsFile());
  EXPECT_EQ(prefs.GetInt("app_popup_index"), 1);
  EXPECT_EQ(prefs.GetInt("main_character_tutorial"), 1);
  EXPECT_EQ(prefs.GetInt("user_character_index"), 0);

  if (engine::Texture2DPtr splash = KeepShot("splash")) {
    EXPECT_GT(ShareNear(*splash, 400, 100, 880, 280, {0xFF, 0xC9, 0x3C, 255}), 0.05);
  }
  // Each promotion: its picture in the middle of a cream panel, the screen behind dimmed.
  engine::Color32 dimmedSky{};
  if (engine::Texture2DPtr event = KeepShot("event_popup")) {
    const engine::Color32 picture = Mean(*event, 400, 190, 900, 260);
    EXPECT_GT(picture.b, picture.r + 40) << "the winter festival's night sky";
    EXPECT_GT(ShareNear(*event, 280, 120, 320, 560, {0xFF, 0xF6, 0xE5, 255}), 0.5) << "the panel";
    dimmedSky = Mean(*event, 420, 10, 540, 40);
  }
  if (engine::Texture2DPtr second = KeepShot("event_popup_second")) {
    const engine::Color32 sky = Mean(*second, 460, 180, 560, 200);
    EXPECT_GT(sky.b, 200) << "dino week's day sky";
  }
  if (engine::Texture2DPtr app = KeepShot("app_popup")) {
    EXPECT_GT(ShareNear(*app, 440, 80, 840, 125, {0xFF, 0x8A, 0x3D, 255}), 0.4) << "the orange heading";
  }
  if (engine::Texture2DPtr gate = KeepShot("gate")) {
    // Three coloured circles under the question.
    const engine::Color32 circles[] = {Mean(*gate, 420, 430, 470, 480), Mean(*gate, 615, 430, 665, 480),
                                       Mean(*gate, 810, 430, 860, 480)};
    int yellow = 0, blue = 0, green = 0;
    for (const engine::Color32& c : circles) {
      yellow += c.r > 200 && c.g > 160 && c.b < 120;
      blue += c.b > 180 && c.r < 120;
      green += c.g > 150 && c.r < 140 && c.b < 120;
    }
    EXPECT_EQ(yellow, 1);
    EXPECT_EQ(blue, 1);
    EXPECT_EQ(green, 1);
  }
  engine::Texture2DPtr tutorial = KeepShot("tutorial");
  KeepShot("character_panel");
  engine::Texture2DPtr idle = KeepShot("idle_main");
  if (tutorial && idle) {
    // The veil darkens all but the character button; the idle screen is bright again, with no dimming.
    EXPECT_LT(Brightness(Mean(*tutorial, 100, 250, 400, 500)),
              Brightness(Mean(*idle, 100, 250, 400, 500)) * 6 / 10);
    EXPECT_GT(Brightness(Mean(*tutorial, 1050, 40, 1100, 100)),
              Brightness(Mean(*tutorial, 100, 250, 400, 500)));
    EXPECT_GT(Brightness(Mean(*idle, 420, 10, 540, 40)), Brightness(dimmedSky) + 40);
  }
}

TEST_F(MenuRoadTest, SpotTheDifferenceLeadsThroughTheModeAndCategoryScreensIntoTheGameAndBack) {
  StartServer("plain-init.json");
  ReturningChild();
  const GameRun run = RunGame(21.5, {ShotStep(5.4, "main"),
                                     "at 5.6 tap 250 415",  // spot the difference
                                     ShotStep(7.8, "mode"),
                                     "at 8.0 tap 410 370",  // play alone
                                     ShotStep(10.0, "category_wrongpicture"),
                                     "at 10.2 tap 230 395",  // the first category
                                     ShotStep(15.0, "wrongpicture_game"),
                                     "at 15.2 tap 70 60",  // the game's back button
                                     ShotStep(21.0, "category_after_game")});
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  ExpectInOrder(run.output,
                {"Scene loaded: 01.MainScene", "Scene loaded: 02.ModeScene", "Scene loaded: 02.CategoryScene",
                 "Scene loaded: 03.WrongPicGameScene", "Scene loaded: 02.CategoryScene", "Quit requested"});
  engine::PlayerPrefs prefs(PrefsFile());
  // Leaving a stage unfinished earns nothing.
  EXPECT_EQ(prefs.GetInt("wrong_pick_single_success_count"), 0);

  engine::Texture2DPtr main = KeepShot("main");
  engine::Texture2DPtr mode = KeepShot("mode");
  engine::Texture2DPtr category = KeepShot("category_wrongpicture");
  engine::Texture2DPtr game = KeepShot("wrongpicture_game");
  engine::Texture2DPtr after = KeepShot("category_after_game");
  if (mode) {
    // The two cards: the chick's yellow one and the lion's brown one.
    EXPECT_GT(ShareNear(*mode, 240, 200, 580, 560, {0xFF, 0xE6, 0xA6, 255}), 0.3);
  }
  if (category && after) {
    // Back on the same category screen, whole again (no loading character left over).
    for (int x : {130, 450, 770}) {
      const engine::Color32 a = Mean(*category, x, 280, x + 200, 500), b = Mean(*after, x, 280, x + 200, 500);
      EXPECT_NEAR(a.r, b.r, 6);
      EXPECT_NEAR(a.g, b.g, 6);
      EXPECT_NEAR(a.b, b.b, 6);
    }
  }
  if (game) {
    // Two picture frames side by side.
    EXPECT_GT(ShareNear(*game, 0, 150, 1280, 660, {0x4A, 0x2E, 0x1F, 255}), 0.0);
  }
  (void)main;
}

TEST_F(MenuRoadTest, TheJigsawMenusLeadToAPictureAndBackToThePictures) {
  StartServer("plain-init.json");
  ReturningChild();
  const GameRun run = RunGame(19.5, {"at 5.6 tap 1082 415",  // jigsaw
                                     ShotStep(7.5, "category_jigsaw"),
                                     "at 7.7 tap 230 395",  // the first category
                                     ShotStep(10.4, "subcategory_jigsaw"),
                                     "at 10.6 tap 260 270",  // its first picture
                                     ShotStep(14.0, "jigsaw_game"),
                                     "at 14.2 tap 78 70",  // the game's back button, nothing solved
                                     ShotStep(19.0, "subcategory_after_game")});
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  ExpectInOrder(run.output,
                {"Scene loaded: 01.MainScene", "Scene loaded: 02.CategoryScene",
                 "Scene loaded: 02.SubCategoryJigsawScene", "Scene loaded: 04.JigSawPuzzleScene",
                 "jigsaw side bar:", "Scene loaded: 02.SubCategoryJigsawScene", "Quit requested"});
  // Nothing solved, no star: the stars of a played run are the jigsaw's own end-to-end test.
  engine::PlayerPrefs prefs(PrefsFile());
  for (int picture = 0; picture < 8; ++picture)
    EXPECT_EQ(prefs.GetInt("jigsaw_sub_star_count_0_" + std::to_string(picture)), 0) << picture;

  KeepShot("category_jigsaw");
  engine::Texture2DPtr before = KeepShot("subcategory_jigsaw");
  engine::Texture2DPtr game = KeepShot("jigsaw_game");
  engine::Texture2DPtr after = KeepShot("subcategory_after_game");
  if (game) {
    // The board's dark frame left of the middle and the cream side bar on the right.
    EXPECT_GT(ShareNear(*game, 130, 300, 140, 420, {0x4A, 0x2E, 0x1F, 255}), 0.2);
    EXPECT_GT(ShareNear(*game, 1040, 180, 1060, 200, {0xFF, 0xF6, 0xE5, 255}), 0.5);
  }
  if (before && after) {
    // The same pictures, every star still empty.
    const engine::Color32 gold{0xFF, 0xC9, 0x3C, 255};
    for (int x : {210, 461, 713}) EXPECT_LT(ShareNear(*after, x - 12, 348, x + 12, 372, gold), 0.2) << x;
  }
}

}  // namespace
}  // namespace tulvi::e2e
