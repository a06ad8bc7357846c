// The UI's own work per frame for a screen of 60 elements (panels, icons, labels, a scroll list laid out by
// a grid): the canvas pass (root rectangles, anchors, layout), building the canvas's triangles, and one
// pointer raycast through the event system.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/render/draw_list.h"
#include "engine/testing/test_harness.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

using namespace tulvi::engine;

namespace {

// The harness is a member, so it is constructed before the constructor body creates the first
// GameObject. The two raw pointers only refer to components of objects made here, and each
// benchmark builds a fresh scene before its timed loop starts.
struct UiScene {
  TestHarness harness;
  Canvas* canvas = nullptr;
  EventSystem* events = nullptr;

  UiScene() {
    events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    GameObject* c = GameObject::Create("Canvas");
    c->AddComponent<RectTransform>();
    canvas = c->AddComponent<Canvas>();
    c->AddComponent<CanvasScaler>();
    c->AddComponent<GraphicRaycaster>();
    auto rect = [](const std::string& name, Transform* parent, Vector2 at, Vector2 size) {
      RectTransform* rt = GameObject::Create(name, parent)->AddComponent<RectTransform>();
      rt->SetSizeDelta(size);
      rt->SetAnchoredPosition(at);
      return rt;
    };
    // 20 panels with a label each (40 elements).
    for (int i = 0; i < 20; ++i) {
      // Panels step 50 to the right and 10 down while each is 180 wide, so neighbours overlap: the
      // first sits at (-500, 250), the last at (450, 60).
      RectTransform* p =
          rect("Panel", c->GetTransform(), {-500.0f + 50.0f * i, 250.0f - 10.0f * i}, {180, 60});
      p->GetGameObject()->AddComponent<Image>()->SetColor({1, 0.9f, 0.8f, 1});
      RectTransform* l = rect("Label", p, {0, 0}, {0, 0});
      l->Stretch();
      Text* t = l->GetGameObject()->AddComponent<Text>();
      t->SetText("라벨 " + std::to_string(i));
      t->SetFontSize(24);
      // Labels are taken out of raycasting, so a pointer over a panel concerns its Image and not
      // the text on top of it.
      t->raycastTarget = false;
    }
    // A scroll list of 19 tiles under a grid (20 elements).
    RectTransform* view = rect("List", c->GetTransform(), {0, -200}, {1000, 300});
    view->GetGameObject()->AddComponent<Image>();
    ScrollRect* scroll = view->GetGameObject()->AddComponent<ScrollRect>();
    // The content is 2400 wide inside a 1000 wide view, so part of the list lies beyond the view's
    // edge.
    RectTransform* content = rect("Content", view, {0, 0}, {2400, 300});
    scroll->content = content;
    auto* grid = content->GetGameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {200, 125};
    grid->spacing = {20, 20};
    grid->constraint = GridLayoutGroup::EConstraint::FixedRowCount;
    for (int i = 0; i < 19; ++i)
      rect("Tile", content, {0, 0}, {10, 10})->GetGameObject()->AddComponent<Image>();
    // Two whole frames run before anything is timed, which keeps the work of the first frames out
    // of the figures.
    harness.RunFrames(2);
  }
};

// UpdateCanvases is static and takes no scene, so the local that looks idle is needed: it keeps
// the canvas in existence during the loop.
void BM_UiCanvasPass(benchmark::State& state) {
  UiScene scene;
  for (auto _ : state) UISystem::UpdateCanvases();
}
BENCHMARK(BM_UiCanvasPass)->Unit(benchmark::kMicrosecond);

void BM_UiCanvasSubmit(benchmark::State& state) {
  UiScene scene;
  DrawList list;
  RenderView view{nullptr, {1280, 720}, {0, 0, 1280, 720}};
  // The list lives outside the loop and is cleared on each pass, so triangles do not pile up and
  // the counter below shows one submission.
  for (auto _ : state) {
    list.Clear();
    scene.canvas->Submit(list, view);
  }
  state.counters["triangles"] = static_cast<double>(list.TriangleCount());
}
BENCHMARK(BM_UiCanvasSubmit)->Unit(benchmark::kMicrosecond);

void BM_UiRaycast(benchmark::State& state) {
  UiScene scene;
  PointerEventData probe;
  // The height 160 is 360 - 200: the middle of a 720 high screen, lowered by the list's anchored
  // offset.
  probe.position = {640, 160};  // over a tile of the list
  std::vector<RaycastResult> hits;
  for (auto _ : state) scene.events->RaycastAll(probe, hits);
  state.counters["hits"] = static_cast<double>(hits.size());
}
BENCHMARK(BM_UiRaycast)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
