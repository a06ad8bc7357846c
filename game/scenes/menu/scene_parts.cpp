#include "game/scenes/menu/scene_parts.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/standalone_input_module.h"
#include "game/common/back_key.h"
#include "game/common/camera_scaler.h"
#include "game/common/ui_button.h"
#include "game/scenes/popup/parts.h"
#include "game/scenes/kit/template_art.h"

namespace tulvi::game::scenes {

using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;

namespace {

constexpr float VIEW_WIDTH = 1280, VIEW_HEIGHT = 720;
// The veil's picture: twice the view in each direction at 40 texels per unit, enough for a soft edge.
constexpr int VEIL_TEXELS_X = 1024, VEIL_TEXELS_Y = 576;
constexpr float VEIL_PIXELS_PER_UNIT = 40;
constexpr float VEIL_FEATHER_TEXELS = 3;

}  // namespace

engine::Camera* MenuSceneParts::CameraAndEvents() {
  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->SetTag(engine::Camera::MAIN_CAMERA_TAG);
  cameraObject->GetTransform()->SetPosition({0, 0, -10});
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->orthographicSize = VIEW_HEIGHT / 200.0f;
  camera->backgroundColor = {0xFF / 255.0f, 0xF6 / 255.0f, 0xE5 / 255.0f, 1};
  cameraObject->AddComponent<common::CameraScaler>();
  GameObject* events = GameObject::Create("EventSystem");
  events->AddComponent<engine::EventSystem>();
  events->AddComponent<engine::StandaloneInputModule>();
  return camera;
}

RectTransform* MenuSceneParts::Canvas(engine::Camera* camera) {
  GameObject* root = GameObject::Create("Canvas");
  auto* rect = root->AddComponent<RectTransform>();
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->renderMode = engine::ERenderMode::ScreenSpaceCamera;
  canvas->worldCamera = camera;
  canvas->planeDistance = 10;
  canvas->SetSortingLayerName("UI");
  canvas->SetSortingOrder(MenuStyle::CANVAS_ORDER);
  auto* scaler = root->AddComponent<engine::CanvasScaler>();
  scaler->uiScaleMode = engine::EScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {VIEW_WIDTH, VIEW_HEIGHT};
  scaler->matchWidthOrHeight = 0.5f;
  root->AddComponent<engine::GraphicRaycaster>();
  return rect;
}

engine::SpriteRenderer* MenuSceneParts::Backdrop(const std::string& spritePath) {
  GameObject* backdrop = GameObject::Create("Background");
  auto* renderer = backdrop->AddComponent<engine::SpriteRenderer>();
  if (!spritePath.empty()) renderer->SetSprite(TemplateArtOrNull(spritePath));
  renderer->SetSortingLayerName("Background");
  return renderer;
}

engine::Vector3 MenuSceneParts::WorldPoint(Vector2 topLeftPoint) {
  return {(topLeftPoint.x - VIEW_WIDTH / 2) / 100.0f, (VIEW_HEIGHT / 2 - topLeftPoint.y) / 100.0f, 0};
}

RectTransform* MenuSceneParts::At(const std::string& name, Transform* parent, Vector2 topLeftPoint, Vector2 size) {
  return PopupParts::Rect(name, parent, {0, 1}, {0.5f, 0.5f}, {topLeftPoint.x, -topLeftPoint.y}, size);
}

common::UIButton* MenuSceneParts::PictureButton(const std::string& name, Transform* parent, Vector2 topLeftPoint,
                                                Vector2 size, const std::string& spritePath) {
  RectTransform* rect = At(name, parent, topLeftPoint, size);
  engine::Image* image = PopupParts::Picture(rect, spritePath);
  auto* button = rect->GetGameObject()->AddComponent<common::UIButton>();
  button->scaleTarget = image;
  button->isBasedScale = true;
  return button;
}

common::UIButton* MenuSceneParts::BackButton(Transform* parent) {
  common::UIButton* button = PictureButton("BtnBack", parent, {78, 70}, {MenuStyle::HEADER_BUTTON_SIZE, MenuStyle::HEADER_BUTTON_SIZE}, BACK_ART);
  button->GetGameObject()->AddComponent<common::BackKey>();
  return button;
}

GameObject* MenuSceneParts::BlockScreen(Transform* parent) {
  RectTransform* rect = PopupParts::Stretched("ImgBlockScreen", parent);
  auto* image = rect->GetGameObject()->AddComponent<engine::Image>();
  image->SetColor({0, 0, 0, 0});
  image->raycastTarget = true;
  return rect->GetGameObject();
}

engine::Text* MenuSceneParts::Label(RectTransform* rect, int fontSize, bool onColour, engine::ETextAnchor alignment) {
  engine::Text* text = PopupParts::Label(rect, "", fontSize, onColour ? MenuStyle::WHITE : PopupStyle::INK, alignment,
                                         true, false);
  text->resizeTextForBestFit = true;
  text->resizeTextMinSize = std::max(12, fontSize / 2);
  text->resizeTextMaxSize = fontSize;
  return text;
}

engine::SpriteRenderer* MenuSceneParts::TutorialVeil(Transform* parent, Vector2 holeSize, float cornerRadius,
                                                     Vector2 holeOffset) {
  // A rounded-rectangle hole at the picture's centre, soft at its edge; black elsewhere.
  auto texture = std::make_shared<engine::Texture2D>(VEIL_TEXELS_X, VEIL_TEXELS_Y);
  texture->name = "tutorial_veil";
  const float hx = holeSize.x * 0.5f * VEIL_PIXELS_PER_UNIT, hy = holeSize.y * 0.5f * VEIL_PIXELS_PER_UNIT;
  const float corner = std::min(std::min(hx, hy), cornerRadius * VEIL_PIXELS_PER_UNIT);
  for (int y = 0; y < VEIL_TEXELS_Y; ++y) {
    for (int x = 0; x < VEIL_TEXELS_X; ++x) {
      const float px = std::abs(x + 0.5f - VEIL_TEXELS_X / 2.0f), py = std::abs(y + 0.5f - VEIL_TEXELS_Y / 2.0f);
      const float qx = std::max(px - hx + corner, 0.0f), qy = std::max(py - hy + corner, 0.0f);
      const float outside = std::sqrt(qx * qx + qy * qy) + std::min(std::max(px - hx + corner, py - hy + corner), 0.0f) - corner;
      const float alpha = std::clamp(outside / VEIL_FEATHER_TEXELS + 0.5f, 0.0f, 1.0f);
      texture->SetPixel(x, y, {0, 0, 0, engine::Color32::ToByte(alpha)});
    }
  }
  texture->Apply();
  GameObject* veil = GameObject::Create("SprMaskBackground", parent);
  veil->GetTransform()->SetLocalPosition({holeOffset.x, holeOffset.y, 0});
  auto* renderer = veil->AddComponent<engine::SpriteRenderer>();
  renderer->SetSprite(engine::Sprite::Create(texture, {0, 0, float(VEIL_TEXELS_X), float(VEIL_TEXELS_Y)}, {0.5f, 0.5f},
                                             VEIL_PIXELS_PER_UNIT));
  renderer->SetColor({1, 1, 1, 0});
  renderer->SetSortingLayerName("UI");
  renderer->SetSortingOrder(MenuStyle::VEIL_ORDER);
  return renderer;
}

}  // namespace tulvi::game::scenes
