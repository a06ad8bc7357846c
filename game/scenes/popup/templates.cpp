/*
 * Builds the popup layer's canvas and its toast, and registers the popup templates with the
 * engine. Builders share one shape: they take a parent and return the root object they created
 * under it. RegisterPopupTemplates ties them to the paths given by PopupManager, so it has to run
 * before a popup, the canvas or a toast is requested by path.
 */
#include "game/scenes/popup/templates.h"

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/horizontal_or_vertical_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/popup/define.h"
#include "game/popup/e_type.h"
#include "game/popup/popup_manager.h"
#include "game/popup/toast.h"
#include "game/scenes/kit/screen.h"
#include "game/scenes/kit/ui.h"

namespace tulvi::game::scenes {

using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Transform;
using popup::EType;
using popup::PopupManager;

namespace {

// An alpha of 0.62 lets 38 percent of the screen below show through.
constexpr engine::Color DIM_COLOR{0.11f, 0.07f, 0.04f, 0.62f};

}  // namespace

GameObject* BuildPopupCanvas(Transform* parent) {
  // Bound to the scene's main camera by the popup manager.
  GameObject* root = kit::Canvas("PopupCanvas", parent, {.layer = "Popup", .expand = true})->GetGameObject();

  // The dim background catches every touch meant for the screen below.
  Image* dim = kit::Art(kit::Stretched("DimBackground", root->GetTransform()), nullptr, true);
  dim->SetColor(DIM_COLOR);
  // Starts inactive, so the screen below stays usable until the dim is switched on.
  dim->GetGameObject()->SetActive(false);
  // The layers are created from back to front: dim, popups, then toasts.
  kit::Stretched("PopupRoot", root->GetTransform());
  kit::Stretched("ToastRoot", root->GetTransform());
  return root;
}

GameObject* BuildToast(Transform* parent) {
  // Anchored at the bottom centre; the manager puts it TOAST_BOTTOM_PADDING above the bottom edge.
  RectTransform* rect = kit::Rect("Toast", parent, kit::BOTTOM, kit::BOTTOM,
                                  {0, popup::Define::TOAST_BOTTOM_PADDING}, {400, 80});
  Image* background = kit::Picture(rect, "PopupResources/popup/toast");
  background->raycastTarget = false;
  auto* row = rect->GetGameObject()->AddComponent<engine::HorizontalLayoutGroup>();
  // Left, right, top, bottom. Around a text of 300 x 36 this gives 396 x 80, and the fitter
  // replaces the starting size with such a result.
  row->padding = {48, 48, 22, 22};
  row->childAlignment = engine::ETextAnchor::MiddleCenter;
  // The row sizes the text to what it needs, and the fitter then sizes the background around it,
  // so the toast follows its message.
  row->childControlWidth = true;
  row->childControlHeight = true;
  auto* fitter = rect->GetGameObject()->AddComponent<engine::ContentSizeFitter>();
  fitter->horizontalFit = engine::ContentSizeFitter::EFitMode::PreferredSize;
  fitter->verticalFit = engine::ContentSizeFitter::EFitMode::PreferredSize;
  kit::Label(kit::Centred("Text", rect, {0, 0}, {300, 36}), "",
             {.fontSize = popup::Define::TOAST_FONT_SIZE, .color = engine::Color::White(), .bold = true});
  rect->GetGameObject()->AddComponent<popup::Toast>();
  return rect->GetGameObject();
}

void RegisterPopupTemplates() {
  using Builder = GameObject* (*)(Transform*);
  // A kind that the popup manager is to create needs an entry here, or nothing is registered under
  // its path.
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
  // The path comes from the manager itself, so the registered name cannot drift from the one it
  // uses.
  for (const auto& [type, builder] : kinds)
    engine::Templates::Register(std::string(PopupManager::TemplatePath(type)), builder);
  engine::Templates::Register(PopupManager::POPUP_CANVAS_PATH, BuildPopupCanvas);
  engine::Templates::Register(PopupManager::TOAST_PATH, BuildToast);
}

}  // namespace tulvi::game::scenes
