/*
 * Builds a screen of UI objects in code when the registered scene is loaded. Rect creates a sized
 * and placed object under a parent, and Label fills a parent with centred text; Build composes the
 * title, the tap counter and the tile list from these two. The tap count lives in the button's
 * listener, which rewrites the counter text on each tap.
 */
#include "app/ui_demo_scene.h"

#include <memory>
#include <string>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"

using namespace tulvi::engine;

namespace tulvi::app {
namespace {

RectTransform* Rect(const std::string& name, Transform* parent, Vector2 at, Vector2 size) {
  RectTransform* rt = GameObject::Create(name, parent)->AddComponent<RectTransform>();
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(at);
  return rt;
}

Text* Label(const std::string& name, Transform* parent, const std::string& text, int size, Color color) {
  // Position and size start at zero because Stretch fits the label to its parent.
  RectTransform* rt = Rect(name, parent, {0, 0}, {0, 0});
  rt->Stretch();
  Text* t = rt->GetGameObject()->AddComponent<Text>();
  t->SetText(text);
  t->SetFontSize(size);
  t->SetColor(color);
  t->alignment = ETextAnchor::MiddleCenter;
  // The label covers its whole parent, so it must stay out of pointer hits for a tap to reach the
  // button's image beneath.
  t->raycastTarget = false;
  return t;
}

void Build(Scene&) {
  GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  GameObject* canvasObject = GameObject::Create("Canvas");
  canvasObject->AddComponent<RectTransform>();
  canvasObject->AddComponent<Canvas>();
  canvasObject->AddComponent<CanvasScaler>();
  canvasObject->AddComponent<GraphicRaycaster>();
  Transform* canvas = canvasObject->GetTransform();

  Image* background = Rect("Background", canvas, {0, 0}, {0, 0})->GetGameObject()->AddComponent<Image>();
  background->GetRectTransform()->Stretch();
  background->SetColor({0.96f, 0.93f, 0.85f, 1});

  RectTransform* titleBox = Rect("Title", canvas, {0, 250}, {1000, 80});
  Label("Text", titleBox, "툴비 UI <color=#D2691E>데모</color> · <b>UI demo</b>", 48,
        {0.28f, 0.16f, 0.08f, 1});

  Image* buttonImage = Rect("Button", canvas, {0, 110}, {320, 96})->GetGameObject()->AddComponent<Image>();
  buttonImage->SetColor({0.98f, 0.62f, 0.20f, 1});
  Button* button = buttonImage->GetGameObject()->AddComponent<Button>();
  Label("Text", buttonImage->GetTransform(), "눌러 보세요", 34, Color::White());

  RectTransform* counterBox = Rect("Counter", canvas, {0, 20}, {800, 50});
  Text* counter =
      Label("Text", counterBox, "아직 누르지 않았어요 (not tapped yet)", 28, {0.28f, 0.16f, 0.08f, 1});
  // Shared ownership lets the count outlive Build: the listener's copy of the pointer keeps it
  // alive.
  auto taps = std::make_shared<int>(0);
  Ref<Text> counterRef(counter);
  button->onClick.AddListener([taps, counterRef] {
    ++*taps;
    // The text is fetched through the Ref on every tap; when it yields null, the tap is still
    // counted but nothing is written.
    if (Text* t = counterRef.Get())
      t->SetText(fmt::format("{}번 눌렀어요 (tapped {} time{})", *taps, *taps, *taps == 1 ? "" : "s"));
  });

  // A horizontal list of 12 tiles in two rows, scrolled by dragging.
  Image* view = Rect("List", canvas, {0, -200}, {1000, 300})->GetGameObject()->AddComponent<Image>();
  view->SetColor({0.85f, 0.80f, 0.70f, 1});
  view->GetGameObject()->AddComponent<RectMask2D>();
  ScrollRect* scroll = view->GetGameObject()->AddComponent<ScrollRect>();
  scroll->vertical = false;
  RectTransform* content = Rect("Content", view->GetTransform(), {0, 0}, {0, 0});
  // Anchored to the left edge over the view's full height, with the pivot on that edge, so the
  // width set below extends to the right.
  content->SetAnchors({0, 0}, {0, 1});
  content->SetPivot({0, 0.5f});
  // Twelve tiles in two rows make six columns: 1200 for tiles, 100 for five gaps and 40 for
  // padding give 1340. The view is 1000 wide, which leaves 340 to scroll.
  content->SetSizeDelta({6 * 200 + 5 * 20 + 40, 0});
  content->SetAnchoredPosition({0, 0});
  scroll->content = content;
  GridLayoutGroup* grid = content->GetGameObject()->AddComponent<GridLayoutGroup>();
  // The rows fill the view's height exactly: two cells of 125, a gap of 20 and padding of 15 twice
  // make 300.
  grid->cellSize = {200, 125};
  grid->spacing = {20, 20};
  grid->padding = {20, 20, 15, 15};
  grid->constraint = GridLayoutGroup::EConstraint::FixedRowCount;
  grid->constraintCount = 2;
  // Columns are filled first, so tiles 1 and 2 share the first column and 3 and 4 the second.
  grid->startAxis = GridLayoutGroup::EAxis::Vertical;
  const Color colors[] = {{0.90f, 0.35f, 0.35f, 1}, {0.35f, 0.65f, 0.90f, 1}, {0.45f, 0.80f, 0.45f, 1},
                          {0.95f, 0.80f, 0.30f, 1}, {0.70f, 0.45f, 0.85f, 1}, {0.30f, 0.75f, 0.75f, 1}};
  for (int i = 0; i < 12; ++i) {
    Image* tile =
        Rect(fmt::format("Tile{}", i), content, {0, 0}, {200, 125})->GetGameObject()->AddComponent<Image>();
    // Six colours over twelve tiles: tile 7 repeats the colour of tile 1.
    tile->SetColor(colors[i % 6]);
    tile->GetGameObject()->AddComponent<Button>();
    Label("Text", tile->GetTransform(), std::to_string(i + 1), 40, Color::White());
  }
}

}  // namespace

void RegisterUiDemoScene() {
  SceneManager::Main().Register(UI_DEMO_SCENE, Build);
}

}  // namespace tulvi::app
