/*
 * Checks scroll lists, toggles, a slider and a grid as they behave in a running scene. The tests
 * build their widgets in code on a UiFixture. The interactive ones then send taps and drags to
 * points found with PointOf, and check both the widget's state and what its listeners received.
 * Where positions depend on layout, a frame is run first, since a point taken earlier could be out
 * of date.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/grid_layout_group.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "tests/engine/ui/ui_fixture.h"

namespace tulvi::engine {
namespace {

using testing::UiFixture;

// A horizontal scroll list 600 wide with a row of eight 200-wide buttons.
struct ScrollList {
  // The pointers refer to objects in the fixture's scene, so they are of use only while that
  // UiFixture is alive.
  ScrollRect* scroll;
  RectTransform* content;
  std::vector<Button*> buttons;
  int clicks = 0;
};

ScrollList MakeScrollList(UiFixture& f) {
  ScrollList list;
  Image* view = f.MakeImage("List", f.canvas->GetTransform(), {0, 0}, {600, 220});
  view->GetGameObject()->AddComponent<RectMask2D>();
  list.scroll = view->GetGameObject()->AddComponent<ScrollRect>();
  list.content = UiFixture::MakeRect("Content", view->GetTransform(), {0, 0}, {0, 0});
  // The anchors pin the content to the view's left edge and stretch it over the full height, so
  // the size delta below gives a real width of 1600 but adds nothing to the height.
  list.content->SetAnchors({0, 0}, {0, 1});
  // With the pivot on the left, the anchored x is the offset of the content's left edge: 0 at the
  // start and 600 - 1600 = -1000 at the far end.
  list.content->SetPivot({0, 0.5f});
  list.content->SetSizeDelta({8 * 200, 0});
  list.content->SetAnchoredPosition({0, 0});
  list.scroll->content = list.content;
  list.scroll->vertical = false;
  for (int i = 0; i < 8; ++i) {
    Button* b = f.MakeButton("Item" + std::to_string(i), list.content, {0, 0}, {180, 180});
    auto* rt = dynamic_cast<RectTransform*>(b->GetTransform());
    rt->SetAnchors({0, 0.5f}, {0, 0.5f});
    // Centres are at 100, 300 and so on up to 1500. The buttons are 180 wide, which leaves gaps of
    // 20 between them.
    rt->SetAnchoredPosition({100.0f + 200.0f * i, 0});
    b->onClick.AddListener([&list] { ++list.clicks; });
    list.buttons.push_back(b);
  }
  f.h.RunFrames(1);
  return list;
}

TEST(ScrollRectTest, ADragThatStartsOnAButtonScrollsTheListAndDoesNotClick) {
  UiFixture f;
  ScrollList list = MakeScrollList(f);
  int clicks = 0;
  list.buttons[1]->onClick.AddListener([&] { ++clicks; });
  // Button 1 is centred 300 into the 600-wide view, so the drag below starts in the middle and
  // ends at the view's left edge.
  const Vector2 start = f.PointOf(list.buttons[1]);
  EXPECT_FLOAT_EQ(list.scroll->HorizontalNormalizedPosition(), 0.0f);
  f.h.Drag(start, start - Vector2(300, 0), 0.25);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(list.buttons[1]->IsPressed());
  EXPECT_LT(list.content->AnchoredPosition().x, -250.0f);
  // The scroll range is 1000, so the shift of at least 250 checked above is a normalized position
  // of at least 0.25.
  EXPECT_GT(list.scroll->HorizontalNormalizedPosition(), 0.2f);

  // The content coasts a little and stops inside its range.
  f.h.RunSeconds(5);
  const float x = list.content->AnchoredPosition().x;
  // Coasting may only carry the content further the same way, and the range ends at -1000.
  EXPECT_LE(x, -300.0f);
  EXPECT_GE(x, -1000.0f);
  f.h.RunFrames(10);
  // An exact match after ten more frames shows that the content has really stopped and isn't still
  // creeping.
  EXPECT_FLOAT_EQ(list.content->AnchoredPosition().x, x);

  // A tap without movement still clicks (on a button scrolled into view).
  f.Tap(f.PointOf(list.buttons[5]));
  EXPECT_EQ(list.clicks, 1);
}

TEST(ScrollRectTest, ElasticContentSpringsBackFromItsEdge) {
  UiFixture f;
  ScrollList list = MakeScrollList(f);
  const Vector2 start = f.PointOf(list.buttons[0]);
  // The list is already at its start, so dragging right pulls it out of range.
  f.h.Drag(start, start + Vector2(200, 0), 0.2);
  EXPECT_GT(list.content->AnchoredPosition().x, 0.0f);    // pulled past the start
  EXPECT_LT(list.content->AnchoredPosition().x, 200.0f);  // against a rubber band
  f.h.RunSeconds(2);
  EXPECT_NEAR(list.content->AnchoredPosition().x, 0.0f, 0.5f);
}

TEST(ScrollRectTest, NormalizedPositionPlacesTheContent) {
  UiFixture f;
  ScrollList list = MakeScrollList(f);
  list.scroll->SetHorizontalNormalizedPosition(1.0f);
  EXPECT_NEAR(list.content->AnchoredPosition().x, -(1600.0f - 600.0f), 0.01f);
  // Half of the 1000 range gives -500.
  list.scroll->SetNormalizedPosition({0.5f, 1.0f});
  EXPECT_NEAR(list.content->AnchoredPosition().x, -500.0f, 0.01f);
  EXPECT_NEAR(list.scroll->HorizontalNormalizedPosition(), 0.5f, 1e-4);
  // Buttons scrolled out of the view are masked: a tap there reaches nothing.
  list.scroll->SetHorizontalNormalizedPosition(0.0f);
  f.h.RunFrames(1);
  const Vector2 hidden = f.PointOf(list.buttons[5]);
  f.Tap(hidden);
  EXPECT_EQ(list.clicks, 0);
}

TEST(ScrollRectTest, DisabledScrollRectDoesNotMove) {
  UiFixture f;
  ScrollList list = MakeScrollList(f);
  list.scroll->SetEnabled(false);
  const Vector2 start = f.PointOf(list.buttons[1]);
  f.h.Drag(start, start - Vector2(300, 0), 0.25);
  // Exactly zero: a disabled list neither follows the drag nor coasts after it.
  EXPECT_FLOAT_EQ(list.content->AnchoredPosition().x, 0.0f);
}

TEST(ToggleTest, TogglesInAGroupKeepOneOn) {
  UiFixture f;
  ToggleGroup* group = GameObject::Create("Group")->AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  std::vector<std::string> changes;
  for (int i = 0; i < 3; ++i) {
    Image* img =
        f.MakeImage("T" + std::to_string(i), f.canvas->GetTransform(), {-300.0f + 300.0f * i, 0}, {100, 100});
    Toggle* t = img->GetGameObject()->AddComponent<Toggle>();
    Image* check = f.MakeImage("Check", img->GetTransform(), {0, 0}, {50, 50});
    t->SetGraphic(check);
    t->SetGroup(group);
    // Logs the toggle's index with + or -, so one list shows both which toggles changed and in
    // what order. i is captured by value because the loop variable moves on.
    t->onValueChanged.AddListener(
        [&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
    toggles.push_back(t);
  }
  // Turns the toggle on and shows its graphic without calling listeners, so changes is still empty
  // before the first tap.
  toggles[0]->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(toggles[0]->GetGraphic()->Enabled());
  EXPECT_FALSE(toggles[1]->GetGraphic()->Enabled());

  f.Tap(f.PointOf(toggles[2]));
  // The toggle that goes off reports before the one that comes on.
  EXPECT_EQ(changes, (std::vector<std::string>{"0-", "2+"}));
  EXPECT_FALSE(toggles[0]->IsOn());
  EXPECT_TRUE(toggles[2]->IsOn());
  EXPECT_FALSE(toggles[0]->GetGraphic()->Enabled());
  EXPECT_TRUE(toggles[2]->GetGraphic()->Enabled());

  // Clicking the toggle that is on changes nothing while the group keeps one on.
  changes.clear();
  f.Tap(f.PointOf(toggles[2]));
  EXPECT_TRUE(toggles[2]->IsOn());
  EXPECT_TRUE(changes.empty());

  // From here the group accepts having no toggle on, so the same tap that was ignored above now
  // switches it off.
  group->allowSwitchOff = true;
  f.Tap(f.PointOf(toggles[2]));
  EXPECT_FALSE(toggles[2]->IsOn());
  EXPECT_FALSE(group->AnyTogglesOn());
  EXPECT_EQ(changes, (std::vector<std::string>{"2-"}));
}

TEST(ToggleTest, AToggleWithoutAGroupFlips) {
  UiFixture f;
  Toggle* t =
      f.MakeImage("T", f.canvas->GetTransform(), {0, 0}, {100, 100})->GetGameObject()->AddComponent<Toggle>();
  f.Tap(f.PointOf(t));
  EXPECT_TRUE(t->IsOn());
  f.Tap(f.PointOf(t));
  EXPECT_FALSE(t->IsOn());
  // A toggle that isn't interactable ignores the tap and keeps its state.
  t->SetInteractable(false);
  f.Tap(f.PointOf(t));
  EXPECT_FALSE(t->IsOn());
}

TEST(SliderTest, PressAndDragSetTheValue) {
  UiFixture f;
  Image* bg = f.MakeImage("Slider", f.canvas->GetTransform(), {0, 0}, {400, 40});
  Slider* s = bg->GetGameObject()->AddComponent<Slider>();
  RectTransform* fillArea = UiFixture::MakeRect("Fill Area", bg->GetTransform(), {0, 0}, {0, 0});
  fillArea->Stretch();
  RectTransform* fill = f.MakeImage("Fill", fillArea, {0, 0}, {0, 0})->GetRectTransform();
  // With a zero size delta the fill's size comes from its anchors alone, which is how the slider
  // sets its length.
  fill->SetSizeDelta({0, 0});
  RectTransform* handleArea = UiFixture::MakeRect("Handle Area", bg->GetTransform(), {0, 0}, {0, 0});
  handleArea->Stretch();
  RectTransform* handle = f.MakeImage("Handle", handleArea, {0, 0}, {20, 0})->GetRectTransform();
  s->SetFillRect(fill);
  s->SetHandleRect(handle);
  s->SetMinValue(0);
  s->SetMaxValue(10);
  std::vector<float> values;
  s->onValueChanged.AddListener([&values](float v) { values.push_back(v); });
  f.h.RunFrames(1);

  // The bar is 400 wide, so its left edge is 200 from the centre. With a range of 0 to 10, each 40
  // units along it are worth 1.
  const Vector2 left = f.PointOf(bg) - Vector2(200, 0);
  f.Tap(left + Vector2(100, 0));  // a quarter along
  EXPECT_NEAR(s->Value(), 2.5f, 1e-4);
  // The slider shows its value by moving anchors: the fill's right edge and the handle's position
  // both sit at the normalized value, 2.5 / 10.
  EXPECT_NEAR(fill->AnchorMax().x, 0.25f, 1e-4);
  EXPECT_NEAR(handle->AnchorMin().x, 0.25f, 1e-4);

  // Switching to whole numbers rounds the current value at once, without waiting for new input.
  s->SetWholeNumbers(true);
  EXPECT_FLOAT_EQ(s->Value(), 3.0f);  // 2.5 rounds to 3
  values.clear();
  // Dragging the handle (no jump when grabbed) to three quarters, then past the end.
  const Vector2 handleAt = f.PointOf(handle);
  f.h.Drag(handleAt, left + Vector2(300, 0), 0.1);
  EXPECT_FLOAT_EQ(s->Value(), 8.0f);  // 7.5 rounds up
  // Ends 200 units past the right edge, where the value is held at the maximum.
  f.h.Drag(left + Vector2(300, 0), left + Vector2(600, 0), 0.1);
  EXPECT_FLOAT_EQ(s->Value(), 10.0f);
  // Listeners must not see fractions even in the middle of a drag, so every reported value is
  // checked, not just the last.
  for (float v : values) EXPECT_EQ(v, std::round(v));
  // Values set from code are limited to the range too, so -4 becomes 0.
  s->SetValue(-4);
  EXPECT_FLOAT_EQ(s->Value(), 0.0f);
}

TEST(LayoutTest, GridPlacesCellsWithSpacingAndPadding) {
  UiFixture f;
  RectTransform* content = UiFixture::MakeRect("Content", f.canvas->GetTransform(), {0, 0}, {1000, 500});
  GridLayoutGroup* grid = content->GetGameObject()->AddComponent<GridLayoutGroup>();
  grid->cellSize = {225.5f, 227.3f};
  grid->spacing = {26, 26};
  grid->padding = {77, 77, 0, 0};
  // Two fixed rows filled column by column put five cells into three columns, the last holding a
  // single cell.
  grid->constraint = GridLayoutGroup::EConstraint::FixedRowCount;
  grid->constraintCount = 2;
  grid->startAxis = GridLayoutGroup::EAxis::Vertical;
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 5; ++i)
    cells.push_back(UiFixture::MakeRect("C" + std::to_string(i), content, {0, 0}, {10, 10}));
  f.h.RunFrames(1);
  // Column by column from the top-left: (0,0) (0,1) (1,0) (1,1) (2,0).
  const Rect box = content->GetRect();
  // Gives a cell's top-left corner as a distance right and down from the content's own top-left
  // corner. Going through world space makes the result independent of the anchors and pivot the
  // grid gives its cells.
  auto topLeftOf = [&](RectTransform* c) {
    const Vector3 w = c->TransformPoint({c->GetRect().xMin(), c->GetRect().yMax(), 0});
    const Vector3 l = content->InverseTransformPoint(w);
    return Vector2(l.x - box.xMin(), box.yMax() - l.y);
  };
  // Columns are 225.5 + 26 = 251.5 apart, starting at the padding of 77: 77, 328.5 and 580. Rows
  // are 227.3 + 26 = 253.3 apart, starting at 0.
  const Vector2 expected[] = {{77, 0}, {77, 253.3f}, {328.5f, 0}, {328.5f, 253.3f}, {580, 0}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(topLeftOf(cells[i]).x, expected[i].x, 1e-3) << i;
    EXPECT_NEAR(topLeftOf(cells[i]).y, expected[i].y, 1e-3) << i;
    // The cells were made 10 x 10, so this also shows that the grid overrides their own size.
    EXPECT_EQ(cells[i]->Size(), Vector2(225.5f, 227.3f));
  }
  // Its preferred width is what three columns need.
  EXPECT_NEAR(grid->PreferredWidth(), 77 * 2 + 3 * 225.5f + 2 * 26, 1e-3);
}

}  // namespace
}  // namespace tulvi::engine
