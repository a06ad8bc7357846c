#pragma once
// The real colouring scene "05.SketchbookScene" on the virtual clock with the built content (pages,
// palette, brushes, art), driven by fingers as on a phone: touches go through the input system and the
// scene's event system like a device's. Page points are canvas pixels from the bottom-left corner.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input_system.h"
#include "engine/io/player_prefs.h"
#include "engine/render/camera.h"
#include "engine/testing/test_harness.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "game/common/game_data.h"
#include "game/game_setup.h"
#include "game/localize/localize_resource_manager.h"
#include "game/native/dummy_native_manager.h"
#include "game/native/native_manager.h"
#include "game/scenes/sketchbook/scene_parts.h"
#include "game/scenes/sketchbook/sketchbook_scene.h"
#include "game/sketchbook/brush/canvas_surface.h"
#include "game/sketchbook/brush/line_config.h"
#include "game/sketchbook/brush/undo/undo_manager.h"
#include "game/sketchbook/camera/screen_camera_controller.h"
#include "game/sketchbook/canvas/sketchbook_controller.h"
#include "game/sketchbook/tools/canvas_buttons.h"
#include "game/sketchbook/tools/physics_target_input_controller.h"
#include "game/sketchbook/tools/picker_manager.h"
#include "game/sketchbook/tools/sticker_layer_controller.h"

namespace tulvi::game::sketchbook::testing {

using common::GameData;
using engine::Vector2;
using engine::Vector3;

struct SceneOptions {
  int category = 0;
  int page = 0;
  bool tutorialDone = true;
  // The data folder (kept drawings, saved drawings, preferences); empty: the harness's own.
  std::string dataDirectory;
};

class SketchbookSceneTest : public ::testing::Test {
 protected:
  void TearDown() override {
    harness.reset();
    engine::PlayerPrefs::CloseShared();
    native::NativeManager::SetFactory(nullptr);
    GameData::GameIndex = 0;
    GameData::SketchBookSubIndex = 0;
    GameData::SaveNewImage = false;
    GameData::ScreenZoomInOut = false;
  }

  void Open(const SceneOptions& options = {}) {
    harness.reset();
    harness = std::make_unique<engine::TestHarness>(
        engine::TestHarness::Options{.dataDirectory = options.dataDirectory});
    engine::PlayerPrefs::OpenShared(std::filesystem::path(h().DataDirectory()) / "prefs.db");
    native::NativeManager::SetFactory([](engine::GameObject& o) -> native::NativeEvent* {
      return o.AddComponent<native::DummyNativeManager>();
    });
    GameData::GameType = GameData::EGameType::SketchBook;
    GameData::GameIndex = options.category;
    GameData::SketchBookSubIndex = options.page;
    GameData::SaveNewImage = false;
    GameData::ScreenZoomInOut = false;
    if (options.tutorialDone) GameData::DoneSketchbookTutorial();
    RegisterGame(h().GetEngine());
    localize::LocalizeResourceManager::Instance()->LoadTextDataFromBundle(
        localize::LocalizeResourceManager::TextTableName(engine::Application::SystemLanguage()));
    h().Scenes().LoadScene(scenes::SKETCHBOOK_SCENE);
    // The page activates a frame after the start; the pickers open half a second later.
    h().RunUntil([this] { return Controller() && Controller()->PageConfig(); }, 30);
    h().RunSeconds(1.0);
  }

  engine::TestHarness& h() { return *harness; }
  SketchbookController* Controller() const {
    return engine::GameObject::FindObjectOfType<SketchbookController>();
  }
  CanvasSurface* Surface() const { return engine::GameObject::FindObjectOfType<CanvasSurface>(); }
  PhysicsTargetInputController* Input() const {
    return engine::GameObject::FindObjectOfType<PhysicsTargetInputController>();
  }
  LineConfig* Tool() const { return Input() ? Input()->lineConfig.Get() : nullptr; }
  PickerManager* Pickers() const { return engine::GameObject::FindObjectOfType<PickerManager>(); }
  StickerLayerController* Stickers() const {
    return engine::GameObject::FindObjectOfType<StickerLayerController>();
  }
  ScreenCameraController* ScreenCamera() const {
    return engine::GameObject::FindObjectOfType<ScreenCameraController>();
  }
  engine::Camera* Camera() const { return ScreenCamera() ? ScreenCamera()->Camera() : nullptr; }
  float CameraSize() const { return Camera()->orthographicSize; }
  BrushScale* ZoomButton() const { return engine::GameObject::FindObjectOfType<BrushScale>(); }

  // Canvas pixel (x, y from the bottom-left) <-> the world position of its centre.
  static Vector2 World(float x, float y) {
    return {x + 0.5f - CanvasSurface::WIDTH / 2, y + 0.5f - CanvasSurface::HEIGHT / 2};
  }
  engine::Color32 Pixel(int x, int y) const {
    return Surface()->GetBackLayer().RenderTexture()->GetPixel(x, y);
  }
  static bool IsWhite(engine::Color32 c) { return c.r == 255 && c.g == 255 && c.b == 255; }

  // The reference-view point (top-left origin) where the screen camera shows a world point.
  Vector2 Ref(Vector2 world) const {
    const Vector3 screen = Camera()->WorldToScreenPoint({world.x, world.y, 0});
    return engine::InputSystem::Current()->ScreenToReference({screen.x, screen.y});
  }
  Vector2 RefOfPixel(float x, float y) const { return Ref(World(x, y)); }

  // One finger on the screen, in reference pixels; one frame each.
  void Down(int finger, Vector2 at) { h().Touch(finger, engine::ETouchPhase::Began, at.x, at.y); }
  void Move(int finger, Vector2 at) { h().Touch(finger, engine::ETouchPhase::Moved, at.x, at.y); }
  void Up(int finger, Vector2 at) { h().Touch(finger, engine::ETouchPhase::Ended, at.x, at.y); }
  // Several fingers changing in one frame.
  struct FingerStep {
    int finger;
    engine::ETouchPhase phase;
    Vector2 at;
  };
  void Fingers(const std::vector<FingerStep>& steps) {
    engine::InputSystem& input = h().GetInput();
    for (const FingerStep& s : steps) input.PushTouch(s.finger, s.phase, input.ReferenceToScreen(s.at));
    h().RunFrames(1);
  }
  static constexpr engine::ETouchPhase BEGAN = engine::ETouchPhase::Began, MOVED = engine::ETouchPhase::Moved,
                                       ENDED = engine::ETouchPhase::Ended;
  // A finger stroke across canvas pixels: down, `steps` moves, up.
  void Stroke(Vector2 fromPixel, Vector2 toPixel, int steps = 10, int finger = 0) {
    Down(finger, RefOfPixel(fromPixel.x, fromPixel.y));
    for (int i = 1; i <= steps; ++i) {
      const Vector2 p = fromPixel + (toPixel - fromPixel) * (static_cast<float>(i) / steps);
      Move(finger, RefOfPixel(p.x, p.y));
    }
    Up(finger, RefOfPixel(toPixel.x, toPixel.y));
  }
  void TapPixel(float x, float y, int finger = 0) {
    const Vector2 at = RefOfPixel(x, y);
    Down(finger, at);
    Up(finger, at);
  }
  // A UI element by its path, tapped with a finger.
  void TapUi(const std::string& path) {
    engine::GameObject* go = h().Find(path);
    ASSERT_NE(go, nullptr) << path;
    const Vector2 at = h().PointOf(go->GetComponent<engine::RectTransform>());
    Down(7, at);
    Up(7, at);
  }
  void SelectTool(int position) {
    TapUi("Canvas/Tool" + std::to_string(position));
    h().RunSeconds(0.5);
  }
  // A swatch of the open picker ("ColorPicker", "PatternPicker", "StampPicker").
  void TapSwatch(const std::string& picker, int index) {
    TapUi("Canvas/PickerRoot/" + picker + "/Content/icon" + std::to_string(index));
    h().RunFrames(2);
  }

  // Number of steps Undo can take back.
  int UndoSteps() {
    SketchbookController* c = Controller();
    int n = 0;
    while (c->HasUndo() && n < 50) {
      c->Undo();
      ++n;
    }
    for (int i = 0; i < n; ++i) c->Redo();
    return n;
  }

  std::unique_ptr<engine::TestHarness> harness;
};

}  // namespace tulvi::game::sketchbook::testing
