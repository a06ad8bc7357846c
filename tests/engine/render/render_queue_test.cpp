/*
 * Builds small scenes and checks the order in which RenderQueue lists their renderers, using
 * object names as the expected sequence. Each test sets layers, orders, depths and groups, then
 * calls Order(), which collects the scenes again and reads the world list. Changes made between
 * two calls therefore show up in the second. Overlay renderers land in a list of their own, filled
 * by the same Collect.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/render/render_queue.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite_renderer.h"
#include "engine/testing/test_harness.h"

namespace tulvi::engine {
namespace {

using ::testing::ElementsAre;

class Overlay : public Renderer {
 public:
  ERenderSpace RenderSpace() const override { return ERenderSpace::ScreenOverlay; }
  // Collecting does not need any geometry, so nothing is submitted.
  void Submit(DrawList&, const RenderView&) override {}
};

class RenderQueueTest : public ::testing::Test {
 protected:
  SpriteRenderer* Sprite(const std::string& name, const char* layer, int order, Transform* parent = nullptr,
                         float z = 0) {
    GameObject* go = GameObject::Create(name, parent);
    go->GetTransform()->SetLocalPosition({0, 0, z});
    auto* r = go->AddComponent<SpriteRenderer>();
    r->SetSortingLayerName(layer);
    r->SetSortingOrder(order);
    return r;
  }
  std::vector<std::string> Order() {
    queue.Collect(harness.Scenes());
    std::vector<std::string> names;
    for (Renderer* r : queue.World()) names.push_back(r->Name());
    return names;
  }
  TestHarness harness;
  RenderQueue queue;
};

// Each key only breaks ties of the one before: "back" comes first despite order 100 because its
// layer is lowest, and "ui" last despite -5. "far" (z = 5) precedes "near" (z = -1) at equal
// order, and tieA and tieB keep their creation order.
TEST_F(RenderQueueTest, LayerThenOrderThenFartherFirstThenTreeOrder) {
  Sprite("ui", "UI", -5);
  Sprite("front", "Default", 3);
  Sprite("back", "Background", 100);
  Sprite("far", "Default", 1, nullptr, 5.0f);
  Sprite("near", "Default", 1, nullptr, -1.0f);
  Sprite("tieA", "Default", 0);
  Sprite("tieB", "Default", 0);
  EXPECT_THAT(Order(), ElementsAre("back", "tieA", "tieB", "far", "near", "front", "ui"));
}

TEST_F(RenderQueueTest, SortingGroupSortsItsMembersAsOneUnit) {
  GameObject* piece = GameObject::Create("piece");
  auto* group = piece->AddComponent<SortingGroup>();
  group->SetSortingOrder(5);
  Sprite("border", "Default", 2, piece->GetTransform());
  Sprite("img", "Default", 1, piece->GetTransform());
  Sprite("above", "Default", 6);
  Sprite("below", "Default", 4);
  // A member's high order does not lift it out of its group.
  Sprite("glow", "Popup", 100, piece->GetTransform());
  EXPECT_THAT(Order(), ElementsAre("below", "img", "border", "glow", "above"));

  // The whole group moves past "above" (order 6) while its inner order stays the same.
  group->SetSortingOrder(7);
  EXPECT_THAT(Order(), ElementsAre("below", "above", "img", "border", "glow"));

  // Without the group the members compete on their own values: 1 and 2 fall below 4, and "glow"
  // goes last through its layer.
  group->SetEnabled(false);
  EXPECT_THAT(Order(), ElementsAre("img", "border", "below", "above", "glow"));
}

TEST_F(RenderQueueTest, GroupOnTheRendererObjectAndNestedGroups) {
  GameObject* outer = GameObject::Create("outer");
  outer->AddComponent<SpriteRenderer>()->SetSortingOrder(50);  // added before the group: still inside it
  outer->AddComponent<SortingGroup>()->SetSortingOrder(1);
  GameObject* inner = GameObject::Create("inner", outer->GetTransform());
  inner->AddComponent<SortingGroup>()->SetSortingOrder(-1);
  Sprite("innerSprite", "Default", 99, inner->GetTransform());
  Sprite("sibling", "Default", 2);
  // Inside the outer group the inner one counts as -1 and the outer sprite as 50, so innerSprite's
  // 99 matters only within its own group. Outside, the outer group counts as 1, below the
  // sibling's 2.
  EXPECT_THAT(Order(), ElementsAre("innerSprite", "outer", "sibling"));
}

TEST_F(RenderQueueTest, InactiveDisabledAndDestroyedAreLeftOutAndOverlaysAreSeparate) {
  Sprite("a", "Default", 0);
  Sprite("off", "Default", 0)->GetGameObject()->SetActive(false);
  Sprite("disabled", "Default", 0)->SetEnabled(false);
  Object::Destroy(Sprite("gone", "Default", 0)->GetGameObject());
  GameObject::Create("hud")->AddComponent<Overlay>();
  EXPECT_THAT(Order(), ElementsAre("a"));
  // Reads what the Collect inside Order() stored, so it must come after that call. The assertion
  // stops the test before indexing an empty list.
  ASSERT_EQ(queue.Overlay().size(), 1u);
  EXPECT_EQ(queue.Overlay()[0]->Name(), "hud");
}

}  // namespace
}  // namespace tulvi::engine
