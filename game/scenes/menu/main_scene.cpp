// The main screen: the row of game buttons, the header, the character panel and the first visit's veil
// over the character button.
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/io/resources.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/horizontal_or_vertical_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "game/common/scroll_button.h"
#include "game/common/ui_button.h"
#include "game/guide/hand_guide_click.h"
#include "game/menu/main_ui_controller.h"
#include "game/menu/menu.h"
#include "game/menu/pop_up_character.h"
#include "game/scenes/guide/templates.h"
#include "game/scenes/kit/screen.h"
#include "game/scenes/kit/ui.h"
#include "game/scenes/menu/scene_parts.h"
#include "game/scenes/menu/scenes.h"
#include "game/startup/check_internet_connect.h"

namespace tulvi::game::scenes {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

namespace {

// Three buttons of 380, two gaps of 36 and 60 of padding at either end make 1140 + 72 + 120 = 1332
// units, a little more than the 1280 wide view, so the row scrolls by 52. A change to this size
// shifts that balance.
constexpr Vector2 GAME_BUTTON_SIZE{380, 416};
constexpr float HEADER = MenuStyle::HEADER_BUTTON_SIZE;
constexpr const char* CHARACTER_NAMES[4] = {"moxi", "zeda", "vilo", "tobtob"};

// The three game buttons in a scrolling row.
engine::ScrollRect* GameButtons(engine::Transform* canvas, menu::MainUIController* controller) {
  // Centred 420 down and 470 high, the view covers 185 to 655 of the reference view, under the
  // header buttons centred at 70.
  RectTransform* view = kit::FromTopLeft("ScrollView", canvas, {640, 420}, {1280, 470});
  // Invisible at alpha 0, the image is there to take drags that start beside a button.
  view->GetGameObject()->AddComponent<engine::Image>()->SetColor({1, 1, 1, 0});
  view->GetGameObject()->AddComponent<engine::RectMask2D>();
  auto* list = view->GetGameObject()->AddComponent<engine::ScrollRect>();
  list->vertical = false;
  RectTransform* content = kit::Rect("Content", view, kit::LEFT, kit::LEFT, {0, 0}, {1280, 470});
  auto* row = content->GetGameObject()->AddComponent<engine::HorizontalLayoutGroup>();
  row->spacing = 36;
  row->padding = {60, 60, 0, 0};
  row->childAlignment = engine::ETextAnchor::MiddleLeft;
  row->childForceExpandWidth = false;
  row->childForceExpandHeight = false;
  content->GetGameObject()->AddComponent<engine::ContentSizeFitter>()->horizontalFit =
      engine::ContentSizeFitter::EFitMode::PreferredSize;
  list->content = content;
  list->viewport = view;
  const std::pair<const char*, const char*> games[3] = {
      {"UI/Main/btn_wrongpicture", "Data/Menu/Menu_WrongPicture"},
      {"UI/Main/btn_sketchbook", "Data/Menu/Menu_Sketchbook"},
      {"UI/Main/btn_jigsaw", "Data/Menu/Menu_Jigsaw"}};
  for (const auto& [art, data] : games) {
    // The name carries the whole art path, as in "Btn_UI/Main/btn_jigsaw", so a lookup by name has
    // to include the slashes.
    RectTransform* rect = kit::LayoutItem(std::string("Btn_") + art, content, GAME_BUTTON_SIZE);
    GameObject* item = rect->GetGameObject();
    kit::Picture(rect, art)->raycastTarget = true;
    // Created without text. Its centre is 62 above the button's bottom edge, so at 70 high it
    // covers 27 to 97, and 330 of the button's 380 leaves 25 free on each side.
    kit::Label(kit::Rect("Label", rect, kit::BOTTOM, kit::CENTRE, {0, 62}, {330, 70}), "", MenuLabel(44));
    auto* button = item->AddComponent<common::ScrollButton>();
    button->eButtonType = common::ScrollButton::EButtonType::Main;
    button->scrollRect = list;
    button->menuData = engine::Resources::Load<menu::Menu>(data);
    // The controller's list follows the order of games: wrong picture at 0, sketchbook at 1,
    // jigsaw at 2.
    controller->uiButtons.push_back(button);
  }
  return list;
}

// The header button of one kind, bound to the controller.
common::UIButton* HeaderButton(engine::Transform* canvas, menu::MainUIController* controller,
                               menu::EMainButtonType type, Vector2 at, const std::string& art) {
  common::UIButton* button = kit::ButtonOn(kit::Picture(
      kit::FromTopLeft("Header" + std::to_string(static_cast<int>(type)), canvas, at, {HEADER, HEADER}),
      art));
  const int index = static_cast<int>(type);
  // index is captured by value because this local is gone by the time a tap arrives.
  button->onComplete.AddListener(controller, [controller, index] { controller->HeaderButtonClicked(index); });
  const size_t slot = static_cast<size_t>(index);
  // A button's slot is the value of its type, not the order of creation: a type of value 3 on an
  // empty list grows it to four slots, and the lower ones keep their default until their buttons
  // are built. The test also keeps a later, smaller value from shrinking the list and dropping
  // buttons already stored.
  if (controller->headerButtons.size() <= slot) controller->headerButtons.resize(slot + 1);
  controller->headerButtons[slot] = button;
  return button;
}

// A picture filling a header button, hidden until the server's picture arrives.
engine::Image* ServerPicture(common::UIButton* button) {
  // With no insets the picture covers the whole button, and since it takes no touches, taps still
  // reach the button under it. The image is returned although its object is inactive, so the
  // controller can fill it and switch it on.
  RectTransform* rect = kit::Stretched("Picture", button->GetTransform());
  auto* image = rect->GetGameObject()->AddComponent<engine::Image>();
  image->raycastTarget = false;
  rect->GetGameObject()->SetActive(false);
  return image;
}

// The character panel: the four faces as toggles on a cream panel, and its close button.
GameObject* CharacterPanel(engine::Transform* canvas) {
  // The root fills the canvas and carries the dim, which takes touches so that they do not reach
  // the screen behind. The panel and the toggles sit in a child of their own, and that child is
  // what the controller gets as objPopUpRoot, leaving the dim out of it.
  RectTransform* root = kit::Stretched("ObjPopUpCharacter", canvas);
  auto* dim = root->GetGameObject()->AddComponent<engine::Image>();
  dim->SetColor({0, 0, 0, 0.45f});
  dim->raycastTarget = true;
  RectTransform* scaled = kit::Centred("Root", root, {0, -10}, {940, 400});
  engine::Image* panel = kit::Panel(scaled, {940, 400});
  // One group for the four toggles, so choosing a face turns the others off.
  auto* group = scaled->GetGameObject()->AddComponent<engine::ToggleGroup>();
  auto* controller = root->GetGameObject()->AddComponent<menu::PopUpCharacter>();
  controller->objPopUpRoot = scaled;
  controller->btnClose = kit::ExitButton(panel->GetTransform());
  for (int i = 0; i < 4; ++i) {
    // The centres fall at -330, -110, 110 and 330, which leaves 20 units between slots of 200. The
    // outer edges lie at 430 from the centre, inside the panel's 470.
    RectTransform* slot = kit::Centred(std::string("Toggle_") + CHARACTER_NAMES[i], scaled,
                                       {-330.0f + 220.0f * i, 0}, {200, 200});
    engine::Image* ring = kit::Picture(slot, "PopupResources/popup/check_on");
    // The ring is invisible and serves as the touch surface of the slot: the mark and the face
    // take no touches, so a tap lands here, on the object that holds the toggle.
    ring->SetColor({1, 1, 1, 0});
    ring->raycastTarget = true;
    RectTransform* highlight = kit::Centred("Selected", slot, {0, 0}, {212, 212});
    engine::Image* mark = kit::Picture(highlight, "PopupResources/popup/character_selected");
    mark->raycastTarget = false;
    RectTransform* faceRect = kit::Centred("Face", slot, {0, 0}, {180, 180});
    engine::Image* face = kit::Picture(
        faceRect, std::string("Character/") + CHARACTER_NAMES[i] + "/" + CHARACTER_NAMES[i] + "_face");
    face->raycastTarget = false;
    auto* toggle = slot->GetGameObject()->AddComponent<engine::Toggle>();
    // The mark is the toggle's graphic, so it shows only while this face is the chosen one.
    toggle->SetGraphic(mark);
    toggle->SetGroup(group);
    // Both lists grow in the same pass, so one index means the same character in each, in the
    // order of CHARACTER_NAMES.
    controller->imgCharacterFace.push_back(face);
    controller->toggles.push_back(toggle);
  }
  // Switched off once complete; the caller hands the object to the controller, which can open it
  // later.
  root->GetGameObject()->SetActive(false);
  return root->GetGameObject();
}

}  // namespace

void BuildMainScene() {
  engine::Camera* camera = kit::MainCamera(kit::CREAM);
  kit::EventSystem();
  kit::Backdrop("UI/Background/bg_main");
  RectTransform* canvas =
      kit::Canvas("Canvas", nullptr, {.camera = camera, .layer = "UI", .order = MenuStyle::CANVAS_ORDER});

  GameObject* controllerObject = GameObject::Create("MainUIController");
  controllerObject->AddComponent<startup::CheckInternetConnect>()->checkInStart = false;
  // Created before the buttons, because GameButtons and HeaderButton store each button in the
  // controller as they build it.
  auto* controller = controllerObject->AddComponent<menu::MainUIController>();
  controller->scrollRect = GameButtons(canvas, controller);
  controller->btnBack = BuildBackButton(canvas);
  using menu::EMainButtonType;
  controller->imgMoreApp = ServerPicture(
      HeaderButton(canvas, controller, EMainButtonType::MoreApp, {202, 70}, "UI/Common/btn_moreapp"));
  controller->imgYoutube = ServerPicture(
      HeaderButton(canvas, controller, EMainButtonType::Youtube, {326, 70}, "UI/Common/btn_youtube"));
  common::UIButton* character =
      HeaderButton(canvas, controller, EMainButtonType::Character, {1078, 70}, "UI/Common/btn_character");
  // Six units smaller than the button, so 3 stay free on each side, and raised by 4. It takes no
  // touches, which leaves taps to the button.
  RectTransform* characterRect =
      kit::Centred("Character", character->GetTransform(), {0, 4}, {HEADER - 6, HEADER - 6});
  auto* characterImage = characterRect->GetGameObject()->AddComponent<engine::Image>();
  characterImage->raycastTarget = false;
  controller->imgBtnCharacter = characterImage;
  // The result is not needed: HeaderButton has already bound the tap and stored the button in its
  // slot.
  HeaderButton(canvas, controller, EMainButtonType::Option, {1202, 70}, "UI/Common/btn_setting");
  // Built after the list and the header, so as a later child of the canvas it draws over both.
  controller->objPopUpCharacter = CharacterPanel(canvas);
  controller->imgBlockScreen = BuildBlockScreen(canvas);

  // The veil and the hand; the controller moves the hole onto the character button.
  GameObject* tutorial = GameObject::Create("ObjTutorial");
  // The veil has an object of its own under the tutorial, so it can be switched without the hand,
  // while switching the tutorial affects both.
  GameObject* masking = GameObject::Create("ObjMasking", tutorial->GetTransform());
  // The veil is a world object, so canvas units are divided by 100; dividing by 200 also halves
  // them. A header size of 106 would give (106 - 6) / 200 = 0.5, half the side of the character
  // picture.
  const float half = (HEADER - 6) / 200.0f;
  controller->sprMaskBackground = BuildTutorialVeil(
      masking->GetTransform(), {HEADER / 100 + 0.24f, HEADER / 100 + 0.24f}, 1.0f, {half, half});
  controller->objMasking = masking;
  // When the template yields no object, handGuideClick keeps its default and the rest of the scene
  // is still built.
  if (GameObject* hand = engine::Templates::Instantiate(HAND_GUIDE_CLICK_TEMPLATE, tutorial->GetTransform()))
    controller->handGuideClick = hand->GetComponent<guide::HandGuideClick>();
  // Hidden after its children are in place, so the screen opens without the tutorial until the
  // controller switches it on.
  tutorial->SetActive(false);
  controller->objTutorial = tutorial;
}

}  // namespace tulvi::game::scenes
