// The jigsaw scene with the built content on the virtual clock, drawn on SDL's software renderer: one
// whole frame (input, the game, tweens, layout and the 1280 x 720 screen) of the heaviest cut, 36 pieces,
// half of them placed, the side bar full, while a finger drags a piece across the board.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/io/player_prefs.h"
#include "engine/render/screen_renderer.h"
#include "engine/testing/test_harness.h"
#include "game/common/game_data.h"
#include "game/game_setup.h"
#include "game/jigsaw/jigsaw_holder.h"
#include "game/jigsaw/jigsaw_piece.h"
#include "game/jigsaw/jigsaw_puzzle.h"
#include "game/jigsaw/jigsaw_spot.h"

using namespace tulvi;
using engine::ETouchPhase;
using engine::Vector2;
using game::common::GameData;
using game::jigsaw::JigsawPuzzle;

namespace {

constexpr int THIRTY_SIX = 4;  // the stored piece-count index of 36 pieces
constexpr int PLACED = 18;

Vector2 Pixel(engine::Vector3 world) {
  return {640 + world.x * 100, 360 - world.y * 100};
}

struct JigsawScene {
  // A phone: a touch-only screen, the fingers drive the game.
  engine::TestHarness harness{engine::TestHarness::Options{.randomSeed = 7, .touchScreen = true}};
  std::unique_ptr<engine::ScreenRenderer> screen = engine::ScreenRenderer::CreateHeadlessOrNull({1280, 720});
  JigsawPuzzle* board = nullptr;

  JigsawScene() {
    // Every fill of the side bar is logged; the figures should not include a terminal's speed.
    engine::Log::SetConsole(false);
    engine::PlayerPrefs::OpenShared(std::filesystem::path(harness.DataDirectory()) / "prefs.db");
    GameData::GameIndex = 0;
    GameData::JigsawStartIndex = GameData::JigsawSubIndex = 0;
    GameData::SetPuzzleCount(THIRTY_SIX);
    GameData::DoneJigsawTutorial();
    game::RegisterGame(harness.GetEngine());
    harness.GetEngine().AddSystem(screen.get(), {engine::EFramePhase::FrameStart, engine::EFramePhase::Render});
    harness.Scenes().LoadScene(GameData::SceneName(GameData::EScene::JigSawPuzzle));
    harness.RunSeconds(0.5);
    board = engine::GameObject::FindObjectOfType<JigsawPuzzle>();
  }
  ~JigsawScene() {
    harness.GetEngine().RemoveSystem(screen.get());
    engine::PlayerPrefs::CloseShared();
  }

  void Finger(ETouchPhase phase, Vector2 p) { harness.Touch(0, phase, p.x, p.y); }
  game::jigsaw::JigsawHolder* Holder(int i) { return board->sidebarHolders[static_cast<size_t>(i)].Get(); }
  // Drags the piece of holder i onto its spot and lets it land.
  void Place(int i) {
    const int piece = Holder(i)->Piece()->index;
    Finger(ETouchPhase::Began, Pixel(Holder(i)->GetTransform()->Position()));
    const Vector2 spot = Pixel(board->Spot(piece)->GetTransform()->Position());
    Finger(ETouchPhase::Moved, spot);
    Finger(ETouchPhase::Ended, spot);
    harness.RunSeconds(0.5);
  }
};

void BM_JigsawFrameDragging36(benchmark::State& state) {
  JigsawScene scene;
  for (int placed = 0; placed < PLACED; ++placed) scene.Place(placed % 8);
  // The glows and swells of the last lines are over; a piece is taken up and dragged to and fro.
  scene.harness.RunSeconds(1);
  const Vector2 from = Pixel(scene.Holder(0)->GetTransform()->Position());
  scene.Finger(ETouchPhase::Began, from);
  int frame = 0;
  for (auto _ : state) {
    const float t = static_cast<float>(frame++ % 120) / 120.0f;
    const float sweep = t < 0.5f ? t * 2 : 2 - t * 2;
    scene.Finger(ETouchPhase::Moved, {300 + 600 * sweep, 200 + 300 * sweep});
  }
  state.counters["placed"] = scene.board->SuccessCount();
  state.counters["held"] = scene.board->PickPiece() != nullptr;
  const auto& s = scene.screen->LastFrame();
  state.counters["renderers"] = s.renderers;
  state.counters["batches"] = s.batches;
  state.counters["triangles"] = s.triangles;
}
BENCHMARK(BM_JigsawFrameDragging36)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
