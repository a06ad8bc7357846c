// The colouring scene with the built content, on the virtual clock and SDL's software renderer: a whole
// frame (engine and screen) while two fingers draw with the spline brush, saving a drawing (capture, PNG,
// atomic write), keeping the drawing in progress (the main thread's copy, and the writer's whole job),
// and the process's peak memory after fifty gestures. BM_ScreenFrame of bench_render is the frame's
// yardstick (the same 4 ms budget).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cmath>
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
#include "game/scenes/sketchbook/sketchbook_scene.h"
#include "game/sketchbook/brush/brush_assets.h"
#include "game/sketchbook/brush/canvas_surface.h"
#include "game/sketchbook/brush/line_config.h"
#include "game/sketchbook/camera/screen_camera_controller.h"
#include "game/sketchbook/canvas/canvas_keeper.h"
#include "game/sketchbook/canvas/sketchbook_controller.h"
#include "game/sketchbook/tools/physics_target_input_controller.h"
#include "game/sketchbook/tools/sticker_layer_controller.h"

using namespace tulvi;
using engine::GameObject;
using engine::Vector2;
using game::common::GameData;
using namespace game::sketchbook;

namespace {

struct SketchScene {
  engine::TestHarness harness{engine::TestHarness::Options{.randomSeed = 7}};
  std::unique_ptr<engine::ScreenRenderer> screen = engine::ScreenRenderer::CreateHeadlessOrNull({1280, 720});
  SketchbookController* controller = nullptr;
  PhysicsTargetInputController* input = nullptr;

  SketchScene() {
    engine::Log::SetConsole(false);
    engine::PlayerPrefs::OpenShared(std::filesystem::path(harness.DataDirectory()) / "prefs.db");
    GameData::GameIndex = 0;
    GameData::SketchBookSubIndex = 0;
    GameData::DoneSketchbookTutorial();
    game::RegisterGame(harness.GetEngine());
    harness.Scenes().LoadScene(game::scenes::SKETCHBOOK_SCENE);
    harness.RunFrames(3);
    harness.RunSeconds(1);
    controller = GameObject::FindObjectOfType<SketchbookController>();
    input = GameObject::FindObjectOfType<PhysicsTargetInputController>();
    if (screen) screen->DrawFrame();  // every texture uploaded once
  }
  ~SketchScene() { engine::PlayerPrefs::CloseShared(); }

  engine::Camera* Camera() const { return GameObject::FindObjectOfType<ScreenCameraController>()->Camera(); }
  // A point of a finger's loop over the page (world units), frame f.
  static Vector2 Loop(int finger, int f) {
    const float t = static_cast<float>(f) * 0.07f + static_cast<float>(finger) * 3.1f;
    return {std::cos(t) * (200 + 60 * finger) - 150 + 300 * finger, std::sin(t * 1.3f) * 160};
  }
  void Frame() {
    harness.RunFrames(1);
    if (screen) screen->DrawFrame();
  }
};

// Two fingers drawing loops with the spline brush, each frame one new point per finger; the frame's
// engine step and the screen's drawing.
void BM_SketchbookFrameTwoFingersSplineBrush(benchmark::State& state) {
  SketchScene scene;
  LineConfig* tool = scene.input->lineConfig.Get();
  tool->brush = BrushAssets::LoadOrNull("BrushTool");
  int f = 0;
  for (int finger = 0; finger < 2; ++finger)
    scene.input->BeginLine(tool, finger, SketchScene::Loop(finger, f), scene.Camera(), true);
  for (auto _ : state) {
    ++f;
    for (int finger = 0; finger < 2; ++finger)
      scene.input->ContinueLine(finger, SketchScene::Loop(finger, f), scene.Camera(), true);
    scene.Frame();
    // A new gesture now and then, as fingers lift and land again.
    if (f % 120 == 0) {
      for (int finger = 0; finger < 2; ++finger) scene.input->EndLine(finger, SketchScene::Loop(finger, f));
      for (int finger = 0; finger < 2; ++finger)
        scene.input->BeginLine(tool, finger, SketchScene::Loop(finger, f), scene.Camera(), true);
    }
  }
  if (scene.screen) state.counters["batches"] = scene.screen->LastFrame().batches;
}
BENCHMARK(BM_SketchbookFrameTwoFingersSplineBrush)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The same scene at rest: the frame's floor.
void BM_SketchbookFrameIdle(benchmark::State& state) {
  SketchScene scene;
  for (auto _ : state) scene.Frame();
}
BENCHMARK(BM_SketchbookFrameIdle)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Saving a drawing with strokes and a sticker: the capture camera's 498 x 272 picture, its RGB PNG, the
// atomic write and the trim to 20 files.
void BM_SketchbookSave(benchmark::State& state) {
  SketchScene scene;
  LineConfig* tool = scene.input->lineConfig.Get();
  for (int f = 0; f < 60; ++f) {
    if (f == 0) scene.input->BeginLine(tool, 0, SketchScene::Loop(0, f), scene.Camera(), true);
    scene.input->ContinueLine(0, SketchScene::Loop(0, f), scene.Camera(), true);
    scene.harness.RunFrames(1);
  }
  scene.input->EndLine(0, SketchScene::Loop(0, 60));
  GameObject::FindObjectOfType<StickerLayerController>()->CreateStamp(
      engine::Texture2DPtr(std::make_shared<engine::Texture2D>(200, 200, engine::Color32{255, 0, 0, 255})),
      {100, 50, 0});
  for (auto _ : state) {
    if (!scene.controller->SaveCanvasByCamera()) state.SkipWithError("the drawing was not saved");
  }
}
BENCHMARK(BM_SketchbookSave)->Unit(benchmark::kMillisecond);

// Keeping the drawing in progress: what the main thread pays (a copy of the paint handed to the writer).
void BM_SketchbookKeepMainThread(benchmark::State& state) {
  SketchScene scene;
  CanvasKeeper* keeper = scene.controller->Keeper();
  const engine::RenderTexture& paint = *scene.controller->Canvas()->GetBackLayer().RenderTexture();
  for (auto _ : state) keeper->Keep("0_Sketch_Habit", paint, {});
  keeper->Flush();
  state.counters["written"] = static_cast<double>(keeper->WriteCount());
}
BENCHMARK(BM_SketchbookKeepMainThread)->Unit(benchmark::kMicrosecond);

// The writer's whole job for one keep (the RGBA PNG of 996 x 544 and the atomic write), off the frame.
void BM_SketchbookKeepWrite(benchmark::State& state) {
  SketchScene scene;
  CanvasKeeper* keeper = scene.controller->Keeper();
  const engine::RenderTexture& paint = *scene.controller->Canvas()->GetBackLayer().RenderTexture();
  for (auto _ : state) {
    keeper->Keep("0_Sketch_Habit", paint, {});
    keeper->Flush();
  }
}
BENCHMARK(BM_SketchbookKeepWrite)->Unit(benchmark::kMillisecond);

// Fifty gestures of every tool (strokes, fills, stamps and taps), then the process's peak resident set.
void BM_SketchbookPeakMemoryAfter50Gestures(benchmark::State& state) {
  for (auto _ : state) {
    SketchScene scene;
    LineConfig* tool = scene.input->lineConfig.Get();
    const char* brushes[] = {"CrayonTool",     "BrushTool", "PatternTwinkle", "FillTool",
                             "PatternTexture", "StampTool", "EraserTool"};
    for (int g = 0; g < 50; ++g) {
      tool->brush = BrushAssets::LoadOrNull(brushes[g % 7]);
      scene.input->BeginLine(tool, 0, SketchScene::Loop(0, g * 10), scene.Camera(), true);
      for (int f = 1; f <= 20; ++f) {
        scene.input->ContinueLine(0, SketchScene::Loop(0, g * 10 + f), scene.Camera(), true);
        scene.Frame();
      }
      scene.input->EndLine(0, SketchScene::Loop(0, g * 10 + 20));
      scene.Frame();
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
  }
}
BENCHMARK(BM_SketchbookPeakMemoryAfter50Gestures)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
