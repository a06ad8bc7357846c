// Templates of the kinds the popup manager does not create (ReviewStar, ReviewInput, Image4Button): screens
// that want them place them themselves.
#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/io/resources.h"
#include "engine/render/sprite.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/horizontal_or_vertical_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "game/common/ui_button.h"
#include "game/popup/image4_button.h"
#include "game/popup/review_input.h"
#include "game/popup/review_star.h"
#include "game/scenes/kit/ui.h"
#include "game/scenes/popup/templates.h"

namespace tulvi::game::scenes {

using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::Transform;

namespace {

// Sets both the number of buttons handed to the popup and the starting width of the row.
constexpr int STAR_COUNT = 5;
constexpr float STAR_SIZE = 100;
// The placeholder and the letter count, paler than the typed text.
constexpr engine::Color HINT_INK{0.6f, 0.55f, 0.5f, 1};

}  // namespace

// Builds the panel first, then a self-sizing row of star buttons near its bottom edge, and stores
// the parts in the popup's fields as they are made.
GameObject* BuildReviewStar(Transform* parent) {
  GameObject* root = kit::Root("ReviewStar", parent);
  auto* popup = root->AddComponent<popup::ReviewStar>();
  Image* panel = kit::Panel(root->GetTransform(), {800, 360});
  popup->backgroundImage = panel;
  Transform* p = panel->GetTransform();
  popup->titleText = kit::Title(p, "");
  // The starting width of 5 * 100 = 500 leaves out the gaps. With four gaps of 12 the stars need
  // 548, which the fitter below supplies; the bottom-centre pivot keeps the row centred as it
  // widens.
  RectTransform* row =
      kit::Rect("Stars", p, kit::BOTTOM, kit::BOTTOM, {0, 68}, {STAR_COUNT * STAR_SIZE, STAR_SIZE});
  auto* layout = row->GetGameObject()->AddComponent<engine::HorizontalLayoutGroup>();
  layout->spacing = 12;
  // Without forced expansion the stars stay 12 apart instead of being spread over spare width.
  layout->childForceExpandWidth = false;
  layout->childForceExpandHeight = false;
  auto* fitter = row->GetGameObject()->AddComponent<engine::ContentSizeFitter>();
  fitter->horizontalFit = engine::ContentSizeFitter::EFitMode::PreferredSize;
  popup->starsRectTr = row;
  for (int i = 0; i < STAR_COUNT; ++i) {
    // The zero position is provisional, since the layout group places the stars in the order they
    // are created.
    RectTransform* star = kit::Centred(fmt::format("Star{}", i), row, {0, 0}, {STAR_SIZE, STAR_SIZE});
    // Stars are appended in creation order, so index i in startButtons is the object named "Star"
    // plus i.
    popup->startButtons.emplace_back(kit::ButtonOn(kit::Picture(star, "PopupResources/Icon/star_empty")));
  }
  popup->exitButton = kit::ExitButton(p);
  return root;
}

// Builds a panel holding a multi-line input box with a letter counter, and a send button below it.
// Several parts are shared: the placeholder goes to both the input field and the popup, and the
// send button's image is handed over along with two sprites for it.
GameObject* BuildReviewInput(Transform* parent) {
  GameObject* root = kit::Root("ReviewInput", parent);
  auto* popup = root->AddComponent<popup::ReviewInput>();
  Image* panel = kit::Panel(root->GetTransform(), {760, 560});
  popup->backgroundImage = panel;
  Transform* p = panel->GetTransform();
  popup->titleText = kit::Title(p, "");

  // The box covers 130 to 350 units below the panel's top edge. The send button's centre lies at
  // 280 + 200 = 480, so a taller box needs the button moved or the panel enlarged.
  RectTransform* box = kit::Rect("Input", p, kit::TOP, kit::TOP, {0, -130}, {640, 220});
  kit::Picture(box, "PopupResources/popup/input_field");
  auto* field = box->GetGameObject()->AddComponent<engine::InputField>();
  field->lineType = engine::InputField::ELineType::MultiLineNewline;
  // The limit comes from the popup class, so the field and the popup work with the same number.
  field->characterLimit = popup::ReviewInput::LIMITED_INPUT_TEXT_LEN;
  // Typed text and the placeholder share the box inside its border.
  constexpr engine::RectOffset TEXT_INSETS{.left = 28, .right = 28, .top = 20, .bottom = 44};
  field->SetTextComponent(kit::Label(kit::Stretched("Text", box, TEXT_INSETS), "",
                                     {.fontSize = 28, .alignment = engine::ETextAnchor::UpperLeft}));
  Text* placeholder =
      kit::Label(kit::Stretched("Placeholder", box, TEXT_INSETS), "",
                 {.fontSize = 28, .color = HINT_INK, .alignment = engine::ETextAnchor::UpperLeft});
  field->SetPlaceholder(placeholder);
  popup->placeholderText = placeholder;
  // The counter takes up 12 to 42 units above the box's bottom edge, just under the 44 that
  // TEXT_INSETS keeps free, so typed text does not run into it. Change the two together.
  RectTransform* counterRect =
      kit::Rect("Counter", box, kit::BOTTOM_RIGHT, kit::BOTTOM_RIGHT, {-24, 12}, {160, 30});
  popup->textLimitText =
      kit::Label(counterRect, "0/200",
                 {.fontSize = 22, .color = HINT_INK, .alignment = engine::ETextAnchor::LowerRight});
  popup->contentsInput = field;

  Text* label = nullptr;
  common::UIButton* send = kit::CaptionButton("ConfirmButton", p, {0, -200}, {300, kit::BUTTON_HEIGHT},
                                              kit::BUTTON_ART, "", &label);
  popup->confirmButton = send;
  popup->confirmText = label;
  // This relies on the button's picture being on the same object as the button component.
  popup->buttonImage = send->GetGameObject()->GetComponent<Image>();
  // Both looks are loaded up front so that the popup can swap them on buttonImage. The button is
  // built with BUTTON_ART, so it starts with the active look.
  popup->activeButtonSprite = engine::Resources::Load<engine::Sprite>(kit::BUTTON_ART);
  popup->inactiveButtonSprite = engine::Resources::Load<engine::Sprite>(kit::BUTTON_OFF_ART);
  popup->exitButton = kit::ExitButton(p);
  return root;
}

// Builds four picture buttons in a two by two grid, each with a hidden shade and a hidden check
// mark that the popup receives along with the button.
GameObject* BuildImage4Button(Transform* parent) {
  GameObject* root = kit::Root("Image4Button", parent);
  auto* popup = root->AddComponent<popup::Image4Button>();
  Image* panel = kit::Panel(root->GetTransform(), {760, 600});
  Transform* p = panel->GetTransform();
  // The size is an exact fit for two columns and two rows: 2 * 260 + 40 = 560 wide and 2 * 210 +
  // 40 = 460 high. A change to the cell size or spacing has to be carried over here, or the cells
  // may wrap differently.
  RectTransform* grid = kit::Centred("Buttons", p, {0, -10}, {560, 460});
  auto* layout = grid->GetGameObject()->AddComponent<engine::GridLayoutGroup>();
  layout->cellSize = {260, 210};
  layout->spacing = {40, 40};
  for (int i = 0; i < 4; ++i) {
    RectTransform* cell = kit::Centred(fmt::format("Image{}", i), grid, {0, 0}, {260, 210});
    common::UIButton* button = kit::ButtonOn(kit::Picture(cell, kit::PANEL_ART));
    Image* dim = kit::Stretched("Dim", cell)->GetGameObject()->AddComponent<Image>();
    dim->SetColor({0, 0, 0, 0.35f});
    // The shade covers the whole cell, so it must let touches through for the button to stay
    // tappable while it is shown.
    dim->raycastTarget = false;
    dim->GetGameObject()->SetActive(false);
    // The mark's centre is 30 units in from the cell's top-right corner; at 72 across it overhangs
    // both edges by 6.
    RectTransform* checkRect = kit::Rect("Check", cell, kit::TOP_RIGHT, kit::CENTRE, {-30, -30}, {72, 72});
    Image* check = kit::Picture(checkRect, "PopupResources/popup/check_on");
    check->raycastTarget = false;
    check->GetGameObject()->SetActive(false);
    // The braces fill the entry by position, so button, shade and mark must stay in this order.
    // Entries follow the order of the cells.
    popup->imageButtons.push_back({button, dim, check});
  }
  popup->exitButton = kit::ExitButton(p);
  return root;
}

}  // namespace tulvi::game::scenes
