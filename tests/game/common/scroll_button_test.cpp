/*
 * Presses, drags and releases the pointer on one ScrollButton inside a horizontal list, then
 * checks its scale and what it reported. A press enlarges the item, and a release on it shrinks it
 * and then calls the callback for its button type. Dragging or moving off the item cancels that
 * report.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "game/common/scroll_button.h"
#include "tests/game/common/common_fixture.h"

namespace tulvi::game::common {
namespace {

using engine::GameObject;
using engine::RectTransform;

// Stands in for the menu items: the button only hands the pointer on, so any object will do.
template <class T>
std::shared_ptr<T> ItemStandIn(std::shared_ptr<int> owner) {
  // The aliasing constructor shares ownership of the int while pointing at it as a T. The result
  // may be copied and compared, but reading a T member through it would be undefined behaviour.
  return std::shared_ptr<T>(owner, reinterpret_cast<T*>(owner.get()));
}

class ScrollButtonTest : public ::testing::Test, public testing::CommonFixture {
 protected:
  void SetUp() override {
    GameObject* canvas = GameObject::Find("SceneCanvas");
    GameObject* view = GameObject::Create("List", canvas->GetTransform());
    view->AddComponent<RectTransform>()->SetSizeDelta({1000, 400});
    view->AddComponent<engine::Image>()->SetColor({1, 1, 1, 0.1f});
    list = view->AddComponent<engine::ScrollRect>();
    // With vertical scrolling off, moving the pointer up or down leaves the content in place; with
    // inertia off, it does not glide on after a drag.
    list->vertical = false;
    list->inertia = false;
    GameObject* contentObject = GameObject::Create("Content", view->GetTransform());
    content = contentObject->AddComponent<RectTransform>();
    content->SetSizeDelta({3000, 400});
    list->content = content;

    GameObject* item = GameObject::Create("Item", content->GetTransform());
    // Kept inactive until the list, type, data and callbacks are set, so the button does not run
    // half configured.
    item->SetActive(false);
    item->AddComponent<RectTransform>()->SetSizeDelta({280, 300});
    item->AddComponent<engine::Image>();
    button = item->AddComponent<ScrollButton>();
    button->scrollRect = list;
    button->eButtonType = ScrollButton::EButtonType::Category;
    button->categoryData = ItemStandIn<menu::CategoryData>(owner);
    button->onCategoryMenuClicked = [this](std::shared_ptr<menu::CategoryData> item) {
      reported.push_back(item);
    };
    // A Category button must not use this callback; the counter reveals it if it does.
    button->onMenuClicked = [this](std::shared_ptr<menu::Menu>) { ++wrongKind; };
    item->SetActive(true);
    h.RunFrames(1);
  }
  float Scale() { return button->GetTransform()->LocalScale().x; }

  std::shared_ptr<int> owner = std::make_shared<int>(7);
  engine::ScrollRect* list = nullptr;
  RectTransform* content = nullptr;
  ScrollButton* button = nullptr;
  std::vector<std::shared_ptr<menu::CategoryData>> reported;
  int wrongKind = 0;
};

TEST_F(ScrollButtonTest, ATapEnlargesShrinksAndReportsTheItemOnce) {
  h.Press(640, 360);
  EXPECT_TRUE(button->IsScaleUp());
  h.RunSeconds(0.2);
  EXPECT_NEAR(Scale(), 1.05f, 1e-4f);
  h.Release(640, 360);
  EXPECT_TRUE(reported.empty());  // after the shrink
  h.RunSeconds(0.1);
  EXPECT_NEAR(Scale(), 1.0f, 1e-4f);
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0].get(), button->categoryData.get());
  EXPECT_EQ(wrongKind, 0);
  EXPECT_TRUE(button->IsComplete());

  // An item fires at most once in its lifetime.
  h.RunSeconds(1);
  h.Tap(640, 360);
  // The data and callback are still set, so the unchanged count comes from the button's own
  // completed state.
  h.RunSeconds(0.5);
  EXPECT_EQ(reported.size(), 1u);
}

TEST_F(ScrollButtonTest, ADragThatStartsOnTheItemScrollsTheListInstead) {
  const float before = content->AnchoredPosition().x;
  h.Drag({640, 360}, {340, 360}, 0.3);
  h.RunSeconds(0.3);
  // The pointer travels 300 to the left; asking for only 100 avoids tying the test to the exact
  // scroll distance.
  EXPECT_LT(content->AnchoredPosition().x, before - 100);
  EXPECT_TRUE(reported.empty());
  EXPECT_FALSE(button->IsScaleUp());
  EXPECT_NEAR(Scale(), 1.0f, 1e-4f);
  // Not used up: a later tap still reports.
  h.RunSeconds(1);
  // The drag has moved the item, so the tap point is worked out from its current place instead of
  // reusing 640, 360.
  engine::Vector2 at = h.PointOf(dynamic_cast<RectTransform*>(button->GetTransform()));
  h.Tap(at);
  h.RunSeconds(0.5);
  EXPECT_EQ(reported.size(), 1u);
}

TEST_F(ScrollButtonTest, MovingOffThePressedItemShrinksItWithoutReporting) {
  h.Press(640, 360);
  h.RunSeconds(0.2);
  h.Move(640, 100);  // up and off the item, across the list
  h.RunSeconds(0.3);
  EXPECT_NEAR(Scale(), 1.0f, 1e-4f);
  // The release comes after the item has already shrunk, and must not count as a tap.
  h.Release(640, 100);
  h.RunSeconds(0.3);
  EXPECT_TRUE(reported.empty());
}

}  // namespace
}  // namespace tulvi::game::common
