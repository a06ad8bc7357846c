// The spot-the-difference headers: the bar with the back button, the single-play level, stars and hint
// button, the versus gauges and stage number.
#include <array>
#include <string>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/common/back_key.h"
#include "game/common/ui_button.h"
#include "game/scenes/popup/parts.h"
#include "game/scenes/kit/scene_art.h"
#include "game/scenes/kit/template_art.h"
#include "game/scenes/wrongpicture/scene_parts.h"
#include "game/scenes/wrongpicture/templates.h"
#include "game/wrongpicture/hint_button_controller.h"
#include "game/wrongpicture/icon_vs_gauge.h"
#include "game/wrongpicture/star_controller.h"

namespace tulvi::game::scenes {

using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::Transform;
using engine::Vector2;

namespace {

constexpr const char* HEADER_BAR_ART = "UI/Common/header_bar";
constexpr const char* BACK_ART = "UI/Common/btn_back";
constexpr const char* HINT_ART = "UI/Game/btn_hint";
constexpr const char* GAUGE_EMPTY_ART = "UI/Versus/gauge_empty";
constexpr const char* GAUGE_FULL_ART = "UI/Versus/gauge_full";
constexpr std::array<const char*, 4> CHARACTER_NAMES = {"moxi", "zeda", "vilo", "tobtob"};
constexpr float BUTTON_SIZE = 104;
constexpr float PORTRAIT_SIZE = 96;
constexpr float SLOT_SIZE = 52;
constexpr float SLOT_SPACING = 62;

RectTransform* TopRect(const std::string& name, Transform* parent, float anchorX, Vector2 position,
                       Vector2 size) {
  return PopupParts::Rect(name, parent, {anchorX, 1}, {0.5f, 0.5f},
                          {position.x, WrongPicStyle::HEADER_Y + position.y}, size);
}

Image* Art(RectTransform* rect, engine::SpritePtr sprite, bool raycast = false) {
  Image* image = rect->GetGameObject()->AddComponent<Image>();
  image->SetSprite(std::move(sprite));
  image->raycastTarget = raycast;
  return image;
}

common::UIButton* Button(RectTransform* rect, Image* face) {
  face->raycastTarget = true;
  auto* button = rect->GetGameObject()->AddComponent<common::UIButton>();
  button->scaleTarget = face;
  button->isBasedScale = true;
  return button;
}

std::vector<engine::SpritePtr> Portraits() {
  std::vector<engine::SpritePtr> portraits;
  for (const char* name : CHARACTER_NAMES) {
    portraits.push_back(TemplateArtOrNull(fmt::format("Character/{0}/{0}_face", name)));
  }
  return portraits;
}

wrongpicture::IconVsGauge* Gauge(const std::string& name, Transform* parent, bool ai) {
  GameObject* root = PopupParts::Stretched(name, parent)->GetGameObject();
  auto* gauge = root->AddComponent<wrongpicture::IconVsGauge>();
  gauge->eType = ai ? wrongpicture::IconVsGauge::EType::AI : wrongpicture::IconVsGauge::EType::User;
  gauge->sprEmpty = TemplateArtOrNull(GAUGE_EMPTY_ART);
  gauge->sprFull = TemplateArtOrNull(GAUGE_FULL_ART);
  gauge->sprCharacter = Portraits();
  const float side = ai ? 1.0f : -1.0f;
  RectTransform* frame = TopRect("PortraitFrame", root->GetTransform(), 0.5f, {side * 470, 0},
                                 {PORTRAIT_SIZE + 10, PORTRAIT_SIZE + 10});
  Art(frame, SceneArt::Disc(128, ai ? WrongPicStyle::CORAL : WrongPicStyle::SKY, WrongPicStyle::INK, 6));
  RectTransform* portrait = PopupParts::Rect("Portrait", frame, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                             {PORTRAIT_SIZE - 6, PORTRAIT_SIZE - 6});
  gauge->imgCharacter = Art(portrait, nullptr);
  for (int i = 0; i < 5; ++i) {
    // The child's slots fill towards the middle from the left, the opponent's from the right.
    const float x = side * (380 - SLOT_SPACING * static_cast<float>(i));
    RectTransform* slot =
        TopRect(fmt::format("Slot{0}", i), root->GetTransform(), 0.5f, {x, 0}, {SLOT_SIZE, SLOT_SIZE});
    gauge->imgGaugeStep.emplace_back(Art(slot, gauge->sprEmpty));
  }
  return gauge;
}

}  // namespace

GameObject* BuildCameraCanvas(const char* name, Transform* parent, engine::Camera* camera, const char* layer,
                              int order) {
  GameObject* root = GameObject::Create(name, parent);
  root->AddComponent<RectTransform>();
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->renderMode = engine::ERenderMode::ScreenSpaceCamera;
  canvas->worldCamera = camera;
  canvas->planeDistance = 10;
  canvas->SetSortingLayerName(layer);
  canvas->SetSortingOrder(order);
  root->AddComponent<engine::CanvasScaler>()->screenMatchMode = engine::EScreenMatchMode::Expand;
  root->AddComponent<engine::GraphicRaycaster>();
  return root;
}

HeaderParts BuildHeaderBar(Transform* canvas) {
  HeaderParts parts;
  RectTransform* bar = PopupParts::Rect("HeaderBar", canvas, {0.5f, 1}, {0.5f, 1}, {0, 6},
                                        {1296, WrongPicStyle::HEADER_HEIGHT + 6});
  Image* barImage = PopupParts::Picture(bar, HEADER_BAR_ART);
  barImage->raycastTarget = true;
  parts.header = bar->GetGameObject();
  RectTransform* back = PopupParts::Rect("BackButton", canvas, {0, 1}, {0.5f, 0.5f},
                                         {72, WrongPicStyle::HEADER_Y}, {BUTTON_SIZE, BUTTON_SIZE});
  common::UIButton* button = Button(back, Art(back, TemplateArtOrNull(BACK_ART)));
  back->GetGameObject()->AddComponent<common::BackKey>();
  parts.backButton = button;
  return parts;
}

SingleHeaderParts BuildSingleHeader(Transform* canvas) {
  SingleHeaderParts parts;
  GameObject* root = PopupParts::Stretched("SingleHeader", canvas)->GetGameObject();
  parts.root = root;

  RectTransform* level = PopupParts::Rect("Level", root->GetTransform(), {0, 1}, {0, 0.5f},
                                          {140, WrongPicStyle::HEADER_Y}, {280, 56});
  parts.level = PopupParts::Label(level, "Level 1/20", 40, WrongPicStyle::INK,
                                  engine::ETextAnchor::MiddleLeft, true, false);

  RectTransform* anchor = TopRect("StarAnchor", root->GetTransform(), 0.5f, {50, 0}, {10, 10});
  RectTransform* row = PopupParts::Rect("StarRow", anchor, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
  auto* stars = row->GetGameObject()->AddComponent<wrongpicture::StarController>();
  stars->starTemplate = ICON_STAR_TEMPLATE;
  stars->padding = 72;
  parts.stars = stars;

  RectTransform* hint =
      TopRect("HintButton", root->GetTransform(), 1, {-84, 0}, {BUTTON_SIZE + 6, BUTTON_SIZE + 6});
  common::UIButton* button = Button(hint, Art(hint, TemplateArtOrNull(HINT_ART)));
  RectTransform* badge =
      PopupParts::Rect("CountBadge", hint, {0.5f, 0.5f}, {0.5f, 0.5f}, {38, -36}, {50, 50});
  Art(badge, SceneArt::Disc(64, WrongPicStyle::CORAL, WrongPicStyle::INK, 4));
  RectTransform* count = PopupParts::Rect("Count", badge, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {60, 40});
  Text* label = PopupParts::Label(count, "6", 26, engine::Color::White(), engine::ETextAnchor::MiddleCenter,
                                  true, false);
  GameObject* gizmo =
      PopupParts::Rect("Gizmo", hint, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1, 1})->GetGameObject();
  auto* controller = hint->GetGameObject()->AddComponent<wrongpicture::HintButtonController>();
  controller->txtHintCount = label;
  controller->uiButton = button;
  controller->objGizmo = gizmo;
  parts.hint = controller;
  parts.hintButton = button;
  return parts;
}

VsHeaderParts BuildVsHeader(Transform* canvas) {
  VsHeaderParts parts;
  GameObject* root = PopupParts::Stretched("VsHeader", canvas)->GetGameObject();
  parts.root = root;
  parts.user = Gauge("UserGauge", root->GetTransform(), false);
  parts.ai = Gauge("AiGauge", root->GetTransform(), true);
  RectTransform* badge = TopRect("StageBadge", root->GetTransform(), 0.5f, {0, 0}, {100, 100});
  Art(badge, SceneArt::Disc(128, WrongPicStyle::SUNSHINE, WrongPicStyle::INK, 6));
  RectTransform* stage = PopupParts::Rect("Stage", badge, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 2}, {100, 60});
  parts.stage =
      PopupParts::Label(stage, "1", 44, WrongPicStyle::INK, engine::ETextAnchor::MiddleCenter, true, false);
  return parts;
}

}  // namespace tulvi::game::scenes
