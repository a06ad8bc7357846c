// World queries: which colliders answer, and in which order.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/physics2d/circle_collider2d.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/testing/test_harness.h"

namespace tulvi::engine {
namespace {

class Physics2DWorldTest : public ::testing::Test {
 protected:
  // Places the box in world space. The z value matters although the shapes are flat, because point
  // queries sort by it.
  BoxCollider2D* Box(const char* name, Vector3 position, Vector2 size = {1, 1}, int layer = 0) {
    GameObject* go = GameObject::Create(name);
    go->SetLayer(layer);
    go->GetTransform()->SetPosition(position);
    auto* box = go->AddComponent<BoxCollider2D>();
    box->size = size;
    return box;
  }
  // Keeps the order of the results, so comparing with a list of names checks the sorting as well
  // as the members.
  static std::vector<std::string> Names(const std::vector<Collider2D*>& colliders) {
    std::vector<std::string> names;
    for (Collider2D* c : colliders) names.push_back(c->Name());
    return names;
  }

  TestHarness harness;
};

// Smaller z comes first, and at equal z the collider made later wins. So -1 leads, then the two at
// 0 in reverse order of creation, then 5.
TEST_F(Physics2DWorldTest, OverlapPointOrdersByDepthThenLaterFirst) {
  Box("back", {0, 0, 5});
  Box("first", {0, 0, 0});
  Box("second", {0, 0, 0});
  Box("front", {0, 0, -1});
  Box("elsewhere", {5, 0, 0});
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({0.2f, 0.2f})),
            (std::vector<std::string>{"front", "second", "first", "back"}));
  // The single query gives the head of the sorted list, or null when nothing is there.
  EXPECT_EQ(Physics2D::OverlapPoint({0.2f, 0.2f})->Name(), "front");
  EXPECT_EQ(Physics2D::OverlapPoint({3, 3}), nullptr);
}

// Five boxes share one spot, so whichever is missing from a result was filtered out and not out of
// reach. Triggers answer until the switch below is turned off.
TEST_F(Physics2DWorldTest, DisabledInactiveMaskedAndTriggerCollidersAreSkipped) {
  BoxCollider2D* disabled = Box("disabled", {});
  disabled->SetEnabled(false);
  BoxCollider2D* inactive = Box("inactive", {});
  inactive->GetGameObject()->SetActive(false);
  Box("layer5", {}, {1, 1}, 5);
  BoxCollider2D* trigger = Box("trigger", {});
  trigger->isTrigger = true;
  BoxCollider2D* dead = Box("destroyed", {});
  // Queried without running a frame in between: a destroyed collider has to drop out at once.
  Object::Destroy(dead->GetGameObject());

  EXPECT_EQ(Names(Physics2D::OverlapPointAll({0, 0})), (std::vector<std::string>{"trigger", "layer5"}));
  // The mask has one bit per layer, so 1 << 5 lets only layer 5 through and its complement
  // everything else.
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({0, 0}, 1 << 5)), (std::vector<std::string>{"layer5"}));
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({0, 0}, ~(1 << 5))), (std::vector<std::string>{"trigger"}));
  // A static switch, not a setting of one query, so it is put back below.
  Physics2D::SetQueriesHitTriggers(false);
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({0, 0})), (std::vector<std::string>{"layer5"}));
  Physics2D::SetQueriesHitTriggers(true);
  // The per-collider query answers whatever the state.
  EXPECT_TRUE(disabled->OverlapPoint({0, 0}));
}

// Unit boxes centred at y = 2 and 6 have their lower edges at 1.5 and 5.5. Those are the hit
// distances, and the normal points down, back towards the ray.
TEST_F(Physics2DWorldTest, RaycastFindsTheNearestAndAllInDistanceOrder) {
  Box("near", {0, 2, 0});
  Box("far", {0, 6, 0});
  Box("behind", {0, -3, 0});
  RaycastHit2D hit = Physics2D::Raycast({0, 0}, {0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->Name(), "near");
  EXPECT_EQ(hit.transform(), hit.collider->GetTransform());
  EXPECT_NEAR(hit.distance, 1.5f, 1e-5f);
  EXPECT_NEAR(hit.normal.y, -1, 1e-5f);

  auto all = Physics2D::RaycastAll({0, 0}, {0, 1}, 10);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].collider->Name(), "near");
  EXPECT_EQ(all[1].collider->Name(), "far");
  // The fraction is the distance over the ray's length: 5.5 / 10.
  EXPECT_NEAR(all[1].fraction, 0.55f, 1e-5f);

  // Stops 0.1 short of the nearer box.
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 1}, 1.4f));
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}));  // no direction
}

// The origin lies within all three boxes (sticker1 spans -0.2..0.8 and sticker2 -0.8..0.2), so
// each hit has distance 0 and the tie goes to the one created last.
TEST_F(Physics2DWorldTest, RayStartingInsideStackedStickersMeetsTheLatestFirst) {
  // Stickers placed one after another at one point: a straight-down ray from the point removes the
  // one placed last (drawn on top).
  Box("sticker0", {0, 0, 0});
  Box("sticker1", {0.3f, 0, 0});
  Box("sticker2", {-0.3f, 0, 0});
  RaycastHit2D hit = Physics2D::Raycast({0, 0}, {0, -1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->Name(), "sticker2");
  EXPECT_EQ(hit.distance, 0);
  Object::Destroy(hit.collider->GetGameObject());
  // Asked again at once, the ray finds the next one down, so repeated removal peels the stack in
  // reverse order.
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {0, -1}).collider->Name(), "sticker1");
}

// Results follow the same order as point queries: at equal z the later one first. The first circle
// reaches 0.5 and 2.5, exactly the facing edges of the two boxes, so touching counts here too.
TEST_F(Physics2DWorldTest, AreaQueries) {
  Box("a", {0, 0, 0});
  Box("b", {3, 0, 0});
  GameObject* round = GameObject::Create("c");
  round->GetTransform()->SetPosition({0, 3, 0});
  round->AddComponent<CircleCollider2D>()->radius = 0.5f;

  EXPECT_EQ(Names(Physics2D::OverlapCircleAll({1.5f, 0}, 1)), (std::vector<std::string>{"b", "a"}));
  // The circle's top is at 2.6, just past the lowest point of c at 2.5, and its bottom at 1.4
  // stays clear of a, which ends at 0.5.
  ASSERT_NE(Physics2D::OverlapCircle({0, 2}, 0.6f), nullptr);
  EXPECT_EQ(Physics2D::OverlapCircle({0, 2}, 0.6f)->Name(), "c");
  EXPECT_EQ(Physics2D::OverlapCircle({0, 1.9f}, 0.3f), nullptr);
  // A thin box along the x axis, then the same box turned upright.
  EXPECT_EQ(Names(Physics2D::OverlapBoxAll({1.5f, 0}, {4, 0.2f}, 0)), (std::vector<std::string>{"b", "a"}));
  // Upright, the box covers y from -0.5 to 3.5 within 0.1 of the axis, which takes in a and c and
  // leaves out b.
  EXPECT_EQ(Names(Physics2D::OverlapBoxAll({0, 1.5f}, {4, 0.2f}, 90)), (std::vector<std::string>{"c", "a"}));
  // Spans 0.4 to 2.6 and so overlaps both neighbours. Being the newest, it would head the list if
  // a collider reported itself.
  auto* probe = Box("probe", {1.5f, 0, 0}, {2.2f, 0.2f});
  EXPECT_EQ(Names(Physics2D::OverlapColliderAll(*probe)), (std::vector<std::string>{"b", "a"}));
}

// The 200 x 100 pixel sprite measures 2 x 1 units. With the pivot at its bottom-left corner, the
// middle of the picture is at (1, 0.5), and that has to become the offset.
TEST_F(Physics2DWorldTest, FitToSpriteTakesTheSpriteRectangle) {
  GameObject* go = GameObject::Create("balloon");
  auto* renderer = go->AddComponent<SpriteRenderer>();
  auto texture = std::make_shared<Texture2D>(200, 100);
  renderer->SetSprite(Sprite::Create(texture, {0, 0, 200, 100}, {0, 0}));  // pivot bottom-left
  auto* box = go->AddComponent<BoxCollider2D>();
  ASSERT_TRUE(box->FitToSprite());
  EXPECT_EQ(box->size, Vector2(2, 1));
  EXPECT_EQ(box->offset, Vector2(1, 0.5f));
  EXPECT_TRUE(box->OverlapPoint({1.9f, 0.9f}));
  auto* circle = go->AddComponent<CircleCollider2D>();
  ASSERT_TRUE(circle->FitToSprite());
  // Half of the 2-unit width, not of the 1-unit height.
  EXPECT_EQ(circle->radius, 1);
  auto* bare = GameObject::Create("bare")->AddComponent<BoxCollider2D>();
  // Without a sprite to measure, the call reports failure and leaves the size as it was.
  EXPECT_FALSE(bare->FitToSprite());
  EXPECT_EQ(bare->size, Vector2(1, 1));
}

}  // namespace
}  // namespace tulvi::engine
