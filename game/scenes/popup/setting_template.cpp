// Template of the settings panel: a gear badge on the top edge and a column of wide buttons (vibration,
// privacy policy, consent settings) that the panel grows around.
#include "engine/core/game_object.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/horizontal_or_vertical_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/common/ui_button.h"
#include "game/popup/setting.h"
#include "game/scenes/kit/ui.h"
#include "game/scenes/popup/templates.h"

namespace tulvi::game::scenes {

using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::Transform;

namespace {

// Shared by the rows, the column's starting size and the wrapper of the consent row, so that they
// line up.
constexpr engine::Vector2 ROW_SIZE{500, 124};
constexpr float ICON_SIZE = 84;

// A wide button with an optional icon at its left and its caption beside it.
common::UIButton* Row(const std::string& name, Transform* parent, const char* spritePath,
                      const char* iconPath, Image** icon, Text** caption) {
  // The column's layout group or the wrapper decides where the row ends up; only the size matters
  // here.
  RectTransform* rect = kit::Centred(name, parent, {0, 0}, ROW_SIZE);
  common::UIButton* button = kit::ButtonOn(kit::Picture(rect, spritePath));
  float textLeft = 40;
  // Without an icon path *icon is left untouched, so the caller's variable keeps its earlier
  // value.
  if (iconPath) {
    RectTransform* iconRect =
        kit::Rect("Icon", rect, kit::LEFT, kit::CENTRE, {30 + ICON_SIZE * 0.5f, 7}, {ICON_SIZE, ICON_SIZE});
    *icon = kit::Picture(iconRect, iconPath);
    (*icon)->raycastTarget = false;
    // The icon spans 30 to 114 from the left edge (centre 30 + 42 = 72), so text starting at 124
    // leaves a gap of 10.
    textLeft = 40 + ICON_SIZE;
  }
  // The bottom inset of 14 raises the middle of the text by 7, level with the icon's offset.
  RectTransform* textRect = kit::Stretched("Text", rect, {.left = textLeft, .right = 30, .bottom = 14});
  *caption = kit::Label(textRect, "", {.fontSize = kit::BUTTON_FONT_SIZE, .bold = true, .shrinkTo = 20});
  return button;
}

}  // namespace

GameObject* BuildSetting(Transform* parent) {
  GameObject* root = kit::Root("Setting", parent);
  auto* setting = root->AddComponent<popup::Setting>();
  Image* panel = kit::Panel(root->GetTransform(), {600, 560});
  setting->backgroundImage = panel;
  Transform* p = panel->GetTransform();

  // With its centre 6 below the panel's top edge, the 120-unit badge rises 54 above the edge and
  // reaches 66 below it, clear of the column that starts at 104.
  RectTransform* badge = kit::Rect("Badge", p, kit::TOP, kit::CENTRE, {0, -6}, {120, 120});
  kit::Picture(badge, "UI/Common/btn_setting")->raycastTarget = false;

  // Starts at the size of one row and is resized by the fitter, downwards because the pivot is at
  // the top. Three rows need 3 * 124 + 2 * 24 = 420, so they end 524 below the edge of the
  // 560-unit panel.
  RectTransform* column = kit::Rect("Buttons", p, kit::TOP, kit::TOP, {0, -104}, ROW_SIZE);
  auto* layout = column->GetGameObject()->AddComponent<engine::VerticalLayoutGroup>();
  layout->spacing = 24;
  layout->childAlignment = engine::ETextAnchor::UpperCenter;
  layout->childForceExpandWidth = false;
  layout->childForceExpandHeight = false;
  auto* fitter = column->GetGameObject()->AddComponent<engine::ContentSizeFitter>();
  fitter->horizontalFit = engine::ContentSizeFitter::EFitMode::PreferredSize;
  fitter->verticalFit = engine::ContentSizeFitter::EFitMode::PreferredSize;
  setting->buttonsRectTr = column;

  // Both variables are reused as outputs of Row, so their values must be stored in the popup's
  // fields before the next call overwrites them.
  Image* icon = nullptr;
  Text* caption = nullptr;
  setting->vibratorButton =
      Row("Vibration", column, kit::BUTTON_ART, "PopupResources/Icon/image_vibration_on", &icon, &caption);
  setting->vibratorImage = icon;
  setting->vibratorText = caption;
  setting->privacyButton =
      Row("Privacy", column, kit::BUTTON_ART, "PopupResources/Icon/setting_privacy", &icon, &caption);
  setting->privacyImage = icon;
  setting->privacyText = caption;

  // The wrapper is what the column lays out, so the popup can show or hide the whole consent row
  // through this one object.
  RectTransform* gdprRoot = kit::Centred("GdprRoot", column, {0, 0}, ROW_SIZE);
  setting->GdprSettingButtonRoot = gdprRoot->GetGameObject();
  // No icon is passed, so icon still points at the privacy picture after this call and must not be
  // read as this row's.
  common::UIButton* gdpr = Row("Gdpr", gdprRoot, kit::BUTTON_BLUE_ART, nullptr, &icon, &caption);
  setting->gdprSettingButton = gdpr;
  setting->gdprSettingText = caption;
  caption->SetColor(engine::Color::White());

  setting->exitButton = kit::ExitButton(p);
  return root;
}

}  // namespace tulvi::game::scenes
