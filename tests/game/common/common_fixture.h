#pragma once
// A headless game for the foundation tests: the common templates registered, and scenes "From" and "To",
// each with a main camera, an event system and a camera canvas (as the screens have) holding a button in
// its middle.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/testing/test_harness.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/scenes/common_templates.h"

namespace tulvi::game::common::testing {

class CommonFixture {
 public:
  CommonFixture() {
    scenes::RegisterCommonTemplates();
    for (const char* name : {"From", "To"}) {
      h.Scenes().Register(name, [this, name](engine::Scene&) { BuildScene(name); });
    }
    loadListener =
        h.Scenes().sceneLoaded.AddListener([this](engine::Scene& s) { loaded.push_back(s.Name()); });
    h.Scenes().LoadScene("From");
    h.RunFrames(1);
  }
  ~CommonFixture() { h.Scenes().sceneLoaded.RemoveListener(loadListener); }

  const std::string& ActiveScene() { return h.Scenes().GetActiveScene().Name(); }

  // The button of the active scene; clicks counts its clicks.
  engine::Button* SceneButton() {
    engine::GameObject* go = engine::GameObject::Find("SceneCanvas/Button");
    return go ? go->GetComponent<engine::Button>() : nullptr;
  }
  void TapMiddle() { h.Tap(640, 360); }

  engine::TestHarness h{{.touchScreen = true}};  // a phone's screen: the taps are fingers
  std::vector<std::string> loaded;
  int clicks = 0;
  // Runs inside the builder of every scene, after its content.
  std::function<void(const std::string&)> onBuild;

 private:
  void BuildScene(const std::string& name) {
    engine::GameObject* camera = engine::GameObject::Create("Main Camera");
    camera->SetTag(engine::Camera::MAIN_CAMERA_TAG);
    camera->GetTransform()->SetPosition({0, 0, -10});
    camera->AddComponent<engine::Camera>();
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    engine::GameObject* canvas = engine::GameObject::Create("SceneCanvas");
    canvas->AddComponent<engine::RectTransform>();
    auto* sceneCanvas = canvas->AddComponent<engine::Canvas>();
    sceneCanvas->renderMode = engine::ERenderMode::ScreenSpaceCamera;
    sceneCanvas->worldCamera = camera->GetComponent<engine::Camera>();
    sceneCanvas->SetSortingLayerName("UI");
    canvas->AddComponent<engine::CanvasScaler>();
    canvas->AddComponent<engine::GraphicRaycaster>();
    engine::GameObject* button = engine::GameObject::Create("Button", canvas->GetTransform());
    button->AddComponent<engine::RectTransform>()->SetSizeDelta({300, 200});
    button->AddComponent<engine::Image>();
    button->AddComponent<engine::Button>()->onClick.AddListener([this] { ++clicks; });
    if (onBuild) onBuild(name);
  }

  uint64_t loadListener = 0;
};

}  // namespace tulvi::game::common::testing
