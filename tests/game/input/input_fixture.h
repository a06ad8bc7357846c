#pragma once
// A game scene for touch tests: a main camera showing 12.8 x 7.2 world units on the 1280 x 720 screen
// (100 pixels per unit, world origin at the centre), the input manager, and helpers that place touchable
// objects and give world points as reference-view points (top-left origin) for the harness's injected
// mouse and fingers. As on a desktop with a touch screen, a finger that lands takes the pointer from the
// mouse until the mouse is used again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/physics2d/circle_collider2d.h"
#include "engine/physics2d/polygon_collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/testing/test_harness.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/input/input_manager.h"
#include "game/input/user_input.h"

namespace tulvi::game::input::testing {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// Everything a target went through, in order ("press", "drag", "release:in" / "release:out").
struct Journal {
  std::vector<std::string> events;
  void Attach(UserInput* u) {
    u->onPress.AddListener([this](UserInput*) { events.push_back("press"); });
    u->onDrag.AddListener([this](UserInput*) { events.push_back("drag"); });
    u->onRelease.AddListener(
        [this](UserInput* x) { events.push_back(x->IsEnter() ? "release:in" : "release:out"); });
  }
};

struct TouchStart {
  ETouchType kind;
  Vector3 position;
};

// An overlay canvas with an event system and one image (a panel) at a world rectangle's place.
inline engine::Image* MakeUiPanel(Vector2 worldCenter, Vector2 worldSize) {
  GameObject* es = GameObject::Create("EventSystem");
  es->AddComponent<engine::EventSystem>();
  GameObject* canvasObject = GameObject::Create("Canvas");
  canvasObject->AddComponent<engine::RectTransform>();
  canvasObject->AddComponent<engine::Canvas>();
  canvasObject->AddComponent<engine::CanvasScaler>();
  canvasObject->AddComponent<engine::GraphicRaycaster>();
  engine::UISystem::UpdateCanvases();
  GameObject* panel = GameObject::Create("Panel", canvasObject->GetTransform());
  auto* rt = panel->AddComponent<engine::RectTransform>();
  rt->SetSizeDelta(worldSize * 100.0f);
  rt->SetAnchoredPosition(worldCenter * 100.0f);
  return panel->AddComponent<engine::Image>();
}

class InputFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    h.Scenes().Register("Game", [](engine::Scene&) {});
    h.Scenes().LoadScene("Game");
    h.RunFrames(1);
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag(engine::Camera::MAIN_CAMERA_TAG);
    cam->GetTransform()->SetPosition({0, 0, -10});
    camera = cam->AddComponent<engine::Camera>();
    camera->orthographicSize = 3.6f;
    manager = InputManager::Instance();
    manager->OnTouchStartEvent.AddListener([this](ETouchType kind, Vector3 at) {
      starts.push_back({kind, at});
    });
  }

  // A 1 x 1 box target (or a circle of radius 0.5) at position, drawn at order.
  UserInput* MakeBox(const std::string& name, Vector3 position, int order = 0, bool drag = true) {
    GameObject* go = GameObject::Create(name);
    go->GetTransform()->SetPosition(position);
    go->AddComponent<engine::SpriteRenderer>()->SetSortingOrder(order);
    go->AddComponent<engine::BoxCollider2D>();
    UserInput* u = go->AddComponent<UserInput>();
    u->useClick = true;
    u->useDrag = drag;
    return u;
  }

  // Reference-view pixel (top-left origin) of a world point.
  static Vector2 At(Vector2 world) { return {640.0f + world.x * 100.0f, 360.0f - world.y * 100.0f}; }

  void MousePress(Vector2 world) {
    const Vector2 p = At(world);
    h.Press(p.x, p.y);
  }
  void MouseMove(Vector2 world) {
    const Vector2 p = At(world);
    h.Move(p.x, p.y);
  }
  void MouseRelease(Vector2 world) {
    const Vector2 p = At(world);
    h.Release(p.x, p.y);
  }
  void Finger(int id, engine::ETouchPhase phase, Vector2 world) {
    const Vector2 p = At(world);
    h.Touch(id, phase, p.x, p.y);
  }
  // A touch-only screen, as the program's --touch-screen makes it.
  void TouchScreen() { h.GetInput().SetTouchScreen(true); }

  engine::TestHarness h;
  engine::Camera* camera = nullptr;
  InputManager* manager = nullptr;
  std::vector<TouchStart> starts;
};

}  // namespace tulvi::game::input::testing
