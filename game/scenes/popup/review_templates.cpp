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
#include "game/scenes/popup/parts.h"
#include "game/scenes/popup/templates.h"

namespace tulvi::game::scenes {

using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::Transform;

namespace {

constexpr int STAR_COUNT = 5;
constexpr float STAR_SIZE = 100;

}  // namespace

GameObject* BuildReviewStar(Transform* parent) {
  GameObject* root = PopupParts::Root("ReviewStar", parent);
  auto* popup = root->AddComponent<popup::ReviewStar>();
  Image* panel = PopupParts::Panel(root->GetTransform(), {800, 360});
  popup->backgroundImage = panel;
  Transform* p = panel->GetTransform();
  popup->titleText = PopupParts::Title(p, "");
  RectTransform* row =
      PopupParts::Rect("Stars", p, {0.5f, 0}, {0.5f, 0}, {0, 68}, {STAR_COUNT * STAR_SIZE, STAR_SIZE});
  auto* layout = row->GetGameObject()->AddComponent<engine::HorizontalLayoutGroup>();
  layout->spacing = 12;
  layout->childForceExpandWidth = false;
  layout->childForceExpandHeight = false;
  auto* fitter = row->GetGameObject()->AddComponent<engine::ContentSizeFitter>();
  fitter->horizontalFit = engine::ContentSizeFitter::EFitMode::PreferredSize;
  popup->starsRectTr = row;
  for (int i = 0; i < STAR_COUNT; ++i) {
    RectTransform* star = PopupParts::Rect(fmt::format("Star{}", i), row, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                           {STAR_SIZE, STAR_SIZE});
    Image* image = PopupParts::Picture(star, "PopupResources/Icon/star_empty");
    auto* button = star->GetGameObject()->AddComponent<common::UIButton>();
    button->scaleTarget = image;
    button->isBasedScale = true;
    popup->startButtons.emplace_back(button);
  }
  popup->exitButton = PopupParts::ExitButton(p);
  return root;
}

GameObject* BuildReviewInput(Transform* parent) {
  GameObject* root = PopupParts::Root("ReviewInput", parent);
  auto* popup = root->AddComponent<popup::ReviewInput>();
  Image* panel = PopupParts::Panel(root->GetTransform(), {760, 560});
  popup->backgroundImage = panel;
  Transform* p = panel->GetTransform();
  popup->titleText = PopupParts::Title(p, "");

  RectTransform* box = PopupParts::Rect("Input", p, {0.5f, 1}, {0.5f, 1}, {0, -130}, {640, 220});
  PopupParts::Picture(box, "PopupResources/popup/input_field");
  auto* field = box->GetGameObject()->AddComponent<engine::InputField>();
  field->lineType = engine::InputField::ELineType::MultiLineNewline;
  field->characterLimit = popup::ReviewInput::LIMITED_INPUT_TEXT_LEN;
  RectTransform* textRect = PopupParts::Stretched("Text", box);
  textRect->SetOffsetMin({28, 44});
  textRect->SetOffsetMax({-28, -20});
  field->SetTextComponent(
      PopupParts::Label(textRect, "", 28, PopupStyle::INK, engine::ETextAnchor::UpperLeft, false, false));
  RectTransform* placeholderRect = PopupParts::Stretched("Placeholder", box);
  placeholderRect->SetOffsetMin({28, 44});
  placeholderRect->SetOffsetMax({-28, -20});
  Text* placeholder = PopupParts::Label(placeholderRect, "", 28, {0.6f, 0.55f, 0.5f, 1},
                                        engine::ETextAnchor::UpperLeft, false, false);
  field->SetPlaceholder(placeholder);
  popup->placeholderText = placeholder;
  RectTransform* counterRect = PopupParts::Rect("Counter", box, {1, 0}, {1, 0}, {-24, 12}, {160, 30});
  popup->textLimitText = PopupParts::Label(counterRect, "0/200", 22, {0.6f, 0.55f, 0.5f, 1},
                                           engine::ETextAnchor::LowerRight, false, false);
  popup->contentsInput = field;

  Text* label = nullptr;
  common::UIButton* send = PopupParts::Button("ConfirmButton", p, {0, -200}, {300, PopupStyle::BUTTON_HEIGHT},
                                              PopupParts::BUTTON, "", &label);
  popup->confirmButton = send;
  popup->confirmText = label;
  popup->buttonImage = send->GetGameObject()->GetComponent<Image>();
  popup->activeButtonSprite = engine::Resources::Load<engine::Sprite>(PopupParts::BUTTON);
  popup->inactiveButtonSprite = engine::Resources::Load<engine::Sprite>(PopupParts::BUTTON_OFF);
  popup->exitButton = PopupParts::ExitButton(p);
  return root;
}

GameObject* BuildImage4Button(Transform* parent) {
  GameObject* root = PopupParts::Root("Image4Button", parent);
  auto* popup = root->AddComponent<popup::Image4Button>();
  Image* panel = PopupParts::Panel(root->GetTransform(), {760, 600});
  Transform* p = panel->GetTransform();
  RectTransform* grid = PopupParts::Rect("Buttons", p, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -10}, {560, 460});
  auto* layout = grid->GetGameObject()->AddComponent<engine::GridLayoutGroup>();
  layout->cellSize = {260, 210};
  layout->spacing = {40, 40};
  for (int i = 0; i < 4; ++i) {
    RectTransform* cell =
        PopupParts::Rect(fmt::format("Image{}", i), grid, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {260, 210});
    Image* image = PopupParts::Picture(cell, PopupParts::PANEL);
    auto* button = cell->GetGameObject()->AddComponent<common::UIButton>();
    button->scaleTarget = image;
    button->isBasedScale = true;
    Image* dim = PopupParts::Stretched("Dim", cell)->GetGameObject()->AddComponent<Image>();
    dim->SetColor({0, 0, 0, 0.35f});
    dim->raycastTarget = false;
    dim->GetGameObject()->SetActive(false);
    RectTransform* checkRect = PopupParts::Rect("Check", cell, {1, 1}, {0.5f, 0.5f}, {-30, -30}, {72, 72});
    Image* check = PopupParts::Picture(checkRect, "PopupResources/popup/check_on");
    check->raycastTarget = false;
    check->GetGameObject()->SetActive(false);
    popup->imageButtons.push_back({button, dim, check});
  }
  popup->exitButton = PopupParts::ExitButton(p);
  return root;
}

}  // namespace tulvi::game::scenes
