#pragma once
// A headless scene for popup tests: a main camera, an event system, the game's popup templates and a
// fresh preference file; helpers that tap popup parts through the real event system (points from the
// popup layer's camera canvas) and run the clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/templates.h"
#include "engine/input/input_system.h"
#include "engine/io/player_prefs.h"
#include "engine/render/camera.h"
#include "engine/testing/test_harness.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/localize/localize_resource_manager.h"
#include "game/popup/popup_manager.h"
#include "game/scenes/popup/templates.h"

namespace tulvi::game::popup::testing {

// Builds a scene with a main camera and an event system, as every screen of the game has.
inline void BuildScreen(engine::Scene&) {
  engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
  cameraObject->SetTag(engine::Camera::MAIN_CAMERA_TAG);
  cameraObject->GetTransform()->SetPosition({0, 0, -10});
  cameraObject->AddComponent<engine::Camera>()->orthographicSize = 3.6f;
  engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
}

class PopupTest : public ::testing::Test {
 protected:
  PopupTest() : PopupTest("English") {}
  // language: the device's system language ("Korean", "English", ...).
  explicit PopupTest(const std::string& language) : h(HarnessOptions(language)) {
    engine::PlayerPrefs::OpenShared(std::filesystem::path(h.DataDirectory()) / "prefs.db");
    scenes::RegisterPopupTemplates();
    h.Scenes().Register("Screen", BuildScreen);
    h.Scenes().Register("Other", BuildScreen);
    h.Scenes().LoadScene("Screen");
    h.RunFrames(1);
    UseTexts(engine::Application::SystemLanguage());
  }
  ~PopupTest() override { engine::PlayerPrefs::CloseShared(); }

  // The content bundle's texts of a language, as the start-up road reads them.
  void UseTexts(engine::ESystemLanguage language) {
    using localize::LocalizeResourceManager;
    if (LocalizeResourceManager* old = LocalizeResourceManager::InstanceIfExists()) {
      engine::Object::Destroy(old->GetGameObject());
      h.RunFrames(1);
    }
    LocalizeResourceManager::Instance()->LoadTextDataFromBundle(
        LocalizeResourceManager::TextTableName(language));
  }
  static std::string TextOf(std::string_view key) {
    return localize::LocalizeResourceManager::Instance()->GetStringByKey(key);
  }

  PopupManager& Manager() { return *PopupManager::Instance(); }

  // The reference-view point (top-left origin) at the centre of a part of a popup.
  engine::Vector2 PointOf(const engine::Component* part) {
    engine::UISystem::UpdateCanvases();
    auto* rect = dynamic_cast<const engine::RectTransform*>(part->GetTransform());
    const engine::Rect r = rect->GetRect();
    const engine::Vector3 world = rect->TransformPoint(engine::Vector3(r.center(), 0));
    auto* canvas = Manager().PopupCanvas()->GetComponent<engine::Canvas>();
    const engine::Vector2 screen = canvas->WorldToScreen(world);
    return h.GetInput().ScreenToReference(screen);
  }
  // A tap on the part, then the button's release animation (0.3 s) so its completion has fired.
  void Tap(const engine::Component* part) {
    const engine::Vector2 p = PointOf(part);
    h.Tap(p.x, p.y);
  }
  void TapAndSettle(const engine::Component* part) {
    Tap(part);
    h.RunSeconds(0.4);
  }

  static engine::TestHarness::Options HarnessOptions(const std::string& language) {
    engine::TestHarness::Options options;
    options.language = language;
    options.touchScreen = true;  // a phone's screen: the taps are fingers
    return options;
  }

  engine::TestHarness h;
};

}  // namespace tulvi::game::popup::testing
