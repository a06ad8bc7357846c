// The jigsaw's own buttons: the piece-count button and the hint toggle (game objects touched through
// InputManager), and the piece-count chooser on its canvas.
#include <string>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "game/common/audio_manager.h"
#include "game/common/ui_button.h"
#include "game/input/user_input.h"
#include "game/jigsaw/hint_toggle.h"
#include "game/jigsaw/popup_puzzle_count.h"
#include "game/jigsaw/puzzle_count_button.h"
#include "game/scenes/jigsaw/scene_parts.h"
#include "game/scenes/jigsaw/templates.h"
#include "game/scenes/kit/scene_art.h"
#include "game/scenes/kit/template_art.h"
#include "game/scenes/menu/scene_parts.h"
#include "game/scenes/kit/screen.h"
#include "game/scenes/kit/ui.h"

namespace tulvi::game::scenes {

using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;

namespace {

// Serves two purposes: the side of an icon in the chooser, and the art size from which Face works
// out its scale. Changing it alters both.
constexpr float ICON_SIZE = 120;
constexpr float HALO_SIZE = 140;

// A touch button at a top-left based point: a square collider of BUTTON_SIZE and its UserInput.
template <class T>
T* TouchButton(const char* name, Transform* parent, Vector2 point) {
  // T must be a component with an input field. The collider of 1.1 x 1.1 units sits on the button
  // and not on its faces, so the touch area does not depend on which face is showing.
  GameObject* go = GameObject::Create(name, parent);
  go->GetTransform()->SetPosition(kit::WorldPoint(point));
  go->AddComponent<engine::BoxCollider2D>()->size = Vector2(JigsawLayout::BUTTON_SIZE / 100);
  auto* input = go->AddComponent<input::UserInput>();
  input->useClick = true;
  auto* button = go->AddComponent<T>();
  button->input = input;
  return button;
}

// A face of a touch button: its art scaled to the button's size.
GameObject* Face(const std::string& name, Transform* parent, const std::string& art) {
  // Nothing here hides a face, and the faces of one button share their place and order. Choosing
  // the one to show is left to the component that holds them.
  GameObject* go = GameObject::Create(name, parent);
  auto* renderer = go->AddComponent<engine::SpriteRenderer>();
  renderer->SetSprite(TemplateArtOrNull(art));
  renderer->SetSortingOrder(JigsawOrder::BUTTONS);
  // 110 / 120 makes the scale about 0.92.
  go->GetTransform()->SetLocalScale(engine::Vector3(JigsawLayout::BUTTON_SIZE / ICON_SIZE));
  return go;
}

// i is an index into PIECES_BY_COUNT, not a number of pieces. Subtracting 2 centres a row of five:
// x is -328, -164, 0, 164 and 328, and toggles 144 wide leave gaps of 20. Another number of
// choices would need another middle index.
engine::Toggle* CountToggle(int i, RectTransform* row, engine::ToggleGroup* group) {
  const int pieces = jigsaw::PIECES_BY_COUNT[static_cast<size_t>(i)];
  const Vector2 size = JigsawLayout::CHOOSER_TOGGLE;
  RectTransform* rect =
      kit::Rect(fmt::format("Toggle{0}", pieces), row, kit::CENTRE, kit::CENTRE,
                       {JigsawLayout::CHOOSER_SPACING * static_cast<float>(i - 2), 0}, size);
  // The halo behind the icon marks the count in use.
  RectTransform* halo =
      kit::Rect("Check", rect, kit::CENTRE, kit::CENTRE, {0, 22}, {HALO_SIZE, HALO_SIZE});
  // The halo's object has to be created before the icon's, as only the order of the siblings keeps
  // it behind. Being 140 wide against 120, it shows as a rim of 10 pixels.
  auto* check = halo->GetGameObject()->AddComponent<engine::Image>();
  check->SetSprite(SceneArt::Disc(160, JigsawStyle::SUNSHINE, JigsawStyle::INK, 5));
  // Decoration only; touches are taken by the hit image on the toggle itself.
  check->raycastTarget = false;
  RectTransform* iconRect =
      kit::Rect("Icon", rect, kit::CENTRE, kit::CENTRE, {0, 22}, {ICON_SIZE, ICON_SIZE});
  auto* icon = iconRect->GetGameObject()->AddComponent<engine::Image>();
  icon->SetSprite(TemplateArtOrNull(JigsawArt::COUNT + std::to_string(pieces)));
  // Halo and icon are raised by 22 to make room for the number: in a toggle 190 high the halo
  // spans 47 to 187 from the bottom and the label 2 to 42.
  RectTransform* labelRect = kit::Rect("Label", rect, kit::BOTTOM, kit::BOTTOM, {0, 2}, {size.x, 40});
  kit::Label(labelRect, std::to_string(pieces), {.fontSize = 34, .color = JigsawStyle::INK, .bold = true});
  // A transparent hit area over the whole toggle.
  auto* hit = rect->GetGameObject()->AddComponent<engine::Image>();
  hit->SetColor({1, 1, 1, 0});
  auto* toggle = rect->GetGameObject()->AddComponent<engine::Toggle>();
  // The toggle shows and hides the halo as its check mark, so no other code has to keep the two in
  // step.
  toggle->SetGraphic(check);
  toggle->SetGroup(group);
  // Reacts only to switching on. A change of choice also switches the old toggle off, and without
  // the test the sound would be played twice. Added after SetGroup, so joining the group makes no
  // sound.
  toggle->onValueChanged.AddListener(toggle, [](bool on) {
    if (on) common::AudioManager::Instance()->PlayEffect(common::UIButton::BUTTON_SOUND);
  });
  return toggle;
}

}  // namespace

jigsaw::PuzzleCountButton* BuildPuzzleCountButton(Transform* parent) {
  auto* button =
      TouchButton<jigsaw::PuzzleCountButton>("PuzzleCountButton", parent, JigsawLayout::COUNT_BUTTON);
  // The icon's index is the position in PIECES_BY_COUNT, the same order as the chooser's toggles
  // and the puzzle table, so one index selects the matching entry in each.
  for (int i = 0; i < jigsaw::PUZZLE_COUNT_CHOICES; ++i) {
    const int pieces = jigsaw::PIECES_BY_COUNT[static_cast<size_t>(i)];
    button->icons[static_cast<size_t>(i)] = Face(fmt::format("Icon{0}", pieces), button->GetTransform(),
                                                 JigsawArt::COUNT + std::to_string(pieces));
  }
  return button;
}

jigsaw::HintToggle* BuildHintToggle(Transform* parent) {
  auto* toggle = TouchButton<jigsaw::HintToggle>("HintToggle", parent, JigsawLayout::HINT_TOGGLE);
  toggle->on = Face("On", toggle->GetTransform(), JigsawArt::HINT_ON);
  toggle->off = Face("Off", toggle->GetTransform(), JigsawArt::HINT_OFF);
  return toggle;
}

// Built from back to front: a dim sheet over the whole screen that is also a button, then the
// panel with toggles and exit button. The canvas shares the layer "Popup" with the balloons, and
// its order of 200 puts it above their 100.
jigsaw::PopupPuzzleCount* BuildPopupPuzzleCount(engine::Camera* camera) {
  RectTransform* canvas = kit::Canvas(
      "CountPopupCanvas", nullptr,
      {.camera = camera, .layer = "Popup", .order = JigsawLayers::POPUP_ORDER, .expand = true});
  RectTransform* rootRect = kit::Stretched("PopupPuzzleCount", canvas);
  auto* popup = rootRect->GetGameObject()->AddComponent<jigsaw::PopupPuzzleCount>();

  RectTransform* dimRect = kit::Stretched("Dim", rootRect);
  auto* dim = dimRect->GetGameObject()->AddComponent<engine::Image>();
  dim->SetColor(JigsawStyle::DIM);
  popup->dimButton = dimRect->GetGameObject()->AddComponent<engine::Button>();

  const Vector2 panel = JigsawLayout::CHOOSER_PANEL;
  RectTransform* body = kit::Centred("Root", rootRect, {0, 0}, panel);
  popup->root = body;
  // The panel has to catch touches itself; otherwise a tap between the toggles would fall through
  // to the dim button behind it.
  kit::Panel(body, panel)->raycastTarget = true;
  RectTransform* row = kit::Centred("Toggles", body, {0, 0}, panel);
  // One group for the whole row makes the toggles exclude one another.
  auto* group = row->GetGameObject()->AddComponent<engine::ToggleGroup>();
  for (int i = 0; i < jigsaw::PUZZLE_COUNT_CHOICES; ++i)
    popup->toggles[static_cast<size_t>(i)] = CountToggle(i, row, group);
  popup->closeButton = kit::ExitButton(body);
  return popup;
}

}  // namespace tulvi::game::scenes
