// Templates of the message popups: SimpleOneButton, Exception, Home and PrivacyPolicy.
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/common/ui_button.h"
#include "game/popup/exception.h"
#include "game/popup/home.h"
#include "game/popup/privacy_policy.h"
#include "game/popup/simple_one_button.h"
#include "game/scenes/popup/parts.h"
#include "game/scenes/popup/templates.h"
#include "game/server/hyper_link_text.h"

namespace tulvi::game::scenes {

using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::Transform;

namespace {

constexpr engine::Vector2 BUTTON_SIZE{300, PopupStyle::BUTTON_HEIGHT};

// The icon above the title, at the top of the panel.
Image* Icon(Transform* panel, const char* spritePath) {
  RectTransform* rect = PopupParts::Rect("Icon", panel, {0.5f, 1}, {0.5f, 1}, {0, -67}, {140, 140});
  Image* icon = PopupParts::Picture(rect, spritePath);
  icon->raycastTarget = false;
  return icon;
}

}  // namespace

GameObject* BuildSimpleOneButton(Transform* parent) {
  GameObject* root = PopupParts::Root("SimpleOneButton", parent);
  auto* popup = root->AddComponent<popup::SimpleOneButton>();
  Image* panel = PopupParts::Panel(root->GetTransform(), {600, 320});
  popup->backgroundImage = panel;
  popup->titleText = PopupParts::Title(panel->GetTransform(), "");
  Text* label = nullptr;
  popup->confirmButton = PopupParts::Button("ConfirmButton", panel->GetTransform(), {0, -90}, BUTTON_SIZE,
                                            PopupParts::BUTTON, "", &label);
  popup->confirmText = label;
  popup->exitButton = PopupParts::ExitButton(panel->GetTransform());
  return root;
}

GameObject* BuildException(Transform* parent) {
  GameObject* root = PopupParts::Root("Exception", parent);
  auto* popup = root->AddComponent<popup::Exception>();
  Image* panel = PopupParts::Panel(root->GetTransform(), {600, 480});
  popup->backgroundImage = panel;
  popup->titleImage = Icon(panel->GetTransform(), "PopupResources/Icon/warning_circle");
  popup->maxIconSize = {140, 140};
  popup->titleText = PopupParts::Title(panel->GetTransform(), "");
  Text* label = nullptr;
  popup->confirmButton = PopupParts::Button("ConfirmButton", panel->GetTransform(), {0, -160}, BUTTON_SIZE,
                                            PopupParts::BUTTON, "", &label);
  popup->confirmText = label;
  popup->exitButton = PopupParts::ExitButton(panel->GetTransform());
  return root;
}

GameObject* BuildHome(Transform* parent) {
  GameObject* root = PopupParts::Root("Home", parent);
  auto* popup = root->AddComponent<popup::Home>();
  Image* panel = PopupParts::Panel(root->GetTransform(), {600, 560});
  popup->backgroundImage = panel;
  popup->titleImage = Icon(panel->GetTransform(), "PopupResources/Icon/quit_moxi");
  popup->maxIconSize = {170, 170};
  popup->titleText = PopupParts::Title(panel->GetTransform(), "");
  RectTransform* subRect = PopupParts::Rect("SubTitle", panel->GetTransform(), {0.5f, 1}, {0.5f, 1},
                                            {0, -360}, {PopupStyle::TITLE_MAX_WIDTH, 40});
  popup->subTitleText =
      PopupParts::Label(subRect, "", PopupStyle::BODY_FONT_SIZE, PopupStyle::INK,
                        engine::ETextAnchor::UpperCenter, false, true, PopupStyle::TITLE_MAX_WIDTH);
  popup->textInterval = 16;
  Text* label = nullptr;
  popup->confirmButton = PopupParts::Button("ConfirmButton", panel->GetTransform(), {0, -200}, BUTTON_SIZE,
                                            PopupParts::BUTTON, "", &label);
  popup->confirmText = label;
  popup->exitButton = PopupParts::ExitButton(panel->GetTransform());
  return root;
}

GameObject* BuildPrivacyPolicy(Transform* parent) {
  GameObject* root = PopupParts::Root("PrivacyPolicy", parent);
  auto* popup = root->AddComponent<popup::PrivacyPolicy>();
  popup->linkColor = PopupStyle::LINK;
  // A fixed layout: the notice's links must stay where its text put them.
  constexpr engine::Vector2 PANEL_SIZE{860, 460};
  Image* panel = PopupParts::Panel(root->GetTransform(), PANEL_SIZE);
  popup->backgroundImage = panel;
  Transform* p = panel->GetTransform();
  RectTransform* titleRect = PopupParts::Rect("Title", p, {0.5f, 1}, {0.5f, 1}, {0, -56}, {700, 56});
  popup->titleText = PopupParts::Label(titleRect, "", PopupStyle::TITLE_FONT_SIZE, PopupStyle::INK,
                                       engine::ETextAnchor::MiddleCenter, true, false);
  popup->titleText->raycastTarget = true;
  titleRect->GetGameObject()->AddComponent<server::HyperLinkText>();
  RectTransform* bodyRect = PopupParts::Rect("SubTitle", p, {0.5f, 1}, {0.5f, 1}, {0, -136}, {720, 150});
  Text* body = PopupParts::Label(bodyRect, "", PopupStyle::BODY_FONT_SIZE, PopupStyle::INK,
                                 engine::ETextAnchor::MiddleCenter, false, false);
  body->raycastTarget = true;  // its links are tapped
  bodyRect->GetGameObject()->AddComponent<server::HyperLinkText>();
  body->lineSpacing = 1.3f;
  popup->subTitleText = body;
  Text* label = nullptr;
  popup->confirmButton = PopupParts::Button(
      "ConfirmButton", p, {0, -(PANEL_SIZE.y * 0.5f - PopupStyle::BUTTON_HEIGHT * 0.5f - 53)},
      {320, PopupStyle::BUTTON_HEIGHT}, PopupParts::BUTTON, "", &label);
  popup->confirmText = label;
  popup->exitButton = PopupParts::ExitButton(p);
  return root;
}

}  // namespace tulvi::game::scenes
