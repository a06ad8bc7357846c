/*
 * Builds the basic objects of a start-up scene in code: a camera, an event system, a canvas and
 * the rectangles and labels on it. The camera comes first, because the canvas is tied to it, and
 * the canvas's transform can then serve as parent for the rectangles. Outlined labels are
 * themselves assembled from such rectangles. No state is kept here, so every call creates new
 * objects.
 */
#include "game/scenes/startup/scene_parts.h"

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/rect_transform.h"
#include "game/common/camera_scaler.h"

namespace tulvi::game::scenes {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

engine::Camera* StartupSceneParts::MainCamera(const engine::Color& background) {
  GameObject* object = GameObject::Create("Main Camera");
  object->SetTag(engine::Camera::MAIN_CAMERA_TAG);
  object->GetTransform()->SetPosition({0, 0, -10});
  auto* camera = object->AddComponent<engine::Camera>();
  // Half the view's height: 7.2 units are visible, so the 720-unit reference canvas maps to 100
  // canvas units per world unit.
  camera->orthographicSize = 3.6f;
  camera->backgroundColor = background;
  object->AddComponent<common::CameraScaler>();
  return camera;
}

void StartupSceneParts::EventSystem() {
  GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
}

engine::Canvas* StartupSceneParts::Canvas(const std::string& name, engine::Camera* camera, int sortingOrder) {
  GameObject* object = GameObject::Create(name);
  object->AddComponent<RectTransform>();
  auto* canvas = object->AddComponent<engine::Canvas>();
  canvas->renderMode = engine::ERenderMode::ScreenSpaceCamera;
  canvas->worldCamera = camera;
  // The camera stands at z = -10, so a distance of 10 puts the canvas on the plane z = 0.
  canvas->planeDistance = 10;
  canvas->SetSortingLayerName("UI");
  canvas->SetSortingOrder(sortingOrder);
  auto* scaler = object->AddComponent<engine::CanvasScaler>();
  scaler->uiScaleMode = engine::EScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {1280, 720};
  // Width and height count equally. On a 1920 x 1080 screen both ratios are 1.5 and the weight
  // makes no difference; it matters only when the screen is not 16:9.
  scaler->matchWidthOrHeight = 0.5f;
  object->AddComponent<engine::GraphicRaycaster>();
  return canvas;
}

RectTransform* StartupSceneParts::Rect(const std::string& name, engine::Transform* parent, Vector2 position,
                                       Vector2 size) {
  RectTransform* rect = GameObject::Create(name, parent)->AddComponent<RectTransform>();
  // With both anchors on the same point, the size delta is the rectangle's actual size and does
  // not depend on the parent's.
  rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(position);
  return rect;
}

// The returned root holds 17 separate Text objects, so moving it moves the whole label, but a
// later change of wording has to reach every copy.
RectTransform* StartupSceneParts::OutlinedLabel(const std::string& name, engine::Transform* parent,
                                                const std::string& text, int fontSize,
                                                const engine::Color& fill, float thickness, Vector2 position,
                                                Vector2 size) {
  RectTransform* root = Rect(name, parent, position, size);
  auto label = [&](const std::string& part, Vector2 offset, const engine::Color& color) {
    RectTransform* rect = Rect(part, root, offset, size);
    auto* t = rect->GetGameObject()->AddComponent<engine::Text>();
    t->SetFontSize(fontSize);
    t->fontStyle = engine::Text::EFontStyle::Bold;
    t->alignment = engine::ETextAnchor::MiddleCenter;
    t->horizontalOverflow = engine::Text::EHorizontalOverflow::Overflow;
    t->verticalOverflow = engine::Text::EVerticalOverflow::Overflow;
    t->raycastTarget = false;
    t->SetColor(color);
    t->SetText(text);
  };
  // The outline: copies around the letters in sixteen directions, the fill on top.
  constexpr int STEPS = 16;
  // The steps are 22.5 degrees apart: i = 0 shifts the copy right by the thickness, and i = 4, at
  // 90 degrees, shifts it up by the same amount.
  for (int i = 0; i < STEPS; ++i) {
    const float angle = 6.2831853f * static_cast<float>(i) / STEPS;
    label("Outline" + std::to_string(i), {thickness * std::cos(angle), thickness * std::sin(angle)},
          StartupStyle::OUTLINE);
  }
  // Added last, because later siblings are drawn over earlier ones.
  label("Fill", {0, 0}, fill);
  return root;
}

}  // namespace tulvi::game::scenes
