// The colouring scene's first-visit tutorial: a dim sheet open over the canvas (pinch and drag steps)
// or around the zoom reset button (tap step), and the three hands, in the UI camera's world.
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "game/guide/hand_guide_click.h"
#include "game/guide/hand_guide_drag.h"
#include "game/guide/hand_guide_zoom.h"
#include "game/scenes/guide/templates.h"
#include "game/scenes/kit/scene_art.h"
#include "game/scenes/kit/screen.h"
#include "game/scenes/menu/scene_parts.h"
#include "game/scenes/sketchbook/scene_parts.h"
#include "game/sketchbook/canvas/sketchbook_controller.h"

namespace tulvi::game::scenes {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

// Turns layout sizes in pixels into the UI camera's world units.
constexpr float PIXELS_PER_UNIT = 100;
// The round sheet reaches past the view's edges wherever its hole sits.
constexpr float ROUND_SHEET_WIDTH = 26, ROUND_SHEET_HEIGHT = 15;
constexpr float ROUND_HOLE = 0.7f;
// At 20 per unit, a sheet of 26 by 15 units comes to 520 by 300 texels.
constexpr int ROUND_TEXELS_PER_UNIT = 20;

// Places an instance of a hand template at a layout position. The result is null if the template
// cannot be made, so the controller's hand fields may be null.
template <class Guide>
Guide* Hand(const char* path, engine::Transform* parent, Vector2 at) {
  GameObject* go = engine::Templates::Instantiate(path, parent);
  if (!go) return nullptr;
  go->GetTransform()->SetPosition(kit::WorldPoint(at));
  return go->GetComponent<Guide>();
}

}  // namespace

// Builds every step's parts at once and stores them in the controller, which must not be null.
void BuildTutorialOverlay(sketchbook::SketchbookController* sketchbook) {
  GameObject* root = GameObject::Create("TutorialRoot");
  engine::Transform* t = root->GetTransform();
  const Vector3 canvas = kit::WorldPoint(SketchLayout::CANVAS_CENTRE);
  const Vector2 hole = SketchLayout::CANVAS_SIZE / PIXELS_PER_UNIT;
  engine::SpriteRenderer* rect = BuildTutorialVeil(t, hole, 0.3f, {canvas.x, canvas.y});
  rect->GetGameObject()->SetName("MaskingRect");

  GameObject* roundObject = GameObject::Create("MaskingRound", t);
  roundObject->GetTransform()->SetPosition(kit::WorldPoint(SketchLayout::ZOOM));
  auto* round = roundObject->AddComponent<engine::SpriteRenderer>();
  // Half the sheet's height is 7.5, more than the UI camera's 7.2 view, so it covers the screen's
  // height even with the hole at the very top or bottom.
  round->SetSprite(SceneArt::Veil(ROUND_SHEET_WIDTH, ROUND_SHEET_HEIGHT, ROUND_HOLE, ROUND_TEXELS_PER_UNIT));
  // Besides being inactive, the sheet starts at alpha 0, so it appears only once its alpha is
  // raised too.
  round->SetColor({1, 1, 1, 0});
  round->SetSortingLayerName("UI");
  round->SetSortingOrder(MenuStyle::VEIL_ORDER);
  roundObject->SetActive(false);

  sketchbook->objTutorialRoot = root;
  sketchbook->objTutorialMaskingRect = rect;
  sketchbook->objTutorialMaskingRound = round;
  sketchbook->objHandZoom =
      Hand<guide::HandGuideZoom>(HAND_GUIDE_ZOOM_TEMPLATE, t, SketchLayout::CANVAS_CENTRE);
  // The drag hand begins 80 pixels, or 0.8 units, left of the canvas centre.
  sketchbook->objHandDrag =
      Hand<guide::HandGuideDrag>(HAND_GUIDE_DRAG_TEMPLATE, t, SketchLayout::CANVAS_CENTRE - Vector2(80, 0));
  sketchbook->objHandClick = Hand<guide::HandGuideClick>(HAND_GUIDE_CLICK_TEMPLATE, t, SketchLayout::ZOOM);
  // Hides the whole tutorial at once. The round sheet has its own switch and stays off when the
  // root is turned on.
  root->SetActive(false);
}

}  // namespace tulvi::game::scenes
