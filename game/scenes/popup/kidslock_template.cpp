// Template of the parental gate: the question on top, the three colour circles in a row below it.
#include "engine/core/game_object.h"
#include "engine/ui/horizontal_or_vertical_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/common/ui_button.h"
#include "game/popup/kidslock.h"
#include "game/scenes/kit/ui.h"
#include "game/scenes/popup/templates.h"

namespace tulvi::game::scenes {

using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Transform;

namespace {

// Three circles and two gaps make 3 * 150 + 2 * 44 = 538, which leaves 91 on each side of the 720
// wide panel.
constexpr float CIRCLE_SIZE = 150;
constexpr float CIRCLE_SPACING = 44;

// The row places the circles by their sizes, so pressing scales them instead (ButtonOn).
common::UIButton* Circle(const char* name, Transform* row, const char* spritePath) {
  // The position is only a start value, as the row's layout group sets the real one.
  return kit::ButtonOn(kit::Picture(kit::Centred(name, row, {0, 0}, {CIRCLE_SIZE, CIRCLE_SIZE}), spritePath));
}

}  // namespace

// Adds the gate to the root first, then fills its fields as the parts are built. The title is left
// empty here.
GameObject* BuildKidslock(Transform* parent) {
  GameObject* root = kit::Root("Kidslock", parent);
  auto* gate = root->AddComponent<popup::Kidslock>();
  Image* panel = kit::Panel(root->GetTransform(), {720, 480});
  gate->backgroundImage = panel;
  Transform* p = panel->GetTransform();
  gate->titleText = kit::Title(p, "");

  // The row hangs from its top edge: it starts 200 below the panel's top and ends at 350 of 480.
  RectTransform* row = kit::Rect("Circles", p, kit::TOP, kit::TOP, {0, -200},
                                 {3 * CIRCLE_SIZE + 2 * CIRCLE_SPACING, CIRCLE_SIZE});
  auto* layout = row->GetGameObject()->AddComponent<engine::HorizontalLayoutGroup>();
  layout->spacing = CIRCLE_SPACING;
  layout->childAlignment = engine::ETextAnchor::MiddleCenter;
  // Without forced expansion the circles keep the spacing of 44 even if the row is made wider than
  // they need.
  layout->childForceExpandWidth = false;
  layout->childForceExpandHeight = false;
  gate->buttonsRect = row;
  // The layout follows child order, so the order of these three calls is the order on screen from
  // left to right. Swapping them moves the circles, while the field each colour belongs to stays
  // the same.
  gate->circle1Button = Circle("Yellow", row, "PopupResources/Icon/kidslock_circle_yellow");
  gate->circle2Button = Circle("Green", row, "PopupResources/Icon/kidslock_circle_green");
  gate->circle3Button = Circle("Blue", row, "PopupResources/Icon/kidslock_circle_blue");
  gate->exitButton = kit::ExitButton(p);
  return root;
}

}  // namespace tulvi::game::scenes
