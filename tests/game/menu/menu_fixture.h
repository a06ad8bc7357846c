#pragma once
// A headless game for the menu tests: every template and scene of the game registered, the content
// bundle's texts, a fresh preference file, the hand-over state cleared, and helpers that arrive at a
// screen the way the game does (directly, or behind the loading character) and tap its parts through the
// real event system.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/io/image_codec.h"
#include "engine/io/player_prefs.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/screen_renderer.h"
#include "engine/testing/test_harness.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/common/game_data.h"
#include "game/common/screen_effect_manager.h"
#include "game/common/screen_extension.h"
#include "game/common/util.h"
#include "game/localize/localize_resource_manager.h"
#include "game/scenes/book/book_scene.h"
#include "game/scenes/common_templates.h"
#include "game/scenes/ending/ending_scene.h"
#include "game/scenes/jigsaw/game_scene.h"
#include "game/scenes/menu/scenes.h"
#include "game/scenes/popup/templates.h"
#include "game/scenes/sketchbook/sketchbook_scene.h"
#include "game/scenes/wrongpicture/game_scene.h"

namespace tulvi::game::menu::testing {

using common::GameData;

class MenuTest : public ::testing::Test {
 protected:
  MenuTest() : MenuTest("English") {}
  explicit MenuTest(const std::string& language) : h(Options(language)) {
    engine::PlayerPrefs::OpenShared(std::filesystem::path(h.DataDirectory()) / "prefs.db");
    ResetHandOver();
    scenes::RegisterCommonTemplates();
    scenes::RegisterPopupTemplates();
    RegisterGuides();
    scenes::RegisterMenuScenes();
    scenes::RegisterWrongPicGameScene(h.Scenes());
    scenes::RegisterSketchbookScene(h.Scenes());
    scenes::RegisterJigsawPuzzleScene(h.Scenes());
    scenes::RegisterSketchEndingScene(h.Scenes());
    scenes::RegisterBookPageScene(h.Scenes());
    h.Scenes().Register("Start", [](engine::Scene&) {
      engine::GameObject* camera = engine::GameObject::Create("Main Camera");
      camera->SetTag(engine::Camera::MAIN_CAMERA_TAG);
      camera->GetTransform()->SetPosition({0, 0, -10});
      camera->AddComponent<engine::Camera>()->orthographicSize = 3.6f;
      engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    });
    h.Scenes().LoadScene("Start");
    h.RunFrames(1);
    localize::LocalizeResourceManager::Instance()->LoadTextDataFromBundle(
        localize::LocalizeResourceManager::TextTableName(engine::Application::SystemLanguage()));
  }
  ~MenuTest() override {
    if (_screen) {
      h.GetEngine().RemoveSystem(_screen.get());
      _screen.reset();
      engine::Screen::Reset();
    }
    ResetHandOver();
    engine::PlayerPrefs::CloseShared();
  }

  static engine::TestHarness::Options Options(const std::string& language) {
    engine::TestHarness::Options options;
    options.language = language;
    options.touchScreen = true;  // a phone's screen: the taps are fingers
    return options;
  }
  // The hand guides' templates, where the guide layer provides them.
  static void RegisterGuides();

  // Every transient value back to its start.
  static void ResetHandOver() {
    GameData::GameType = GameData::EGameType::SketchBook;
    GameData::GameIndex = 0;
    GameData::SpotGameMode = GameData::ESpotMode::Single;
    GameData::IsStageComplete = false;
    GameData::AiBotIndex = 0;
    GameData::eAiSTep = GameData::EAiStep::Step1;
    GameData::JigsawStartIndex = 0;
    GameData::JigsawSubIndex = 0;
    GameData::JigsawSuccessCount = 0;
    GameData::SketchBookSubIndex = 0;
    GameData::SaveNewImage = false;
  }

  const std::string& ActiveScene() { return h.Scenes().GetActiveScene().Name(); }

  // Opens a scene of the table at once (as a back button does) and runs its first frames.
  void Open(GameData::EScene scene) {
    h.Scenes().LoadScene(GameData::SceneName(scene));
    h.RunFrames(2);
  }
  // Arrives behind the loading character, as when a game hands back.
  void ArriveLoading(GameData::EScene scene) {
    common::Util::Instance()->MoveToScene(scene, common::Util::ELoadingType::SpriteLoading);
    const std::string& name = GameData::SceneName(scene);
    ASSERT_TRUE(h.RunUntil([&] { return ActiveScene() == name; }, 600)) << name;
    h.RunFrames(1);
  }
  bool LoadingShowing() {
    common::ScreenExtension* screen = common::ScreenEffectManager::Instance()->Extension.Get();
    return screen && screen->IsLoadingSpriteActive();
  }

  template <class T>
  T* FindComponent(const std::string& path) {
    engine::GameObject* go = h.Find(path);
    return go ? go->GetComponent<T>() : nullptr;
  }
  template <class T>
  static T* Controller() {
    return engine::GameObject::FindObjectOfType<T>();
  }

  void Tap(const engine::Component* part) {
    engine::UISystem::UpdateCanvases();
    h.Tap(h.PointOf(dynamic_cast<const engine::RectTransform*>(part->GetTransform())));
  }
  // A tap, then the button's release animation, so its completion has fired.
  void TapAndSettle(const engine::Component* part) {
    Tap(part);
    h.RunSeconds(0.4);
  }

  // Draws frames on the software screen from now on.
  void UseScreen() {
    _screen = engine::ScreenRenderer::CreateHeadlessOrNull({1280, 720});
    ASSERT_NE(_screen, nullptr);
    h.GetEngine().AddSystem(_screen.get(), {engine::EFramePhase::FrameStart, engine::EFramePhase::Render});
  }
  // With TULVI_MENU_SHOTS=<folder>, writes the last frame there as <name>.png for a person to look at.
  void Shot(const std::string& name) {
    const char* folder = std::getenv("TULVI_MENU_SHOTS");
    if (!folder || !_screen) return;
    std::filesystem::create_directories(folder);
    _screen->SaveScreenshot((std::filesystem::path(folder) / (name + ".png")).string());
  }

  engine::TestHarness h;
  std::unique_ptr<engine::ScreenRenderer> _screen;
};

}  // namespace tulvi::game::menu::testing
