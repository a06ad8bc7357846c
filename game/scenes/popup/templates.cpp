#include "game/scenes/popup/templates.h"

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/render/sorting_layer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/horizontal_or_vertical_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/popup/define.h"
#include "game/popup/e_type.h"
#include "game/popup/popup_manager.h"
#include "game/popup/toast.h"
#include "game/scenes/popup/parts.h"

namespace tulvi::game::scenes {

using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Transform;
using popup::EType;
using popup::PopupManager;

namespace {

constexpr engine::Color DIM_COLOR{0.11f, 0.07f, 0.04f, 0.62f};

}  // namespace

GameObject* BuildPopupCanvas(Transform* parent) {
  GameObject* root = GameObject::Create("PopupCanvas", parent);
  root->AddComponent<RectTransform>();
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->renderMode = engine::ERenderMode::ScreenSpaceCamera;
  canvas->planeDistance = 10;
  canvas->SetSortingLayerName("Popup");
  auto* scaler = root->AddComponent<engine::CanvasScaler>();
  scaler->screenMatchMode = engine::EScreenMatchMode::Expand;
  root->AddComponent<engine::GraphicRaycaster>();

  // The dim background catches every touch meant for the screen below.
  Image* dim =
      PopupParts::Stretched("DimBackground", root->GetTransform())->GetGameObject()->AddComponent<Image>();
  dim->SetColor(DIM_COLOR);
  dim->GetGameObject()->SetActive(false);
  PopupParts::Stretched("PopupRoot", root->GetTransform());
  PopupParts::Stretched("ToastRoot", root->GetTransform());
  return root;
}

GameObject* BuildToast(Transform* parent) {
  // Anchored at the bottom centre; the manager puts it TOAST_BOTTOM_PADDING above the bottom edge.
  RectTransform* rect = PopupParts::Rect("Toast", parent, {0.5f, 0}, {0.5f, 0},
                                         {0, popup::Define::TOAST_BOTTOM_PADDING}, {400, 80});
  Image* background = PopupParts::Picture(rect, "PopupResources/popup/toast");
  background->raycastTarget = false;
  auto* row = rect->GetGameObject()->AddComponent<engine::HorizontalLayoutGroup>();
  row->padding = {48, 48, 22, 22};
  row->childAlignment = engine::ETextAnchor::MiddleCenter;
  row->childControlWidth = true;
  row->childControlHeight = true;
  auto* fitter = rect->GetGameObject()->AddComponent<engine::ContentSizeFitter>();
  fitter->horizontalFit = engine::ContentSizeFitter::EFitMode::PreferredSize;
  fitter->verticalFit = engine::ContentSizeFitter::EFitMode::PreferredSize;
  RectTransform* textRect = PopupParts::Rect("Text", rect, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 36});
  PopupParts::Label(textRect, "", popup::Define::TOAST_FONT_SIZE, engine::Color::White(),
                    engine::ETextAnchor::MiddleCenter, true, false);
  rect->GetGameObject()->AddComponent<popup::Toast>();
  return rect->GetGameObject();
}

void RegisterPopupTemplates() {
  using Builder = GameObject* (*)(Transform*);
  const std::pair<EType, Builder> kinds[] = {
      {EType::SimpleOneButton, BuildSimpleOneButton},
      {EType::Exception, BuildException},
      {EType::Advertisement, BuildAdvertisement},
      {EType::Affiliate, BuildAffiliate},
      {EType::Kidslock, BuildKidslock},
      {EType::Setting, BuildSetting},
      {EType::Home, BuildHome},
      {EType::PrivacyPolicy, BuildPrivacyPolicy},
  };
  for (const auto& [type, builder] : kinds)
    engine::Templates::Register(std::string(PopupManager::TemplatePath(type)), builder);
  engine::Templates::Register(PopupManager::POPUP_CANVAS_PATH, BuildPopupCanvas);
  engine::Templates::Register(PopupManager::TOAST_PATH, BuildToast);
}

}  // namespace tulvi::game::scenes
