// Templates of the message popups: SimpleOneButton, Exception, Home and PrivacyPolicy.
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/common/ui_button.h"
#include "game/popup/exception.h"
#include "game/popup/home.h"
#include "game/popup/privacy_policy.h"
#include "game/popup/simple_one_button.h"
#include "game/scenes/kit/ui.h"
#include "game/scenes/popup/templates.h"
#include "game/server/hyper_link_text.h"

namespace tulvi::game::scenes {

using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::Transform;

namespace {

constexpr engine::Vector2 BUTTON_SIZE{300, kit::BUTTON_HEIGHT};

// The icon above the title, at the top of the panel.
Image* Icon(Transform* panel, const char* spritePath) {
  // Hangs from the panel's top and covers 67 to 207 below it, so a popup that uses it needs a
  // panel tall enough for the title and button underneath.
  Image* icon = kit::Picture(kit::Rect("Icon", panel, kit::TOP, kit::TOP, {0, -67}, {140, 140}), spritePath);
  icon->raycastTarget = false;
  return icon;
}

}  // namespace

// The pattern of the builders below as well: the popup component goes on the root, the visible
// parts go on the panel, and the popup's fields point at them. Title and caption are created
// empty.
GameObject* BuildSimpleOneButton(Transform* parent) {
  GameObject* root = kit::Root("SimpleOneButton", parent);
  auto* popup = root->AddComponent<popup::SimpleOneButton>();
  Image* panel = kit::Panel(root->GetTransform(), {600, 320});
  popup->backgroundImage = panel;
  popup->titleText = kit::Title(panel->GetTransform(), "");
  Text* label = nullptr;
  // The button's offset counts from the panel's centre: -90 in a panel 320 high puts its centre 70
  // above the bottom edge. The caption label comes back through the last argument.
  popup->confirmButton = kit::CaptionButton("ConfirmButton", panel->GetTransform(), {0, -90}, BUTTON_SIZE,
                                            kit::BUTTON_ART, "", &label);
  popup->confirmText = label;
  popup->exitButton = kit::ExitButton(panel->GetTransform());
  return root;
}

GameObject* BuildException(Transform* parent) {
  GameObject* root = kit::Root("Exception", parent);
  auto* popup = root->AddComponent<popup::Exception>();
  Image* panel = kit::Panel(root->GetTransform(), {600, 480});
  popup->backgroundImage = panel;
  popup->titleImage = Icon(panel->GetTransform(), "PopupResources/Icon/warning_circle");
  // The same 140 square that Icon gives the picture. The two are set separately, so a change of
  // size has to be made in both places.
  popup->maxIconSize = {140, 140};
  popup->titleText = kit::Title(panel->GetTransform(), "");
  Text* label = nullptr;
  // The panel is 160 taller than SimpleOneButton's to make room for the icon; the button's centre
  // is 240 - 160 = 80 above the bottom edge.
  popup->confirmButton = kit::CaptionButton("ConfirmButton", panel->GetTransform(), {0, -160}, BUTTON_SIZE,
                                            kit::BUTTON_ART, "", &label);
  popup->confirmText = label;
  popup->exitButton = kit::ExitButton(panel->GetTransform());
  return root;
}

GameObject* BuildHome(Transform* parent) {
  GameObject* root = kit::Root("Home", parent);
  auto* popup = root->AddComponent<popup::Home>();
  Image* panel = kit::Panel(root->GetTransform(), {600, 560});
  popup->backgroundImage = panel;
  popup->titleImage = Icon(panel->GetTransform(), "PopupResources/Icon/quit_moxi");
  // Larger than the 140 square the icon starts with, unlike in BuildException, where the two
  // agree.
  popup->maxIconSize = {170, 170};
  popup->titleText = kit::Title(panel->GetTransform(), "");
  // Anchored and pivoted at the top, 360 below the panel's upper edge, so that a text which grows
  // does so downwards, away from the title. The fitted label is limited to the same width as
  // titles.
  RectTransform* subRect =
      kit::Rect("SubTitle", panel->GetTransform(), kit::TOP, kit::TOP, {0, -360}, {kit::TITLE_MAX_WIDTH, 40});
  popup->subTitleText = kit::Label(
      subRect, "",
      {.alignment = engine::ETextAnchor::UpperCenter, .fitted = true, .maxWidth = kit::TITLE_MAX_WIDTH});
  popup->textInterval = 16;
  Text* label = nullptr;
  popup->confirmButton = kit::CaptionButton("ConfirmButton", panel->GetTransform(), {0, -200}, BUTTON_SIZE,
                                            kit::BUTTON_ART, "", &label);
  popup->confirmText = label;
  popup->exitButton = kit::ExitButton(panel->GetTransform());
  return root;
}

// Unlike the other popups, title and body get fixed rectangles instead of fitted ones: the title
// covers 56 to 112 below the panel's top and the body 136 to 286, a gap of 24.
GameObject* BuildPrivacyPolicy(Transform* parent) {
  GameObject* root = kit::Root("PrivacyPolicy", parent);
  auto* popup = root->AddComponent<popup::PrivacyPolicy>();
  popup->linkColor = kit::LINK;
  // A fixed layout: the notice's links must stay where its text put them.
  constexpr engine::Vector2 PANEL_SIZE{860, 460};
  Image* panel = kit::Panel(root->GetTransform(), PANEL_SIZE);
  popup->backgroundImage = panel;
  Transform* p = panel->GetTransform();
  RectTransform* titleRect = kit::Rect("Title", p, kit::TOP, kit::TOP, {0, -56}, {700, 56});
  popup->titleText = kit::Label(titleRect, "", {.fontSize = kit::TITLE_FONT_SIZE, .bold = true});
  // Needed for the HyperLinkText added next: without it the title would get no touches for its
  // links.
  popup->titleText->raycastTarget = true;
  titleRect->GetGameObject()->AddComponent<server::HyperLinkText>();
  RectTransform* bodyRect = kit::Rect("SubTitle", p, kit::TOP, kit::TOP, {0, -136}, {720, 150});
  Text* body = kit::Label(bodyRect, "", {});
  body->raycastTarget = true;  // its links are tapped
  // Must sit on the same object as the label whose links it handles, hence one for the title and
  // one for the body.
  bodyRect->GetGameObject()->AddComponent<server::HyperLinkText>();
  body->lineSpacing = 1.3f;
  popup->subTitleText = body;
  Text* label = nullptr;
  // Derived so that the button's lower edge stays 53 above the panel's, whatever the button
  // height. If the height were 100, the offset would be -(230 - 50 - 53) = -127 and the lower edge
  // at -177, with the panel ending at -230.
  popup->confirmButton =
      kit::CaptionButton("ConfirmButton", p, {0, -(PANEL_SIZE.y * 0.5f - kit::BUTTON_HEIGHT * 0.5f - 53)},
                         {320, kit::BUTTON_HEIGHT}, kit::BUTTON_ART, "", &label);
  popup->confirmText = label;
  popup->exitButton = kit::ExitButton(p);
  return root;
}

}  // namespace tulvi::game::scenes
