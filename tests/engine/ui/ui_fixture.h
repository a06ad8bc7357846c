#pragma once
// A headless UI scene for tests: an overlay canvas scaled for 1280 x 720 with a raycaster, an event
// system, and helpers that make images, buttons and scroll lists and give their centres as reference-view
// points (top-left origin) for the harness's injected input.
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input_system.h"
#include "engine/testing/test_harness.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace tulvi::engine::testing {

class UiFixture {
 public:
  UiFixture() {
    h.Scenes().Register("UI", [](Scene&) {});
    h.Scenes().LoadScene("UI");
    h.RunFrames(1);
    canvas = MakeCanvas("Canvas");
    GameObject* es = GameObject::Create("EventSystem");
    eventSystem = es->AddComponent<EventSystem>();
  }

  Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<RectTransform>();
    Canvas* c = go->AddComponent<Canvas>();
    c->SetSortingOrder(sortingOrder);
    go->AddComponent<CanvasScaler>();
    go->AddComponent<GraphicRaycaster>();
    UISystem::UpdateCanvases();
    return c;
  }

  // A rectangle at `center` (canvas units from the parent's centre, y up) of `size`.
  static RectTransform* MakeRect(const std::string& name, Transform* parent, Vector2 center, Vector2 size) {
    GameObject* go = GameObject::Create(name, parent);
    RectTransform* rt = go->AddComponent<RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(center);
    return rt;
  }

  Image* MakeImage(const std::string& name, Transform* parent, Vector2 center, Vector2 size) {
    return MakeRect(name, parent, center, size)->GetGameObject()->AddComponent<Image>();
  }

  Button* MakeButton(const std::string& name, Transform* parent, Vector2 center, Vector2 size) {
    return MakeImage(name, parent, center, size)->GetGameObject()->AddComponent<Button>();
  }

  // The reference-view point (top-left origin) of a world point of the overlay canvas.
  Vector2 PointOf(const Vector3& world) { return h.GetInput().ScreenToReference({world.x, world.y}); }
  Vector2 PointOf(const RectTransform* rt) { return h.PointOf(rt); }
  Vector2 PointOf(const Component* c) {
    return PointOf(dynamic_cast<const RectTransform*>(c->GetTransform()));
  }

  void Tap(Vector2 p) { h.Tap(p.x, p.y); }

  TestHarness h;
  Canvas* canvas = nullptr;
  EventSystem* eventSystem = nullptr;
};

}  // namespace tulvi::engine::testing
