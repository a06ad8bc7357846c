// The real program, headless, from launch along the start-up road against tulvi-devserver on loopback,
// tapped with fingers on a touch-only screen (one run clicks with a desktop's mouse). Screenshots are
// kept in the build tree (build/e2e/) for people to look at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/player_prefs.h"
#include "tests/e2e/e2e_fixture.h"

namespace tulvi::e2e {
namespace {

constexpr const char* MAIN_LOADED = "Scene loaded: 01.MainScene";

class StartupRoadTest : public E2ETest {
 protected:
  engine::Texture2DPtr KeepShot(const std::string& name) { return E2ETest::KeepShot("startup", name); }
};

void ExpectMainScreenReached(const std::string& log) {
  EXPECT_NE(log.find(MAIN_LOADED), std::string::npos) << log;
}

TEST_F(StartupRoadTest, LaunchGoesThroughTheIntroAndTheSplashToTheMainScreen) {
  StartServer("plain-init.json");
  const GameRun run = RunGame(
      7, {"at 1.6 screenshot " + Shot("logo").string(), "at 3.8 screenshot " + Shot("splash").string()});
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  ExpectInOrder(run.output, {"Scene loaded: 00.LogoScene", "DummyNativeManager - ShowIntroVideo()",
                             "desktop intro playing", "Scene loaded: 00.SplashScene", "인터넷 연결 확인",
                             "Load AssetBundle StreamingAssets", "01.MainScene"});
  ExpectMainScreenReached(run.output);
  EXPECT_EQ(run.output.find("Scene loaded: 01.MainScene", run.output.find(MAIN_LOADED) + 1),
            std::string::npos)
      << "the main screen loads once";

  if (engine::Texture2DPtr logo = KeepShot("logo")) {
    // Cream page, the wordmark's sunshine letters.
    EXPECT_GT(ShareNear(*logo, 0, 0, 1280, 120, {0xFF, 0xF6, 0xE5, 255}), 0.9);
    EXPECT_GT(ShareNear(*logo, 440, 420, 840, 540, {0xFF, 0xC9, 0x3C, 255}), 0.05);
  }
  if (engine::Texture2DPtr splash = KeepShot("splash")) {
    // The title's sunshine letters at the top, the green hills at the bottom.
    EXPECT_GT(ShareNear(*splash, 400, 100, 880, 280, {0xFF, 0xC9, 0x3C, 255}), 0.05);
    EXPECT_GT(ShareNear(*splash, 0, 620, 1280, 720, {0x8B, 0xD4, 0x5A, 255}), 0.3);
  }
}

TEST_F(StartupRoadTest, AFreshInstallAgreesOnceAndLaterStartsGoStraightOn) {
  StartServer("sample-init.json");
  // The notice shows at the splash's two-second mark; its OK button sits at the panel's bottom.
  const GameRun first = RunGame(8, {"at 5.4 screenshot " + Shot("consent").string(), "at 5.6 tap 640 460"});
  ASSERT_FALSE(first.timedOut);
  EXPECT_EQ(first.exitCode, 0) << first.output;
  // The agreement is recorded as the move to the main screen is asked for, before the scene opens.
  ExpectInOrder(first.output, {"Scene loaded: 00.SplashScene", "game_entry_privacy_agree", "01.MainScene"});
  ExpectMainScreenReached(first.output);
  KeepShot("consent");

  // The consent was committed when the program ended: the next start asks nothing.
  const GameRun second = RunGame(6, {});
  EXPECT_EQ(second.exitCode, 0) << second.output;
  EXPECT_EQ(second.output.find("game_entry_privacy_agree"), std::string::npos);
  ExpectInOrder(second.output, {"Scene loaded: 00.SplashScene", "01.MainScene"});
}

// The one run with a desktop's mouse: the popup's button answers a click as it answers a finger.
TEST_F(StartupRoadTest, MaintenanceEndsTheProgramCleanlyWithThePreferencesCommitted) {
  StartServer("maintenance-init.json");
  const GameRun run = RunGame(30, {"at 5.4 screenshot " + Shot("maintenance").string(), "at 5.6 tap 640 516"},
                              EScreen::Desktop);
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  ExpectInOrder(run.output, {"Scene loaded: 00.SplashScene", "quitting the application", "Quit requested"});
  EXPECT_EQ(run.output.find("01.MainScene"), std::string::npos);
  // It ended at the tap, long before its 30 seconds.
  EXPECT_EQ(run.output.find("30.00 s of game time"), std::string::npos);
  KeepShot("maintenance");
  // What the road stored (the bundle's name, staged without a commit of its own) reached the file.
  engine::PlayerPrefs prefs(PrefsFile());
  EXPECT_EQ(prefs.GetString("asset_bundle_key"), "common");
}

}  // namespace
}  // namespace tulvi::e2e
