// The spot-the-difference scene with the built content, on the virtual clock: one whole frame of the engine
// during play (hint markers flying and glowing, filled stars shining, balloons rising, miss marks fading),
// and setting a stage up (the old picture pair destroyed, the next one built from its template with its
// hit areas and targets).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/io/player_prefs.h"
#include "engine/testing/test_harness.h"
#include "engine/ui/rect_transform.h"
#include "game/common/game_data.h"
#include "game/game_setup.h"
#include "game/scenes/wrongpicture/game_scene.h"
#include "game/wrongpicture/balloon_controller.h"
#include "game/wrongpicture/wrong_picture_game_controller.h"

using namespace tulvi;
using engine::GameObject;
using engine::Vector2;
using game::common::GameData;
using game::wrongpicture::WrongPictureGameController;

namespace {

struct SpotScene {
  engine::TestHarness harness{engine::TestHarness::Options{.randomSeed = 7}};
  WrongPictureGameController* game = nullptr;

  SpotScene() {
    // Each stage logs its picture and differences; the figures should not include a terminal's speed.
    engine::Log::SetConsole(false);
    engine::PlayerPrefs::OpenShared(std::filesystem::path(harness.DataDirectory()) / "prefs.db");
    GameData::SpotGameMode = GameData::ESpotMode::Single;
    GameData::GameIndex = 0;
    GameData::DoneWrongPicGameTutorial();
    game::RegisterGame(harness.GetEngine());
    harness.Scenes().Register("02.CategoryScene", [](engine::Scene&) {});
    harness.Scenes().LoadScene(game::scenes::WRONG_PIC_GAME_SCENE);
    harness.RunFrames(8);
    game = GameObject::Find("WrongPictureGameController")->GetComponent<WrongPictureGameController>();
  }
  ~SpotScene() { engine::PlayerPrefs::CloseShared(); }

  void TapWorld(Vector2 world) { harness.Tap({640 + world.x * 100, 360 - world.y * 100}); }
  void TapUi(const char* path) {
    harness.Tap(harness.PointOf(harness.Find(path)->GetComponent<engine::RectTransform>()));
  }
};

// A stage in full swing: one difference found (its star shining), two hint markers glowing on another,
// balloons streaming up as they do after the last stage, and a miss now and then.
void BM_WrongPicFrameDuringPlay(benchmark::State& state) {
  SpotScene scene;
  scene.TapWorld(scene.game->Targets()[0].Position);
  scene.harness.RunSeconds(1.5);
  scene.TapUi("HeaderCanvas/SingleHeader/HintButton");
  scene.harness.RunSeconds(1.2);
  scene.harness.Find("Overlays/BalloonController")
      ->GetComponent<game::wrongpicture::BalloonController>()
      ->ShowBalloon();
  // Long enough for the balloons to reach their steady number (one every 0.3 s, each 4 to 8 s).
  scene.harness.RunSeconds(9);
  int frame = 0;
  for (auto _ : state) {
    // A miss now and then keeps marks fading too.
    if (++frame % 120 == 0) {
      state.PauseTiming();
      scene.TapWorld({3.2f, -3.0f});
      state.ResumeTiming();
    }
    scene.harness.RunFrames(1);
  }
  state.counters["balloons"] = static_cast<double>(
      scene.harness.Find("Overlays/BalloonController/Balloons")->GetTransform()->ChildCount());
}
BENCHMARK(BM_WrongPicFrameDuringPlay)->Unit(benchmark::kMicrosecond);

// The same stage set up again and again: differences drawn, both pictures built with their hit areas.
void BM_WrongPicStageSetUp(benchmark::State& state) {
  SpotScene scene;
  for (auto _ : state) {
    scene.game->Restart();
    state.PauseTiming();
    // The previous pair goes at the end of the frame.
    scene.harness.RunFrames(1);
    state.ResumeTiming();
  }
  state.counters["targets"] = static_cast<double>(scene.game->Targets().size());
}
BENCHMARK(BM_WrongPicStageSetUp)->Unit(benchmark::kMillisecond);

// The scene opened from another one until its first stage is up: the scene built, the category's stage data
// and pictures read from the content bundle, the start sequence's frames, the first stage set up.
void BM_WrongPicSceneOpen(benchmark::State& state) {
  SpotScene scene;
  scene.harness.Scenes().Register("Empty", [](engine::Scene&) {});
  for (auto _ : state) {
    state.PauseTiming();
    scene.harness.Scenes().LoadScene("Empty");
    scene.harness.RunFrames(1);
    state.ResumeTiming();
    scene.harness.Scenes().LoadScene(game::scenes::WRONG_PIC_GAME_SCENE);
    scene.harness.RunFrames(5);
  }
  scene.game = GameObject::Find("WrongPictureGameController")->GetComponent<WrongPictureGameController>();
  state.counters["targets"] = static_cast<double>(scene.game->Targets().size());
}
BENCHMARK(BM_WrongPicSceneOpen)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
