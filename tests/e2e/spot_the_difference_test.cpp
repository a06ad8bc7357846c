// The real program, headless, from the main screen into spot the difference: a scripted child plays the
// habit category from its first stage to the medal, and races the opponent in versus play, one stage won
// and one lost, with fingers on a phone's touch-only screen; on a desktop's screen fingers find what
// clicks find. The child taps where the differences of each picture are, read from the content bundle's
// stage data. The picture order of a visit is drawn when the game opens, so each play is run twice: a
// first short run up to the first stage tells the order (the program is deterministic for one seed and
// one script), the second plays it through. Screenshots are kept in the build tree (build/e2e/).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/core/math.h"
#include "engine/io/asset_bundle.h"
#include "engine/io/image_codec.h"
#include "engine/io/player_prefs.h"
#include "engine/io/record.h"
#include "tests/e2e/game_process.h"
#include "tests/e2e/timed_script.h"
#include "tests/support/dev_server_process.h"

namespace tulvi::e2e {
namespace {

namespace fs = std::filesystem;
using devserver::testing::TempDir;
using engine::Vector2;

// Generous: sanitizer builds run the program several times slower.
constexpr auto RUN_LIMIT = std::chrono::seconds(600);
// A coarse step keeps the run short (every frame is drawn); taps and waits need no finer one.
constexpr int FPS = 20;

// The content's picture templates and stage data, as far as the child needs them: where each layer sits.
struct PictureLayer {
  std::string name;
  Vector2 position{0, 0};
  TULVI_FIELDS(name, position)
};
struct PictureFile : engine::DataAsset {
  std::vector<PictureLayer> layers;
  TULVI_FIELDS(layers)
};
struct StageEntry {
  int gameIndex = 0;
  std::vector<std::string> stagePsbFiles;
  TULVI_FIELDS(gameIndex, stagePsbFiles)
};
struct StageFile : engine::DataAsset {
  std::vector<StageEntry> gameData;
  TULVI_FIELDS(gameData)
};

// Reference-view pixels (1280 x 720, top-left origin) of the screens on the way and the game's buttons.
constexpr Vector2 MAIN_SPOT_BUTTON{250, 415};
constexpr Vector2 MODE_SINGLE{410, 375};
constexpr Vector2 MODE_VERSUS{870, 375};
constexpr Vector2 CATEGORY_HABIT{230, 395};
constexpr Vector2 HINT_BUTTON{1196, 62};
constexpr Vector2 NEXT_BUTTON{640, 555};
constexpr Vector2 VS_END_BUTTON{640, 625};
// Centre of the right (wrong) picture in world units; 100 pixels a unit, origin at the view's centre.
constexpr Vector2 RIGHT_PICTURE{3.2f, -0.45f};

Vector2 PixelOf(Vector2 pictureLocal) {
  const Vector2 world = RIGHT_PICTURE + pictureLocal;
  return {640 + world.x * 100, 360 - world.y * 100};
}

fs::path KeptScreenshots() {
  const char* build = std::getenv("TULVI_BUILD_DIR");
  fs::path dir = fs::path(build ? build : TULVI_BINARY_DIR) / "e2e";
  fs::create_directories(dir);
  return dir;
}

class SpotTheDifferenceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _bundle = engine::AssetBundle::LoadFromFile(fs::path(TULVI_BINARY_DIR) / "StreamingAssets" / "common");
    ASSERT_TRUE(_bundle) << "the content bundle is built with the program";
  }

  // One tap point per difference number of a template: the wrong layer where there is one (a replaced or
  // added object), else the target layer (a vanished object).
  std::map<int, Vector2> DifferencePoints(const std::string& picture) {
    std::shared_ptr<PictureFile> file = _bundle->LoadAsset<PictureFile>(picture);
    EXPECT_TRUE(file) << picture;
    std::map<int, Vector2> points;
    if (!file) return points;
    for (const PictureLayer& layer : file->layers) {
      for (const std::string kind : {"target_", "wrong_"}) {
        if (layer.name.rfind(kind, 0) != 0) continue;
        const int n = std::atoi(layer.name.c_str() + kind.size());
        if (kind == "wrong_" || !points.count(n)) points[n] = PixelOf(layer.position);
      }
    }
    return points;
  }

  // A data folder whose preferences say that the screens' first-visit tutorials have been seen.
  fs::path DataDir(const std::string& name) {
    const fs::path dir = _files / name;
    fs::create_directories(dir);
    engine::PlayerPrefs prefs(dir / "player_prefs.db");
    for (const char* key :
         {"main_character_tutorial", "wrong_pick_mode_tutorial_intro", "wrong_pick_game_tutorial_intro"})
      prefs.SetInt(key, 1);
    EXPECT_TRUE(prefs.Save());
    return dir;
  }

  // A run on a phone's touch-only screen, or on a desktop's screen that has a mouse.
  GameRun Run(const fs::path& data, const Script& script, double seconds, const std::string& name,
              bool touchScreen = true) {
    const fs::path file = _files.Write(name + ".txt", script.Text());
    std::vector<std::string> args = {
        "--headless",   "--data-dir",        data.string(), "--scene",
        "01.MainScene", "--assume-online",   "--seed",      "7",
        "--fps",        std::to_string(FPS), "--seconds",   fmt::format("{:.2f}", seconds),
        "--script",     file.string()};
    if (touchScreen) args.push_back("--touch-screen");
    return GameProcess::Run(args, RUN_LIMIT);
  }

  // What a first short run up to the single play's first stage tells: the pictures in play order and the
  // numbers of the first stage's differences.
  struct FirstStage {
    std::vector<std::string> order;
    std::vector<int> differences;
  };
  FirstStage Probe(const Script& way, double seconds, bool touchScreen) {
    const GameRun probe = Run(DataDir("probe"), way, seconds, "probe", touchScreen);
    EXPECT_EQ(probe.exitCode, 0) << probe.output;
    FirstStage stage{WordsAfter(probe.output, "pictures in play order:"), {}};
    EXPECT_EQ(stage.order.size(), 20u) << probe.output;
    if (stage.order.empty()) return stage;
    for (const std::string& n : WordsAfter(probe.output, "stage 1: " + stage.order[0] + ", differences"))
      stage.differences.push_back(std::atoi(n.c_str()));
    EXPECT_EQ(stage.differences.size(), 3u) << probe.output;
    return stage;
  }

  fs::path Shot(const std::string& name) const { return _files / (name + ".png"); }
  // Keeps a screenshot for people to look at; checks it is a whole frame.
  void KeepShot(const std::string& name) {
    const fs::path file = Shot(name);
    ASSERT_TRUE(fs::exists(file)) << name;
    fs::copy_file(file, KeptScreenshots() / ("spot_" + name + ".png"), fs::copy_options::overwrite_existing);
    engine::Texture2DPtr picture = engine::ImageCodec::LoadFileOrNull(file);
    ASSERT_TRUE(picture) << name;
    EXPECT_EQ(picture->width(), 1280);
    EXPECT_EQ(picture->height(), 720);
  }

  TempDir _files;
  engine::AssetBundlePtr _bundle;
};

TEST_F(SpotTheDifferenceTest, AChildPlaysAWholeCategoryToItsMedal) {
  // The way in: the main screen's spot-the-difference button, single play, the habit category.
  Script way;
  way.Tap(1.6, MAIN_SPOT_BUTTON);
  way.Tap(4.1, MODE_SINGLE);
  way.Tap(7.2, CATEGORY_HABIT);
  constexpr double PLAY = 10.0;  // the first stage is up (the game opens at about 8.5 s)

  const FirstStage probe = Probe(way, PLAY, true);
  const std::vector<std::string>& order = probe.order;
  const std::vector<int>& first = probe.differences;
  ASSERT_EQ(order.size(), 20u);
  ASSERT_EQ(first.size(), 3u);

  Script play = way;
  double t = PLAY;
  play.Shot(t, Shot("stage"));
  // Stage 1, whose differences the first run told: one found, then a hint for the next.
  t += 0.2;
  play.Tap(t, DifferencePoints(order[0])[first[0]]);
  play.Shot(t + 0.5, Shot("found"));
  play.Tap(t + 1.6, HINT_BUTTON);
  play.Shot(t + 3.0, Shot("hint"));
  t += 3.3;
  for (size_t i = 1; i < first.size(); ++i, t += 0.4) play.Tap(t, DifferencePoints(order[0])[first[i]]);
  // The stars land, the stage ends 0.8 s later and the popup's button slides in.
  t += 3.0;
  play.Shot(t, Shot("next"));
  play.Tap(t + 0.2, NEXT_BUTTON);
  t += 1.2;
  // Stages 2 to 20: the child taps every difference of the picture (those not in play are misses).
  std::map<int, double> lastStageTaps;
  for (size_t stage = 1; stage < order.size(); ++stage) {
    const std::map<int, Vector2> points = DifferencePoints(order[stage]);
    ASSERT_FALSE(points.empty()) << order[stage];
    for (const auto& [n, p] : points) {
      play.Tap(t, p);
      if (stage + 1 == order.size()) lastStageTaps[n] = t;
      t += 0.35;
    }
    t += 3.0;
    if (stage + 1 == order.size()) break;
    play.Tap(t, NEXT_BUTTON);
    t += 1.2;
  }
  // The medal popup comes with the balloons, which soon fill the screen: shots every 0.3 s from the
  // earliest moment the stage could have ended, the one just after it really did is kept.
  std::vector<double> medalShots;
  for (double at = lastStageTaps.begin()->second + 2.0; at < t + 0.5; at += 0.3) {
    play.Shot(at, Shot(fmt::format("medal_{}", medalShots.size())));
    medalShots.push_back(at);
  }
  // 5 s after the medal the game closes; the category screen flies the medal onto its icon.
  const double categoryShot = t + 14.0;
  play.Shot(categoryShot, Shot("category_medal"));

  const fs::path data = DataDir("play");
  const GameRun run = Run(data, play, categoryShot + 1.5, "play");
  ASSERT_FALSE(run.timedOut);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // Every stage was set up, in the order the first run told, and the last one led back to the categories.
  size_t at = 0;
  for (size_t stage = 0; stage < order.size(); ++stage) {
    const std::string line = fmt::format("spot the difference stage {}: {},", stage + 1, order[stage]);
    at = run.output.find(line, at);
    ASSERT_NE(at, std::string::npos) << line << " missing; the log:\n" << run.output;
  }
  EXPECT_EQ(run.output.find("spot the difference stage 21"), std::string::npos);
  EXPECT_NE(run.output.find("Scene loaded: 02.CategoryScene", at), std::string::npos) << run.output;
  engine::PlayerPrefs prefs(data / "player_prefs.db");
  EXPECT_EQ(prefs.GetInt("wrong_pick_medal_index_0"), 1) << "the habit medal is stored";
  EXPECT_EQ(prefs.GetInt("wrong_pic_game_hint_count", 6), 5) << "one hint used";

  // The last stage's last find, from the differences it logged: the medal shows 2 s later (the star's
  // flight and the 0.8 s pause).
  double lastFind = 0;
  for (const std::string& n : WordsAfter(run.output, "stage 20: " + order.back() + ", differences"))
    lastFind = std::max(lastFind, lastStageTaps[std::atoi(n.c_str())]);
  size_t medal = 0;
  while (medal + 1 < medalShots.size() && medalShots[medal] < lastFind + 2.6) ++medal;
  fs::copy_file(Shot(fmt::format("medal_{}", medal)), Shot("medal"), fs::copy_options::overwrite_existing);

  for (const char* name : {"stage", "found", "hint", "next", "medal", "category_medal"}) KeepShot(name);
}

// A desktop whose screen has touches as well as a mouse: the child clicks through the menus, then
// touches the pictures with a finger. The fingers find the differences (the stage ends and the next one
// follows) as the clicks of the other runs do.
TEST_F(SpotTheDifferenceTest, FingersOnADesktopScreenFindWhatClicksFind) {
  Script way;
  way.Tap(1.6, MAIN_SPOT_BUTTON);
  way.Tap(4.1, MODE_SINGLE);
  way.Tap(7.2, CATEGORY_HABIT);
  constexpr double PLAY = 10.0;
  const FirstStage probe = Probe(way, PLAY, false);
  ASSERT_EQ(probe.differences.size(), 3u);

  Script play = way;
  double t = PLAY + 0.2;
  for (int n : probe.differences) {
    play.Touch(t, DifferencePoints(probe.order[0])[n], 1.0 / FPS);
    t += 0.4;
  }
  t += 3.0;
  play.Shot(t, Shot("desktop_fingers_next"));
  play.Touch(t + 0.2, NEXT_BUTTON, 1.0 / FPS);
  const GameRun run = Run(DataDir("play"), play, t + 2.0, "play", false);
  ASSERT_FALSE(run.timedOut);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("spot the difference stage 2: " + probe.order[1]), std::string::npos)
      << run.output;
  KeepShot("desktop_fingers_next");
}

TEST_F(SpotTheDifferenceTest, AVersusStageWonThenOneLost) {
  Script way;
  way.Tap(1.6, MAIN_SPOT_BUTTON);
  way.Tap(4.1, MODE_VERSUS);
  // The introduction, then the count-down: play starts at about 15.3 s.
  constexpr double PLAY = 16.0;

  const GameRun probe = Run(DataDir("probe"), way, 8, "probe");
  ASSERT_EQ(probe.exitCode, 0) << probe.output;
  const std::vector<std::string> order = WordsAfter(probe.output, "pictures in play order:");
  ASSERT_GE(order.size(), 2u) << probe.output;

  Script play = way;
  play.Shot(PLAY - 0.1, Shot("vs_stage"));
  // Won: five finds before the opponent's first claim (3 s after the start).
  double t = PLAY;
  const std::map<int, Vector2> won = DifferencePoints(order[0]);
  ASSERT_EQ(won.size(), 9u) << order[0];
  for (int i = 0; i < 5; ++i, t += 0.3) play.Tap(t, won.at(i));
  // The end popup shows 0.8 s after the last star lands; its button works 5 s later.
  play.Shot(t + 5.5, Shot("vs_won"));
  play.Tap(t + 7.5, VS_END_BUTTON);
  // The next stage: its count-down, then play.
  t += 13.0;
  const std::map<int, Vector2> lost = DifferencePoints(order[1]);
  ASSERT_EQ(lost.size(), 9u) << order[1];
  for (int i = 0; i < 4; ++i, t += 0.3) play.Tap(t, lost.at(i));
  // The opponent needs five claims: 3 s after the child's first find, then 7.5 to 10 s each (the steps
  // drawn for one win).
  // Its end popup is up and its restart button working by then, however the waits fell.
  const double lostShot = t + 3 + 4 * 10 + 10;
  play.Shot(lostShot, Shot("vs_lost"));
  play.Tap(lostShot + 0.2, VS_END_BUTTON);

  const fs::path data = DataDir("play");
  const GameRun run = Run(data, play, lostShot + 2.5, "play");
  ASSERT_FALSE(run.timedOut);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const std::string secondStage = "spot the difference stage 2: " + order[1];
  const size_t second = run.output.find(secondStage);
  ASSERT_NE(second, std::string::npos) << run.output;
  // Restart after the loss: the same stage and picture again, new differences drawn.
  EXPECT_NE(run.output.find(secondStage, second + 1), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("spot the difference stage 3"), std::string::npos) << "the loss keeps stage 2";
  engine::PlayerPrefs prefs(data / "player_prefs.db");
  EXPECT_EQ(prefs.GetInt("wrong_pick_vs_success_count"), 1) << "one win stored";

  for (const char* name : {"vs_stage", "vs_won", "vs_lost"}) KeepShot(name);
}

}  // namespace
}  // namespace tulvi::e2e
