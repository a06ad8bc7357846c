/*
 * Builds what a scene stands on before its own content: an orthographic camera, the event system,
 * UI canvases and world sprites. The camera, the canvas scaler and WorldPoint share one reference
 * view and one pixels-per-unit value, so a change to either constant moves all that is placed
 * through them together. A canvas takes its camera from its options, so MainCamera runs before
 * Canvas when the scene's camera is to draw it. Backdrop builds on WorldSprite, which builds on
 * AddSprite.
 */
#include "game/scenes/kit/screen.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/rect_transform.h"
#include "game/common/camera_scaler.h"
#include "game/scenes/kit/template_art.h"

namespace tulvi::game::scenes::kit {

using engine::GameObject;

namespace {

constexpr float VIEW_WIDTH = 1280, VIEW_HEIGHT = 720;
constexpr float PIXELS_PER_UNIT = 100;

}  // namespace

engine::Camera* MainCamera(const engine::Color& background) {
  GameObject* object = GameObject::Create("Main Camera");
  object->SetTag(engine::Camera::MAIN_CAMERA_TAG);
  object->GetTransform()->SetPosition({0, 0, -10});
  auto* camera = object->AddComponent<engine::Camera>();
  // Half the height of the view in world units: 720 / (2 * 100) = 3.6.
  camera->orthographicSize = VIEW_HEIGHT / (2 * PIXELS_PER_UNIT);
  camera->backgroundColor = background;
  object->AddComponent<common::CameraScaler>();
  return camera;
}

void EventSystem() {
  GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
}

engine::RectTransform* Canvas(const std::string& name, engine::Transform* parent,
                              const CanvasOptions& options) {
  GameObject* root = GameObject::Create(name, parent);
  auto* rect = root->AddComponent<engine::RectTransform>();
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->renderMode = engine::ERenderMode::ScreenSpaceCamera;
  canvas->worldCamera = options.camera;
  canvas->planeDistance = 10;
  canvas->SetSortingLayerName(options.layer);
  canvas->SetSortingOrder(options.order);
  auto* scaler = root->AddComponent<engine::CanvasScaler>();
  scaler->uiScaleMode = engine::EScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {VIEW_WIDTH, VIEW_HEIGHT};
  if (options.expand) {
    scaler->screenMatchMode = engine::EScreenMatchMode::Expand;
  } else {
    scaler->matchWidthOrHeight = 0.5f;
  }
  root->AddComponent<engine::GraphicRaycaster>();
  return rect;
}

engine::SpriteRenderer* AddSprite(GameObject* go, engine::SpritePtr sprite, const char* layer, int order) {
  auto* renderer = go->AddComponent<engine::SpriteRenderer>();
  renderer->SetSprite(std::move(sprite));
  renderer->SetSortingLayerName(layer);
  renderer->SetSortingOrder(order);
  return renderer;
}

engine::SpriteRenderer* WorldSprite(const std::string& name, engine::Transform* parent,
                                    engine::SpritePtr sprite, const char* layer, int order) {
  return AddSprite(GameObject::Create(name, parent), std::move(sprite), layer, order);
}

engine::SpriteRenderer* Backdrop(const std::string& path) {
  // An empty path skips the lookup and its missing-art warning; the renderer is created either
  // way, so a sprite can be set on it later.
  return WorldSprite("Background", nullptr, path.empty() ? nullptr : TemplateArtOrNull(path), "Background");
}

engine::Vector3 WorldPoint(engine::Vector2 topLeftPoint) {
  // y is flipped because the point counts downwards: {0, 0} gives (-6.4, 3.6) and {640, 360} gives
  // the origin.
  return {(topLeftPoint.x - VIEW_WIDTH / 2) / PIXELS_PER_UNIT,
          (VIEW_HEIGHT / 2 - topLeftPoint.y) / PIXELS_PER_UNIT, 0};
}

}  // namespace tulvi::game::scenes::kit
