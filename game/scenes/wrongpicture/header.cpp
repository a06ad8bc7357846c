// The spot-the-difference headers: the bar with the back button, the single-play level, stars and hint
// button, the versus gauges and stage number.
#include <array>
#include <string>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/common/back_key.h"
#include "game/common/ui_button.h"
#include "game/scenes/kit/scene_art.h"
#include "game/scenes/kit/template_art.h"
#include "game/scenes/kit/ui.h"
#include "game/scenes/wrongpicture/scene_parts.h"
#include "game/scenes/wrongpicture/templates.h"
#include "game/wrongpicture/hint_button_controller.h"
#include "game/wrongpicture/icon_vs_gauge.h"
#include "game/wrongpicture/star_controller.h"

namespace tulvi::game::scenes {

using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::Transform;
using engine::Vector2;

namespace {

constexpr const char* HEADER_BAR_ART = "UI/Common/header_bar";
constexpr const char* HINT_ART = "UI/Game/btn_hint";
constexpr const char* GAUGE_EMPTY_ART = "UI/Versus/gauge_empty";
constexpr const char* GAUGE_FULL_ART = "UI/Versus/gauge_full";
constexpr std::array<const char*, 4> CHARACTER_NAMES = {"moxi", "zeda", "vilo", "tobtob"};
constexpr float BUTTON_SIZE = 104;
constexpr float PORTRAIT_SIZE = 96;
constexpr float SLOT_SIZE = 52;
// Slots are 52 wide on a 62-unit step, which leaves a gap of 10 between neighbours.
constexpr float SLOT_SPACING = 62;

// Centred on the header's centre line, at anchorX along the top edge.
RectTransform* TopRect(const std::string& name, Transform* parent, float anchorX, Vector2 position,
                       Vector2 size) {
  // The anchor is on the top edge and the pivot is the rect's own centre, so position is an offset
  // from the header's centre line. A y of 0 lands 62 units below the top edge whatever the height
  // of the part.
  return kit::Rect(name, parent, {anchorX, 1}, kit::CENTRE,
                   {position.x, WrongPicStyle::HEADER_Y + position.y}, size);
}

// The index in this list is the index in CHARACTER_NAMES, so art that comes back null keeps its
// place instead of shifting the later portraits. The name "moxi" gives "Character/moxi/moxi_face".
std::vector<engine::SpritePtr> Portraits() {
  std::vector<engine::SpritePtr> portraits;
  for (const char* name : CHARACTER_NAMES) {
    portraits.push_back(TemplateArtOrNull(fmt::format("Character/{0}/{0}_face", name)));
  }
  return portraits;
}

// Builds one half of the versus header. The ai flag picks the gauge type, the colour of the
// portrait disc and the side of the screen; the layout is otherwise a mirror image.
wrongpicture::IconVsGauge* Gauge(const std::string& name, Transform* parent, bool ai) {
  GameObject* root = kit::Root(name, parent);
  auto* gauge = root->AddComponent<wrongpicture::IconVsGauge>();
  gauge->eType = ai ? wrongpicture::IconVsGauge::EType::AI : wrongpicture::IconVsGauge::EType::User;
  gauge->sprEmpty = TemplateArtOrNull(GAUGE_EMPTY_ART);
  gauge->sprFull = TemplateArtOrNull(GAUGE_FULL_ART);
  gauge->sprCharacter = Portraits();
  // Offsets are measured from the middle of the top edge, so the sign alone mirrors them: the
  // user's portrait is centred at -470 and the opponent's at +470.
  const float side = ai ? 1.0f : -1.0f;
  RectTransform* frame = TopRect("PortraitFrame", root->GetTransform(), 0.5f, {side * 470, 0},
                                 {PORTRAIT_SIZE + 10, PORTRAIT_SIZE + 10});
  kit::Art(frame, SceneArt::Disc(128, ai ? WrongPicStyle::CORAL : WrongPicStyle::SKY, kit::INK, 6));
  RectTransform* portrait = kit::Centred("Portrait", frame, {0, 0}, {PORTRAIT_SIZE - 6, PORTRAIT_SIZE - 6});
  gauge->imgCharacter = kit::Art(portrait, nullptr);
  // Slot 0 is the outermost, next to the portrait, and slot 4 the innermost: 380 - 62 * 0 = 380
  // and 380 - 62 * 4 = 132. The inner edge of slot 4 is then at 106, clear of the stage badge,
  // which reaches 50 from the middle.
  for (int i = 0; i < 5; ++i) {
    // The child's slots fill towards the middle from the left, the opponent's from the right.
    const float x = side * (380 - SLOT_SPACING * static_cast<float>(i));
    RectTransform* slot =
        TopRect(fmt::format("Slot{0}", i), root->GetTransform(), 0.5f, {x, 0}, {SLOT_SIZE, SLOT_SIZE});
    // The order of this list is the order of the slots from the outside in, so it must stay the
    // order of the loop.
    gauge->imgGaugeStep.emplace_back(kit::Art(slot, gauge->sprEmpty));
  }
  return gauge;
}

}  // namespace

HeaderParts BuildHeaderBar(Transform* canvas) {
  HeaderParts parts;
  // The bar is 1296 wide and pushed up by 6, so it overhangs the 1280 view by 8 on either side and
  // its top edge is out of sight. Its lower edge still falls at HEADER_HEIGHT: 130 - 6 = 124.
  RectTransform* bar =
      kit::Rect("HeaderBar", canvas, kit::TOP, kit::TOP, {0, 6}, {1296, WrongPicStyle::HEADER_HEIGHT + 6});
  kit::Picture(bar, HEADER_BAR_ART)->raycastTarget = true;
  parts.header = bar->GetGameObject();
  // A child of the canvas and not of the bar, so switching parts.header off doesn't take the back
  // button with it.
  RectTransform* back = kit::Rect("BackButton", canvas, kit::TOP_LEFT, kit::CENTRE,
                                  {72, WrongPicStyle::HEADER_Y}, {BUTTON_SIZE, BUTTON_SIZE});
  common::UIButton* button = kit::ButtonOn(kit::Art(back, TemplateArtOrNull(kit::BACK_ART)));
  back->GetGameObject()->AddComponent<common::BackKey>();
  parts.backButton = button;
  return parts;
}

SingleHeaderParts BuildSingleHeader(Transform* canvas) {
  SingleHeaderParts parts;
  // The level, stars and hint button hang from this one root, so parts.root shows or hides them
  // together. The bar and back button are built apart from it.
  GameObject* root = kit::Root("SingleHeader", canvas);
  parts.root = root;

  // The left pivot makes the text start at x 140 and grow to the right, 16 units past the back
  // button, whose right edge is at 72 + 52 = 124.
  RectTransform* level = kit::Rect("Level", root->GetTransform(), kit::TOP_LEFT, kit::LEFT,
                                   {140, WrongPicStyle::HEADER_Y}, {280, 56});
  parts.level = kit::Label(level, "Level 1/20",
                           {.fontSize = 40, .alignment = engine::ETextAnchor::MiddleLeft, .bold = true});

  RectTransform* anchor = TopRect("StarAnchor", root->GetTransform(), 0.5f, {50, 0}, {10, 10});
  RectTransform* row = kit::Centred("StarRow", anchor, {0, 0}, {10, 10});
  auto* stars = row->GetGameObject()->AddComponent<wrongpicture::StarController>();
  // This is a template key and not an object; RegisterWrongPicTemplates has to have registered it
  // before a star can be made from it.
  stars->starTemplate = ICON_STAR_TEMPLATE;
  stars->padding = 72;
  parts.stars = stars;

  RectTransform* hint =
      TopRect("HintButton", root->GetTransform(), 1, {-84, 0}, {BUTTON_SIZE + 6, BUTTON_SIZE + 6});
  common::UIButton* button = kit::ButtonOn(kit::Art(hint, TemplateArtOrNull(HINT_ART)));
  // The badge hangs over the button's lower right corner. Its lower edge is at -62 - 36 - 25 =
  // -123, just inside the 124 units of the header.
  RectTransform* badge = kit::Centred("CountBadge", hint, {38, -36}, {50, 50});
  kit::Art(badge, SceneArt::Disc(64, WrongPicStyle::CORAL, kit::INK, 4));
  Text* label = kit::Label(kit::Centred("Count", badge, {0, 1}, {60, 40}), "6",
                           {.fontSize = 26, .color = engine::Color::White(), .bold = true});
  // A bare marker at the button's centre that gives the controller a position to refer to.
  GameObject* gizmo = kit::Centred("Gizmo", hint, {0, 0}, {1, 1})->GetGameObject();
  auto* controller = hint->GetGameObject()->AddComponent<wrongpicture::HintButtonController>();
  controller->txtHintCount = label;
  controller->uiButton = button;
  controller->objGizmo = gizmo;
  parts.hint = controller;
  parts.hintButton = button;
  return parts;
}

VsHeaderParts BuildVsHeader(Transform* canvas) {
  VsHeaderParts parts;
  GameObject* root = kit::Root("VsHeader", canvas);
  parts.root = root;
  parts.user = Gauge("UserGauge", root->GetTransform(), false);
  parts.ai = Gauge("AiGauge", root->GetTransform(), true);
  // Shares the anchor and centre line of the two gauges and fills the space between their
  // innermost slots.
  RectTransform* badge = TopRect("StageBadge", root->GetTransform(), 0.5f, {0, 0}, {100, 100});
  kit::Art(badge, SceneArt::Disc(128, kit::SUNSHINE, kit::INK, 6));
  parts.stage =
      kit::Label(kit::Centred("Stage", badge, {0, 2}, {100, 60}), "1", {.fontSize = 44, .bold = true});
  return parts;
}

}  // namespace tulvi::game::scenes
