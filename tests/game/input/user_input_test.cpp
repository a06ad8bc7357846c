/*
 * Drives UserInput with mouse presses, drags and direct Move calls, then compares where the object
 * ends up with positions worked out by hand. An object gets its touch collider when UserInput
 * wakes up, and its paddings and start position only on the first frame after that, so tests that
 * depend on those run a frame first. Drags and Move are held to the same screen area, less the
 * paddings, and the direction locks decide which part of a motion gets through. The remaining
 * tests cover the choice of collider, resizing it, the drawing order and the removal of listeners.
 */
#include "game/input/user_input.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/particles/particle_system.h"
#include "engine/render/texture.h"
#include "tests/game/input/input_fixture.h"

namespace tulvi::game::input::testing {
namespace {

using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::LogCapture;
using engine::PolygonCollider2D;

using UserInputTest = InputFixture;

// Half the 16:9 area seen by the camera (orthographic size 3.6).
constexpr float HALF_WIDTH = 3.6f * InputManager::MaxScreenRatio;
// With 16:9, HALF_WIDTH comes to 3.6 * 16 / 9 = 6.4. Both halves count from the world origin, so
// they fit only a camera centred there with size 3.6; the test that moves the camera works out its
// own edges.
constexpr float HALF_HEIGHT = 3.6f;

// True means the direction is free, so each case below names only the one lock it closes.
struct Locks {
  bool x = true, left = true, right = true, y = true, up = true, down = true;
};

void Apply(UserInput* u, const Locks& l) {
  u->allowXAxis = l.x;
  u->allowLeft = l.left;
  u->allowRight = l.right;
  u->allowYAxis = l.y;
  u->allowUp = l.up;
  u->allowDown = l.down;
}

TEST_F(UserInputTest, DirectionLocksKeepTheObjectWhereItStandsOnTheLockedSide) {
  struct Case {
    const char* name;
    Locks locks;
    Vector2 to, expected;
  };
  // Every drag starts at the origin, so a blocked axis is expected to stay at 0 while the other
  // follows the pointer. Without left, a drag to (-1, 1) ends at (0, 1), but one to (1, -1)
  // arrives in full.
  const Case cases[] = {
      {"free", {}, {-1, 1}, {-1, 1}},
      {"no left, moving left", {.left = false}, {-1, 1}, {0, 1}},
      {"no left, moving right", {.left = false}, {1, -1}, {1, -1}},
      {"no right", {.right = false}, {1, 1}, {0, 1}},
      {"no x axis", {.x = false}, {-1, -1}, {0, -1}},
      {"no up, moving up", {.up = false}, {1, 1}, {1, 0}},
      {"no up, moving down", {.up = false}, {-1, -1}, {-1, -1}},
      {"no down", {.down = false}, {1, -1}, {1, 0}},
      {"no y axis", {.y = false}, {1, 1}, {1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UserInput* u = MakeBox("Piece", {0, 0, 0});
    Apply(u, c.locks);
    MousePress({0, 0});
    MouseMove(c.to);
    MouseRelease(c.to);
    const Vector3 p = u->GetTransform()->Position();
    EXPECT_NEAR(p.x, c.expected.x, 1e-4f);
    EXPECT_NEAR(p.y, c.expected.y, 1e-4f);
    // Each case presses at the origin, so the old box has to be gone before the next one is made
    // there.
    engine::Object::Destroy(u->GetGameObject());
    h.RunFrames(1);
  }
}

// The pointer goes to 1.5, back to 0.5, far left to -2 and then right to 2. The object must end
// exactly under the pointer, so the blocked moves to the left may not shift the point at which it
// is held.
TEST_F(UserInputTest, WithoutLeftAnObjectNeverGoesBackLeftOfWhereItStands) {
  UserInput* u = MakeBox("Piece", {0, 0, 0});
  u->allowLeft = false;
  MousePress({0, 0});
  MouseMove({1.5f, 0});
  MouseMove({0.5f, 0.5f});
  MouseMove({-2, 0});
  MouseMove({2, 0});
  MouseRelease({2, 0});
  EXPECT_NEAR(u->GetTransform()->Position().x, 2.0f, 1e-4f);
  EXPECT_NEAR(u->GetTransform()->Position().y, 0.0f, 1e-4f);
}

// An object at the origin with the given collider, scale and a custom right padding of 0.3.
struct ColliderCase {
  const char* name;
  UserInput::EColliderType type;
  Vector3 scale;
  // Expected paddings, custom padding included.
  float left, right, top, bottom;
};

TEST_F(UserInputTest, DragsStopWithTheCollidersEdgePlusPaddingAtTheEdgeOfTheSixteenByNineArea) {
  // The circle takes the larger scale, 2, for its radius and for both parts of its offset: radius
  // 1 around (0.2, -0.4), so left is 1 - 0.2 = 0.8 and top is 1 - 0.4 = 0.6. The box scales each
  // axis by itself: half size (1, 0.45) around (0.4, 0.15), so left is 0.6 and bottom is 0.45 -
  // 0.15 = 0.3.
  const ColliderCase cases[] = {
      // m = 2: radius 0.5 around (0.1, -0.2).
      {"circle", UserInput::EColliderType::Circle, {2, 1.5f, 1}, 0.8f, 1.2f + 0.3f, 0.6f, 1.4f},
      // size (1, 0.6) around (0.2, 0.1).
      {"box", UserInput::EColliderType::Box, {2, 1.5f, 1}, 0.6f, 1.4f + 0.3f, 0.6f, 0.3f},
      // points spanning 2 x 1.5, offset (0, 0.25).
      {"polygon", UserInput::EColliderType::Polygon, {1, 2, 1}, 1.0f, 1.0f + 0.3f, 2.0f, 1.0f},
  };
  for (const ColliderCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* go = GameObject::Create(c.name);
    go->GetTransform()->SetLocalScale(c.scale);
    switch (c.type) {
      case UserInput::EColliderType::Circle: {
        auto* circle = go->AddComponent<CircleCollider2D>();
        circle->radius = 0.5f;
        circle->offset = {0.1f, -0.2f};
        break;
      }
      case UserInput::EColliderType::Box: {
        auto* box = go->AddComponent<BoxCollider2D>();
        box->size = {1, 0.6f};
        box->offset = {0.2f, 0.1f};
        break;
      }
      case UserInput::EColliderType::Polygon: {
        auto* polygon = go->AddComponent<PolygonCollider2D>();
        polygon->points = {{-1, -0.5f}, {1, -0.5f}, {0.5f, 1}};
        polygon->offset = {0, 0.25f};
        break;
      }
    }
    // The collider has to be there already, because UserInput looks for one on waking and would
    // otherwise add a circle.
    UserInput* u = go->AddComponent<UserInput>();
    u->useDrag = true;
    u->customPaddingRight = 0.3f;
    EXPECT_EQ(u->colliderType, c.type);
    h.RunFrames(1);  // start: screen size and paddings
    EXPECT_NEAR(u->PaddingLeft(), c.left, 1e-4f);
    EXPECT_NEAR(u->PaddingRight(), c.right, 1e-4f);
    EXPECT_NEAR(u->PaddingTop(), c.top, 1e-4f);
    EXPECT_NEAR(u->PaddingBottom(), c.bottom, 1e-4f);

    MousePress({0, 0});
    // The pointer stays inside the 6.4 by 3.6 area but goes further than the object's origin may.
    // For the circle that origin stops at x = 6.4 - 1.5 = 4.9 and y = 3.6 - 0.6 = 3.0.
    MouseMove({6.3f, 3.5f});
    Vector3 p = go->GetTransform()->Position();
    EXPECT_NEAR(p.x, HALF_WIDTH - c.right, 1e-4f);
    EXPECT_NEAR(p.y, HALF_HEIGHT - c.top, 1e-4f);
    MouseMove({-6.3f, -3.5f});
    p = go->GetTransform()->Position();
    EXPECT_NEAR(p.x, -HALF_WIDTH + c.left, 1e-4f);
    EXPECT_NEAR(p.y, -HALF_HEIGHT + c.bottom, 1e-4f);
    MouseRelease({-6.3f, -3.5f});
    engine::Object::Destroy(go);
    h.RunFrames(1);
  }
}

TEST_F(UserInputTest, TheScreenAreaFollowsTheCameraAndItsSizeButNotTheScreensShape) {
  UserInput* u = MakeBox("Piece", {1, 1, 0});
  camera->GetTransform()->SetPosition({1, 1, -10});
  camera->orthographicSize = 2.0f;
  h.RunFrames(1);
  // The area is now centred on (1, 1) with half height 2 and half width 2 * 16 / 9, about 3.56.
  // Less the box's padding of 0.5, the object stops near (4.06, -0.5).
  u->Move({100, -100, 0});
  EXPECT_NEAR(u->GetTransform()->Position().x, 1 + 2.0f * InputManager::MaxScreenRatio - 0.5f, 1e-4f);
  EXPECT_NEAR(u->GetTransform()->Position().y, 1 - 2.0f + 0.5f, 1e-4f);

  // Without the screen boundary the target is taken as it is, z included.
  u->boundaryScreen = false;
  u->Move({100, -100, 3});
  EXPECT_EQ(u->GetTransform()->Position(), Vector3(100, -100, 3));
}

TEST_F(UserInputTest, ALockedAxisIsNeitherMovedNorClamped) {
  UserInput* u = MakeBox("Piece", {0, 0, 0});
  u->GetTransform()->SetPosition({9, 0, 0});  // outside the screen area
  u->allowXAxis = false;
  // x is locked, so it neither goes to 12 nor is pulled back from 9 to the edge at 6.4. y is free
  // and is cut from 50 to 3.6.
  u->Move({12, 50, 0});
  EXPECT_NEAR(u->GetTransform()->Position().x, 9.0f, 1e-4f);
  // No frame ran yet, so no paddings: the bare screen edge.
  EXPECT_NEAR(u->GetTransform()->Position().y, HALF_HEIGHT, 1e-4f);
}

TEST_F(UserInputTest, TheColliderIsFoundOrAddedWhenTheComponentWakesUp) {
  GameObject* bare = GameObject::Create("Bare");
  UserInput* a = bare->AddComponent<UserInput>();
  auto* added = bare->GetComponent<CircleCollider2D>();
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(a->TouchCollider(), added);
  EXPECT_EQ(a->colliderType, UserInput::EColliderType::Circle);

  GameObject* both = GameObject::Create("Both");
  both->AddComponent<PolygonCollider2D>();
  auto* box = both->AddComponent<BoxCollider2D>();
  UserInput* b = both->AddComponent<UserInput>();
  // The box wins although the polygon was added first, and the count of two shows that no circle
  // was added beside them.
  EXPECT_EQ(b->TouchCollider(), box);
  EXPECT_EQ(b->colliderType, UserInput::EColliderType::Box);
  EXPECT_EQ(both->GetComponents<engine::Collider2D>().size(), 2u);

  GameObject* poly = GameObject::Create("Poly");
  auto* polygon = poly->AddComponent<PolygonCollider2D>();
  UserInput* c = poly->AddComponent<UserInput>();
  EXPECT_EQ(c->TouchCollider(), polygon);
  EXPECT_EQ(c->colliderType, UserInput::EColliderType::Polygon);

  // A lost collider is replaced by the next one on the object.
  auto* circle = poly->AddComponent<CircleCollider2D>();
  // No frame runs between the loss and the question, so TouchCollider itself has to notice that
  // the polygon is gone.
  engine::Object::Destroy(polygon);
  EXPECT_EQ(c->TouchCollider(), circle);
}

TEST_F(UserInputTest, ColliderSizesChangeOnlyOnTheirOwnKind) {
  UserInput* boxed = MakeBox("Boxed", {0, 0, 0});
  LogCapture log;
  boxed->ModifyCollisionSize(2, 3);
  EXPECT_EQ(boxed->GetComponent<BoxCollider2D>()->size, Vector2(2, 3));
  // Asking for a radius on a box changes nothing and logs a message with the collider type it
  // needed and the object's name.
  boxed->ModifyCollisionRadius(4);
  EXPECT_TRUE(log.ContainsFragment("CircleCollider2D"));
  EXPECT_TRUE(log.ContainsFragment("Boxed"));
  EXPECT_EQ(boxed->GetComponent<BoxCollider2D>()->size, Vector2(2, 3));

  GameObject* go = GameObject::Create("Round");
  auto* circle = go->AddComponent<CircleCollider2D>();
  UserInput* round = go->AddComponent<UserInput>();
  round->ModifyCollisionRadius(1.5f);
  EXPECT_EQ(circle->radius, 1.5f);
  round->ModifyCollisionSize(1, 1);
  EXPECT_TRUE(log.ContainsFragment("BoxCollider2D"));
  EXPECT_TRUE(log.ContainsFragment("Round"));
}

TEST_F(UserInputTest, TheDrawingOrderComesFromSpritesThenMeshesOwnBeforeChildrenAndNoOtherRenderer) {
  GameObject* parent = GameObject::Create("Parent");
  GameObject* meshChild = GameObject::Create("MeshChild", parent->GetTransform());
  GameObject* spriteChild = GameObject::Create("SpriteChild", parent->GetTransform());
  parent->AddComponent<BoxCollider2D>();
  UserInput* u = parent->AddComponent<UserInput>();
  EXPECT_EQ(u->GetZOrder(), 0);
  // Particles on the object and a canvas below it draw too, but are no drawing order of the object.
  parent->AddComponent<engine::ParticleSystem>()->SetSortingOrder(9);
  GameObject* canvas = GameObject::Create("Canvas", parent->GetTransform());
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>()->SetSortingOrder(8);
  EXPECT_EQ(u->GetZOrder(), 0);
  struct Step {
    GameObject* where;
    bool sprite;
    int order;
    int expected;
  };
  // Renderers stay on once added, so each step must outrank all earlier ones by kind and place,
  // not by number. The child's sprite with 4 beats the parent's mesh with 5, and the parent's own
  // sprite wins even with -2.
  for (const Step& s : {Step{meshChild, false, 3, 3}, Step{parent, false, 5, 5}, Step{spriteChild, true, 4, 4},
                        Step{parent, true, -2, -2}}) {
    if (s.sprite)
      s.where->AddComponent<engine::SpriteRenderer>()->SetSortingOrder(s.order);
    else
      s.where->AddComponent<engine::MeshRenderer>()->SetSortingOrder(s.order);
    EXPECT_EQ(u->GetZOrder(), s.expected) << s.where->Name() << (s.sprite ? " sprite" : " mesh");
  }
}

TEST_F(UserInputTest, TheStartPositionIsTakenAtStartAndOnRequest) {
  UserInput* u = MakeBox("Piece", {1, 2, 0});
  h.RunFrames(1);
  EXPECT_EQ(u->StartPosition(), Vector3(1, 2, 0));
  MousePress({1, 2});
  MouseMove({2, 1});
  MouseRelease({2, 1});
  EXPECT_EQ(u->StartPosition(), Vector3(1, 2, 0));
  // The drag left the saved start at (1, 2); only this call moves it to where the object now
  // stands.
  u->SaveStartPosition();
  EXPECT_NEAR(u->StartPosition().x, 2.0f, 1e-4f);

  u->RemoveAllListeners();
  int presses = 0;
  u->onPress.AddListener([&](UserInput*) { ++presses; });
  u->RemoveAllListeners();
  // The press lands where the drag left the object, so a listener still attached would be counted.
  MousePress({2, 1});
  EXPECT_EQ(presses, 0);
  u->SetActive(false);
  EXPECT_FALSE(u->GetGameObject()->ActiveSelf());
}

}  // namespace
}  // namespace tulvi::game::input::testing
