// The spot-the-difference mode screen: the single and versus cards with their progress, the first visit's
// veil pointing at the single card, and in development builds the test panel.
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/common/ui_button.h"
#include "game/guide/hand_guide_click.h"
#include "game/menu/vs_mode_ui_controller.h"
#include "game/scenes/guide/templates.h"
#include "game/scenes/kit/screen.h"
#include "game/scenes/kit/ui.h"
#include "game/scenes/menu/scene_parts.h"
#include "game/scenes/menu/scenes.h"

namespace tulvi::game::scenes {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

namespace {

// In canvas layout units. The two cards stand 460 apart and are 380 wide, which leaves a gap of 80
// between them. SINGLE_AT and CARD_SIZE also place and size the hole of the tutorial veil, so
// moving or resizing the single card takes the hole along.
constexpr Vector2 CARD_SIZE{380, 416};
constexpr Vector2 SINGLE_AT{410, 380};
constexpr Vector2 VS_AT{870, 380};

// A mode card: the button, its title in the card's light lower part and its count on a pill below it,
// the pill led by a picture of what is counted (medals, versus wins) so it reads before reading.
common::UIButton* ModeCard(engine::Transform* canvas, const std::string& name, Vector2 at, const std::string& art,
                           const std::string& countIcon, engine::Text** header, engine::Text** count) {
  // Both labels start empty and go back through header and count, which are written without a
  // check and so must not be null. The title's centre lies 62 above the card's bottom edge; at 64
  // high it covers 30 to 94.
  common::UIButton* button = kit::ButtonOn(kit::Picture(kit::FromTopLeft(name, canvas, at, CARD_SIZE), art));
  *header =
      kit::Label(kit::Rect("Header", button->GetTransform(), kit::BOTTOM, kit::CENTRE, {0, 62}, {320, 64}),
                 "", MenuLabel(42));
  // Anchored to the card's bottom edge with its centre 46 below it: at 74 high the pill starts 9
  // below the card.
  RectTransform* pill =
      kit::Rect("Count", button->GetTransform(), kit::BOTTOM, kit::CENTRE, {0, -46}, {240, 74});
  // The pill and its icon are decoration and are no raycast targets. The icon is 92 high on a pill
  // of 74, so it sticks out 13 above and 5 below; the text starts at 70 from the left to leave it
  // room.
  kit::Picture(pill, kit::BUTTON_ART)->raycastTarget = false;
  kit::Picture(kit::Rect("Icon", pill, kit::LEFT, kit::CENTRE, {34, 4}, {92, 92}), countIcon)->raycastTarget = false;
  *count = kit::Label(kit::Stretched("Text", pill, {.left = 70}), "", MenuLabel(38));
  return button;
}

// The test panel: the opponent's step, and a number stored as the versus win count.
void TestPanel(engine::Transform* canvas, menu::VSModeUIController* controller) {
  // The widgets fill the 420 width from the left: the list 0 to 160, the field 170 to 310, the
  // button 320 to 420.
  RectTransform* panel = kit::FromTopLeft("TestPanel", canvas, {1050, 690}, {420, 50});
  RectTransform* listRect = kit::Rect("Dropdown", panel, kit::LEFT, kit::LEFT, {0, 0}, {160, 46});
  listRect->GetGameObject()->AddComponent<engine::Image>()->SetColor({1, 1, 1, 0.9f});
  auto* list = listRect->GetGameObject()->AddComponent<engine::Dropdown>();
  std::vector<std::string> steps;
  // An option's index is its place in this list: 0 is Step1, 11 is Step12 and 12 is HellMode.
  // Inserting an entry shifts the ones after it.
  for (int i = 1; i <= 12; ++i) steps.push_back("Step" + std::to_string(i));
  steps.push_back("HellMode");
  list->AddOptions(steps);
  list->SetCaptionText(kit::Label(kit::Stretched("Label", listRect), "", MenuLabel(24)));
  // Called once both the options and the caption label are set, as it shows the current option in
  // that label.
  list->RefreshShownValue();

  RectTransform* fieldRect = kit::Rect("InputField", panel, kit::LEFT, kit::LEFT, {170, 0}, {140, 46});
  fieldRect->GetGameObject()->AddComponent<engine::Image>()->SetColor({1, 1, 1, 0.9f});
  auto* field = fieldRect->GetGameObject()->AddComponent<engine::InputField>();
  field->SetTextComponent(kit::Label(kit::Stretched("Text", fieldRect), "", MenuLabel(24)));

  RectTransform* buttonRect = kit::Rect("Button", panel, kit::LEFT, kit::LEFT, {320, 0}, {100, 46});
  kit::Picture(buttonRect, kit::BUTTON_BLUE_ART)->raycastTarget = true;
  auto* apply = buttonRect->GetGameObject()->AddComponent<engine::Button>();
  kit::Label(kit::Stretched("Text", buttonRect), "Set", MenuLabel(24));

  // These three fields are filled here alone, and TestPanel runs only in development builds; in
  // other builds they keep the values the controller starts with.
  controller->dropdown = list;
  controller->inputField = field;
  controller->button = apply;
}

}  // namespace

// Creates the controller early and fills its fields as each part is built. The camera has to come
// first because the canvas is made with it. Two spaces are in play: the cards and buttons are laid
// out on the canvas, while the veil and the hand are world objects.
void BuildModeScene() {
  engine::Camera* camera = kit::MainCamera(kit::CREAM);
  kit::EventSystem();
  kit::Backdrop("UI/Background/bg_mode");
  RectTransform* canvas =
      kit::Canvas("Canvas", nullptr, {.camera = camera, .layer = "UI", .order = MenuStyle::CANVAS_ORDER});

  GameObject* controllerObject = GameObject::Create("VSModeUIController");
  auto* controller = controllerObject->AddComponent<menu::VSModeUIController>();
  // ModeCard fills these through its out parameters; they are handed to the controller once both
  // cards exist.
  engine::Text* singleHeader = nullptr;
  engine::Text* singleCount = nullptr;
  engine::Text* vsHeader = nullptr;
  engine::Text* vsCount = nullptr;
  controller->btnSingleMode =
      ModeCard(canvas, "BtnSingleMode", SINGLE_AT, "UI/Mode/btn_single", "UI/Mode/icon_medal", &singleHeader, &singleCount);
  controller->btnVSMode = ModeCard(canvas, "BtnVSMode", VS_AT, "UI/Mode/btn_vs", "UI/Mode/icon_trophy", &vsHeader, &vsCount);
  controller->txtSingleHeader = singleHeader;
  controller->txtSingleCount = singleCount;
  controller->txtVsHeader = vsHeader;
  controller->txtVsCount = vsCount;
  controller->btnBack = BuildBackButton(canvas);
  if (engine::Application::IsDevelopmentBuild()) TestPanel(canvas, controller);
  // Built as the canvas's last child, after the cards, the back button and the test panel, so that
  // it lies over them. This builder leaves it active.
  controller->imgBlockScreen = BuildBlockScreen(canvas);

  // The veil, its hole over the single card, and the hand pointing at it.
  GameObject* tutorial = GameObject::Create("ObjTutorial");
  // The veil is a sprite in the world and not a child of the canvas, so the card's layout point is
  // converted to a world position first.
  const engine::Vector3 hole = kit::WorldPoint(SINGLE_AT);
  tutorial->GetTransform()->SetPosition({hole.x, hole.y, 0});
  // 100 layout units make one world unit. The hole is 380 / 100 + 0.16 = 3.96 wide and 416 / 100 +
  // 0.16 = 4.32 high, a margin of 0.08 on each side of the card. The offset is zero because the
  // parent already stands on the card.
  controller->sprMaskBackground = BuildTutorialVeil(
      tutorial->GetTransform(), {CARD_SIZE.x / 100 + 0.16f, CARD_SIZE.y / 100 + 0.16f}, 0.5f, {0, 0});
  // When no hand comes back, the veil still works and handGuideClick is left unset.
  if (GameObject* hand = engine::Templates::Instantiate(HAND_GUIDE_CLICK_TEMPLATE, tutorial->GetTransform())) {
    hand->GetTransform()->SetLocalPosition({0.6f, -0.9f, 0});
    controller->handGuideClick = hand->GetComponent<guide::HandGuideClick>();
  }
  // Hidden only after the veil and the hand are attached; the controller gets the reference it
  // needs to show them.
  tutorial->SetActive(false);
  controller->objTutorial = tutorial;
}

}  // namespace tulvi::game::scenes
