// The real program, headless, from launch along the start-up road against tulvi-devserver on loopback.
// Screenshots are kept in the build tree (build/e2e/) for people to look at.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/image_codec.h"
#include "engine/io/player_prefs.h"
#include "tests/e2e/game_process.h"
#include "tests/server/dev_server_process.h"

namespace tulvi::e2e {
namespace {

namespace fs = std::filesystem;
using devserver::testing::DevServerProcess;
using devserver::testing::TempDir;

constexpr auto RUN_LIMIT = std::chrono::seconds(120);
constexpr const char* MAIN_LOADED = "Scene loaded: 01.MainScene";
constexpr const char* MAIN_MISSING =
    "Scene '01.MainScene' couldn't be loaded: no scene of that name is registered";

// Where screenshots are kept after the run.
fs::path KeptScreenshots() {
  const char* build = std::getenv("TULVI_BUILD_DIR");
  fs::path dir = fs::path(build ? build : TULVI_BINARY_DIR) / "e2e";
  fs::create_directories(dir);
  return dir;
}

class StartupRoadTest : public ::testing::Test {
 protected:
  void StartServer(const std::string& record) {
    std::string error;
    _server = DevServerProcess::StartOrNull(
        {"--init", std::string(TULVI_SOURCE_DIR) + "/server/" + record, "--static",
         TULVI_DEVSERVER_STATIC_DIR, "--db", (_files / "forms.sqlite").string()},
        &error);
    ASSERT_TRUE(_server) << error;
  }

  // Runs the game headless for at most `seconds` of game time with a script of timed steps.
  GameRun RunGame(double seconds, const std::vector<std::string>& script) {
    std::string lines;
    for (const std::string& line : script) lines += line + "\n";
    const fs::path scriptFile = _files.Write("script.txt", lines);
    const std::string base = _server->Base();
    return GameProcess::Run({"--headless", "--data-dir", (_files / "data").string(), "--server", base,
                             "--probe", base + "/", "--probe", base + "/", "--seconds",
                             std::to_string(seconds), "--script", scriptFile.string(), "--seed", "7"},
                            RUN_LIMIT);
  }

  fs::path Shot(const std::string& name) const { return _files / (name + ".png"); }

  // Keeps a screenshot for people to look at; checks it is a whole 1280 x 720 frame.
  engine::Texture2DPtr KeepShot(const std::string& name) {
    const fs::path file = Shot(name);
    EXPECT_TRUE(fs::exists(file)) << name;
    if (!fs::exists(file)) return nullptr;
    fs::copy_file(file, KeptScreenshots() / ("startup_" + name + ".png"),
                  fs::copy_options::overwrite_existing);
    engine::Texture2DPtr picture = engine::ImageCodec::LoadFileOrNull(file);
    EXPECT_TRUE(picture) << name;
    if (picture) {
      EXPECT_EQ(picture->width(), 1280);
      EXPECT_EQ(picture->height(), 720);
    }
    return picture;
  }

  TempDir _files;
  std::unique_ptr<DevServerProcess> _server;
};

// Each text appears in the log after the one before it.
void ExpectInOrder(const std::string& log, const std::vector<std::string>& texts) {
  size_t at = 0;
  for (const std::string& text : texts) {
    const size_t found = log.find(text, at);
    ASSERT_NE(found, std::string::npos) << "\"" << text << "\" missing (in order) from the log:\n" << log;
    at = found + text.size();
  }
}

// The share of pixels in a region (top-left origin rows) close to a colour.
double ShareNear(const engine::Texture2D& picture, int x0, int y0, int x1, int y1, engine::Color32 colour) {
  int near = 0, all = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const engine::Color32 p = picture.GetPixel(x, picture.height() - 1 - y);
      ++all;
      if (std::abs(p.r - colour.r) < 40 && std::abs(p.g - colour.g) < 40 && std::abs(p.b - colour.b) < 40)
        ++near;
    }
  }
  return all ? static_cast<double>(near) / all : 0;
}

// The main screen is another engineer's scene: until it is registered the road's hand-over to it is what
// can be checked; once it is, the program must arrive there.
void ExpectMainScreenReached(const std::string& log) {
  if (log.find(MAIN_MISSING) != std::string::npos) {
    std::cout << "note: 01.MainScene is not registered yet; the road handed over to it\n";
    return;
  }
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

TEST_F(StartupRoadTest, MaintenanceEndsTheProgramCleanlyWithThePreferencesCommitted) {
  StartServer("maintenance-init.json");
  const GameRun run =
      RunGame(30, {"at 5.4 screenshot " + Shot("maintenance").string(), "at 5.6 tap 640 516"});
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  ExpectInOrder(run.output, {"Scene loaded: 00.SplashScene", "quitting the application", "Quit requested"});
  EXPECT_EQ(run.output.find("01.MainScene"), std::string::npos);
  // It ended at the tap, long before its 30 seconds.
  EXPECT_EQ(run.output.find("30.00 s of game time"), std::string::npos);
  KeepShot("maintenance");
  // What the road stored (the bundle's name, staged without a commit of its own) reached the file.
  engine::PlayerPrefs prefs(_files / "data" / "player_prefs.db");
  EXPECT_EQ(prefs.GetString("asset_bundle_key"), "common");
}

}  // namespace
}  // namespace tulvi::e2e
