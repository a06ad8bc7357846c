#pragma once
// What a screen stands on: the main camera, the event system, the canvases the UI is laid out on (see
// ui.h) and sprites in the world (100 pixels per unit, the view centred on 0, 7.2 units high).
//
//   engine::Camera* camera = kit::MainCamera(kit::CREAM);
//   kit::EventSystem();
//   kit::Backdrop("UI/Background/bg_main");
//   engine::RectTransform* canvas = kit::Canvas("Canvas", nullptr, {.camera = camera, .layer = "UI"});
//
// Main thread; call inside a scene or template builder.
#include <string>

#include "engine/core/math.h"
#include "engine/render/sprite.h"

namespace tulvi::engine {
class Camera;
class GameObject;
class RectTransform;
class SpriteRenderer;
class Transform;
}  // namespace tulvi::engine

namespace tulvi::game::scenes::kit {

// "Main Camera", tagged as the main one: orthographic over the reference view's height, letterboxed to
// 16:9 (CameraScaler), clearing to background.
engine::Camera* MainCamera(const engine::Color& background);
// "EventSystem", which routes touches to the UI (with its standard input module).
void EventSystem();

struct CanvasOptions {
  // Drawn in front of this camera; null: whoever shows the canvas binds one (the popup layer takes the
  // scene's main camera).
  engine::Camera* camera = nullptr;
  const char* layer = "Default";
  int order = 0;
  // Scaled so that the whole reference view shows (a wider screen shows more at its sides); otherwise the
  // scale follows width and height half each.
  bool expand = false;
};
// A canvas of the 1280 x 720 reference view in camera mode, 10 units in front of the camera, with a
// raycaster for touches. Returns its rectangle, the parent of the UI laid out on it.
engine::RectTransform* Canvas(const std::string& name, engine::Transform* parent,
                              const CanvasOptions& options);

// A sprite renderer on go, on the sorting layer at order.
engine::SpriteRenderer* AddSprite(engine::GameObject* go, engine::SpritePtr sprite, const char* layer,
                                  int order = 0);
// A new object under parent (null: the scene's root) drawing sprite on the sorting layer at order.
engine::SpriteRenderer* WorldSprite(const std::string& name, engine::Transform* parent,
                                    engine::SpritePtr sprite, const char* layer, int order = 0);
// "Background": the art at path (none when empty) behind everything, on the layer "Background".
engine::SpriteRenderer* Backdrop(const std::string& path);
// The world position of a point of the reference view measured from its top-left corner.
engine::Vector3 WorldPoint(engine::Vector2 topLeftPoint);

}  // namespace tulvi::game::scenes::kit
