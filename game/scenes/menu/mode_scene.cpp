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
#include "game/scenes/menu/scene_parts.h"
#include "game/scenes/menu/scenes.h"
#include "game/scenes/popup/parts.h"

namespace tulvi::game::scenes {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

namespace {

constexpr Vector2 CARD_SIZE{380, 416};
constexpr Vector2 SINGLE_AT{410, 380};
constexpr Vector2 VS_AT{870, 380};

// A mode card: the button, its title in the card's light lower part and its count on a pill below it,
// the pill led by a picture of what is counted (medals, versus wins) so it reads before reading.
common::UIButton* ModeCard(engine::Transform* canvas, const std::string& name, Vector2 at, const std::string& art,
                           const std::string& countIcon, engine::Text** header, engine::Text** count) {
  common::UIButton* button = MenuSceneParts::PictureButton(name, canvas, at, CARD_SIZE, art);
  *header = MenuSceneParts::Label(PopupParts::Rect("Header", button->GetTransform(), {0.5f, 0}, {0.5f, 0.5f}, {0, 62}, {320, 64}),
                                  42, false);
  RectTransform* pill = PopupParts::Rect("Count", button->GetTransform(), {0.5f, 0}, {0.5f, 0.5f}, {0, -46}, {240, 74});
  PopupParts::Picture(pill, PopupParts::BUTTON)->raycastTarget = false;
  PopupParts::Picture(PopupParts::Rect("Icon", pill, {0, 0.5f}, {0.5f, 0.5f}, {34, 4}, {92, 92}), countIcon)->raycastTarget =
      false;
  RectTransform* text = PopupParts::Stretched("Text", pill);
  text->SetOffsetMin({70, 0});
  *count = MenuSceneParts::Label(text, 38, false);
  return button;
}

// The test panel: the opponent's step, and a number stored as the versus win count.
void TestPanel(engine::Transform* canvas, menu::VSModeUIController* controller) {
  RectTransform* panel = MenuSceneParts::At("TestPanel", canvas, {1050, 690}, {420, 50});
  RectTransform* listRect = PopupParts::Rect("Dropdown", panel, {0, 0.5f}, {0, 0.5f}, {0, 0}, {160, 46});
  listRect->GetGameObject()->AddComponent<engine::Image>()->SetColor({1, 1, 1, 0.9f});
  auto* list = listRect->GetGameObject()->AddComponent<engine::Dropdown>();
  std::vector<std::string> steps;
  for (int i = 1; i <= 12; ++i) steps.push_back("Step" + std::to_string(i));
  steps.push_back("HellMode");
  list->AddOptions(steps);
  list->SetCaptionText(MenuSceneParts::Label(PopupParts::Stretched("Label", listRect), 24, false));
  list->RefreshShownValue();

  RectTransform* fieldRect = PopupParts::Rect("InputField", panel, {0, 0.5f}, {0, 0.5f}, {170, 0}, {140, 46});
  fieldRect->GetGameObject()->AddComponent<engine::Image>()->SetColor({1, 1, 1, 0.9f});
  auto* field = fieldRect->GetGameObject()->AddComponent<engine::InputField>();
  field->SetTextComponent(MenuSceneParts::Label(PopupParts::Stretched("Text", fieldRect), 24, false));

  RectTransform* buttonRect = PopupParts::Rect("Button", panel, {0, 0.5f}, {0, 0.5f}, {320, 0}, {100, 46});
  PopupParts::Picture(buttonRect, PopupParts::BUTTON_BLUE)->raycastTarget = true;
  auto* apply = buttonRect->GetGameObject()->AddComponent<engine::Button>();
  MenuSceneParts::Label(PopupParts::Stretched("Text", buttonRect), 24, false)->SetText("Set");

  controller->dropdown = list;
  controller->inputField = field;
  controller->button = apply;
}

}  // namespace

void BuildModeScene() {
  engine::Camera* camera = MenuSceneParts::CameraAndEvents();
  MenuSceneParts::Backdrop("UI/Background/bg_mode");
  RectTransform* canvas = MenuSceneParts::Canvas(camera);

  GameObject* controllerObject = GameObject::Create("VSModeUIController");
  auto* controller = controllerObject->AddComponent<menu::VSModeUIController>();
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
  controller->btnBack = MenuSceneParts::BackButton(canvas);
  if (engine::Application::IsDevelopmentBuild()) TestPanel(canvas, controller);
  controller->imgBlockScreen = MenuSceneParts::BlockScreen(canvas);

  // The veil, its hole over the single card, and the hand pointing at it.
  GameObject* tutorial = GameObject::Create("ObjTutorial");
  const engine::Vector3 hole = MenuSceneParts::WorldPoint(SINGLE_AT);
  tutorial->GetTransform()->SetPosition({hole.x, hole.y, 0});
  controller->sprMaskBackground =
      MenuSceneParts::TutorialVeil(tutorial->GetTransform(), {CARD_SIZE.x / 100 + 0.16f, CARD_SIZE.y / 100 + 0.16f}, 0.5f, {0, 0});
  if (GameObject* hand = engine::Templates::Instantiate(HAND_GUIDE_CLICK_TEMPLATE, tutorial->GetTransform())) {
    hand->GetTransform()->SetLocalPosition({0.6f, -0.9f, 0});
    controller->handGuideClick = hand->GetComponent<guide::HandGuideClick>();
  }
  tutorial->SetActive(false);
  controller->objTutorial = tutorial;
}

}  // namespace tulvi::game::scenes
