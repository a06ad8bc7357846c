// Point, closest-point, bounds and ray queries of single colliders under moved, turned and scaled objects.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/physics2d/circle_collider2d.h"
#include "engine/physics2d/polygon_collider2d.h"
#include "engine/testing/test_harness.h"

namespace tulvi::engine {
namespace {

// Placement of one shape in a table row. Trailing members may be left out, so {{}, 90} is a
// quarter turn in place at the origin and {{5, 3, 0}} only moves.
struct Pose {
  Vector3 position{0, 0, 0};
  float angle = 0;  // degrees about z
  Vector3 scale{1, 1, 1};
};

class ColliderQueryTest : public ::testing::Test {
 protected:
  // Writes the pose as local values, so under a parent it is composed with the parent's transform,
  // while with the default null parent it is the world pose.
  GameObject* Object(const Pose& pose, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create("shape", parent);
    go->GetTransform()->SetLocalPosition(pose.position);
    go->GetTransform()->SetLocalEulerAngles({0, 0, pose.angle});
    go->GetTransform()->SetLocalScale(pose.scale);
    return go;
  }
  // Builds one of four fixed shapes on an object of its own and hands back the base type, so the
  // tables can run the same queries on each kind. The kind must be one of the names tested below,
  // because the offset is written through c whichever branch ran.
  Collider2D* Make(const std::string& kind, const Pose& pose, Vector2 offset = {0, 0}) {
    GameObject* go = Object(pose);
    Collider2D* c = nullptr;
    if (kind == "box") {
      auto* b = go->AddComponent<BoxCollider2D>();
      // Half extents are 1 and 0.5, which is where the edge values in the tables come from.
      b->size = {2, 1};
      c = b;
    } else if (kind == "circle") {
      auto* ci = go->AddComponent<CircleCollider2D>();
      ci->radius = 1;
      c = ci;
    } else if (kind == "concave") {
      // An L: the notch (1..2, 1..2) is outside.
      auto* p = go->AddComponent<PolygonCollider2D>();
      // Listed counter-clockwise, with the reflex corner at (1, 1). Changing these points
      // invalidates the expected values of the concave rows in the point, closest-point, bounds,
      // ray and overlap tables.
      p->points = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
      c = p;
    } else if (kind == "triangle") {
      auto* p = go->AddComponent<PolygonCollider2D>();
      // The slanted edge is the line x + y = 2, so (1, 1) lies on it and its outward normal is
      // (0.707, 0.707).
      p->points = {{0, 0}, {0, 2}, {2, 0}};  // clockwise on purpose
      c = p;
    }
    // The offset is in the object's local space: with the object turned 90 degrees, {2, 0} puts
    // the centre at (0, 2), and with scale 2, {1, 0} puts it at (2, 0).
    c->offset = offset;
    return c;
  }

  // GoogleTest builds a new fixture for each TEST_F, so each test gets its own harness.
  TestHarness harness;
};

// Boundaries count as inside, so rows sit on an edge or corner and just past it. For the box
// turned 45 degrees, (0.6, 0.6) is 0.85 along the long axis, under the half length 1, while (0.8,
// -0.8) is 1.13 across, over the half width 0.5. A circle under uneven scale takes the larger
// factor: {2, 0.5} gives radius 2, so (0, 1.9) is inside.
TEST_F(ColliderQueryTest, PointContainmentTable) {
  struct Case {
    const char* kind;
    Pose pose;
    Vector2 offset;
    // World position, whereas the offset above it is local to the object.
    Vector2 point;
    bool inside;
    const char* why;
  } cases[] = {
      // Box 2 x 1 centred on its object.
      {"box", {}, {0, 0}, {0, 0}, true, "centre"},
      {"box", {}, {0, 0}, {1, 0}, true, "on the right edge"},
      {"box", {}, {0, 0}, {1, 0.5f}, true, "on a corner"},
      {"box", {}, {0, 0}, {1.001f, 0}, false, "just right of the edge"},
      {"box", {}, {0, 0}, {0, 0.51f}, false, "above"},
      {"box", {{5, 3, 0}}, {0, 0}, {5.9f, 3.4f}, true, "moved object"},
      {"box", {{5, 3, 0}}, {0, 0}, {0, 0}, false, "old place of a moved object"},
      {"box", {{}, 90}, {0, 0}, {0, 0.9f}, true, "turned 90: long side upright"},
      {"box", {{}, 90}, {0, 0}, {0.9f, 0}, false, "turned 90: short across"},
      {"box", {{}, 45}, {0, 0}, {0.6f, 0.6f}, true, "turned 45 along the diagonal"},
      {"box", {{}, 45}, {0, 0}, {0.8f, -0.8f}, false, "turned 45 across the diagonal"},
      {"box", {{}, 0, {3, 1, 1}}, {0, 0}, {2.9f, 0}, true, "stretched x3 on x"},
      {"box", {{}, 0, {3, 1, 1}}, {0, 0}, {0, 0.6f}, false, "stretched on x only"},
      {"box", {{}, 90, {3, 1, 1}}, {0, 0}, {0, 2.9f}, true, "stretched then turned"},
      {"box", {{}, 0, {-1, 1, 1}}, {0, 0}, {-0.9f, 0}, true, "mirrored"},
      {"box", {}, {2, 0}, {2.9f, 0}, true, "offset"},
      {"box", {}, {2, 0}, {0, 0}, false, "offset leaves the origin"},
      {"box", {{}, 90}, {2, 0}, {0, 2}, true, "offset turns with the object"},
      {"box", {{}, 0, {2, 2, 1}}, {1, 0}, {2, 0}, true, "offset scales with the object"},
      // Circle radius 1.
      {"circle", {}, {0, 0}, {0, 1}, true, "on the circle"},
      {"circle", {}, {0, 0}, {0.7f, 0.7f}, true, "inside near the edge"},
      {"circle", {}, {0, 0}, {0.71f, 0.71f}, false, "outside near the edge"},
      {"circle", {{}, 0, {2, 0.5f, 1}}, {0, 0}, {0, 1.9f}, true, "uneven scale: the larger one"},
      {"circle", {{1, 1, 0}}, {0.5f, 0}, {2.5f, 1}, true, "moved and offset, on the edge"},
      {"circle", {{}, 90}, {1, 0}, {0, 1}, true, "offset turns with the object"},
      // Concave L.
      {"concave", {}, {0, 0}, {0.5f, 1.5f}, true, "upright arm"},
      {"concave", {}, {0, 0}, {1.5f, 0.5f}, true, "lying arm"},
      {"concave", {}, {0, 0}, {1.5f, 1.5f}, false, "the notch"},
      {"concave", {}, {0, 0}, {1, 1.5f}, true, "the notch's wall"},
      {"concave", {}, {0, 0}, {1, 1}, true, "the inner corner"},
      {"concave", {}, {0, 0}, {2, 2}, false, "the missing outer corner"},
      {"concave", {{}, 180}, {0, 0}, {-0.5f, -1.5f}, true, "turned 180"},
      {"concave", {{}, 0, {2, 1, 1}}, {0, 0}, {3.5f, 0.5f}, true, "stretched lying arm"},
      {"concave", {{}, 0, {2, 1, 1}}, {0, 0}, {3, 1.5f}, false, "stretched notch"},
      // Convex triangle given clockwise.
      {"triangle", {}, {0, 0}, {0.5f, 0.5f}, true, "inside"},
      {"triangle", {}, {0, 0}, {1, 1}, true, "on the slanted edge"},
      {"triangle", {}, {0, 0}, {1.1f, 1.1f}, false, "beyond the slanted edge"},
      {"triangle", {}, {0, 0}, {-0.1f, 0.5f}, false, "left of it"},
      {"triangle", {}, {1, 1}, {1.5f, 1.5f}, true, "offset"},
  };
  for (const Case& c : cases) {
    // Several rows share a kind, so the reason is added to tell them apart in a failure message.
    SCOPED_TRACE(std::string(c.kind) + ": " + c.why);
    Collider2D* collider = Make(c.kind, c.pose, c.offset);
    EXPECT_EQ(collider->OverlapPoint(c.point), c.inside);
    // Destroys the whole object, not just the collider, so shapes do not pile up from row to row.
    Object::Destroy(collider->GetGameObject());
  }
}

// A point inside comes back unchanged and one outside goes to the nearest boundary point. The two
// concave rows pin the notch: (1.6, 1.5) is 0.5 above the floor and 0.6 from the wall, so it drops
// to (1.6, 1), and swapping the coordinates swaps the winner. A convex hull would fail here, since
// its edge x + y = 3 cuts across the notch.
TEST_F(ColliderQueryTest, ClosestPointTable) {
  struct Case {
    const char* kind;
    Pose pose;
    Vector2 point;
    Vector2 expected;
  } cases[] = {
      {"box", {}, {0.2f, 0.1f}, {0.2f, 0.1f}},  // inside: the point itself
      {"box", {}, {3, 0}, {1, 0}},
      {"box", {}, {3, 2}, {1, 0.5f}},  // nearest corner
      {"box", {{}, 90}, {0, 5}, {0, 1}},
      {"box", {{}, 0, {2, 2, 1}}, {0, 3}, {0, 1}},
      {"circle", {}, {3, 0}, {1, 0}},
      {"circle", {{2, 0, 0}}, {2, -4}, {2, -1}},
      {"concave", {}, {1.6f, 1.5f}, {1.6f, 1}},  // from the notch to its floor
      {"concave", {}, {1.5f, 1.6f}, {1, 1.6f}},  // or to its wall
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Collider2D* collider = Make(c.kind, c.pose);
    Vector2 p = collider->ClosestPoint(c.point);
    // Compared with a tolerance because turned poses go through sine and cosine and need not land
    // on round numbers.
    EXPECT_NEAR(p.x, c.expected.x, 1e-4f);
    EXPECT_NEAR(p.y, c.expected.y, 1e-4f);
    Object::Destroy(collider->GetGameObject());
  }
}

// Bounds are axis-aligned in the world, flat in z, and centred at the object's own z, as the first
// row's 5 shows. In the third row the offset 1 scales to 2 and the size becomes 4 x 3. The L
// turned 90 degrees maps (x, y) to (-y, x), so it spans -2..0 by 0..2 and its centre is (-1, 1).
TEST_F(ColliderQueryTest, BoundsFollowTheTransform) {
  struct Case {
    const char* kind;
    Pose pose;
    Vector2 offset;
    Vector3 center, size;
  } cases[] = {
      {"box", {{1, 2, 5}}, {0, 0}, {1, 2, 5}, {2, 1, 0}},
      {"box", {{}, 90}, {0, 0}, {0, 0, 0}, {1, 2, 0}},
      {"box", {{}, 0, {2, 3, 1}}, {1, 0}, {2, 0, 0}, {4, 3, 0}},
      {"circle", {{}, 0, {0.5f, 2, 1}}, {0, 0}, {0, 0, 0}, {4, 4, 0}},
      {"concave", {{}, 90}, {0, 0}, {-1, 1, 0}, {2, 2, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Collider2D* collider = Make(c.kind, c.pose, c.offset);
    Bounds b = collider->bounds();
    // Includes z, so a collider that gained depth or lost its object's z would fail.
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(b.center[i], c.center[i], 1e-4f);
      EXPECT_NEAR(b.size()[i], c.size[i], 1e-4f);
    }
    Object::Destroy(collider->GetGameObject());
  }
}

// Distances are in world units whatever the length of the direction, and the limit is inclusive: 4
// reaches the edge 4 away, 3.9 does not. A ray starting inside reports distance 0, its own origin
// as the point and a normal facing back against the ray. For the triangle, the way from (2, 2) to
// (1, 1) is the square root of 2.
TEST_F(ColliderQueryTest, RaycastTable) {
  // Stands for a ray without a length limit.
  const float INF = std::numeric_limits<float>::infinity();
  struct Case {
    const char* kind;
    Pose pose;
    Vector2 origin, direction;
    float distance;
    bool hit;
    float expectedDistance;
    // Left empty in the miss rows, where they are not compared.
    Vector2 point, normal;
    const char* why;
  } cases[] = {
      {"box", {}, {-5, 0}, {1, 0}, INF, true, 4, {-1, 0}, {-1, 0}, "from the left"},
      {"box", {}, {-5, 0}, {3, 0}, INF, true, 4, {-1, 0}, {-1, 0}, "direction need not be unit"},
      {"box", {}, {-5, 0}, {1, 0}, 3.9f, false, 0, {}, {}, "too short"},
      {"box", {}, {-5, 0}, {1, 0}, 4, true, 4, {-1, 0}, {-1, 0}, "exactly long enough"},
      {"box", {}, {0, 5}, {0, -1}, INF, true, 4.5f, {0, 0.5f}, {0, 1}, "straight down onto the top"},
      {"box", {}, {-5, 2}, {1, 0}, INF, false, 0, {}, {}, "passes above"},
      {"box", {}, {-5, 0}, {-1, 0}, INF, false, 0, {}, {}, "points away"},
      {"box", {}, {0.2f, 0.1f}, {0, -1}, INF, true, 0, {0.2f, 0.1f}, {0, 1}, "starts inside"},
      {"box", {{}, 90}, {0, 5}, {0, -1}, INF, true, 4, {0, 1}, {0, 1}, "turned 90"},
      {"box", {{}, 0, {1, 4, 1}}, {0, 5}, {0, -1}, INF, true, 3, {0, 2}, {0, 1}, "stretched on y"},
      {"circle", {}, {-5, 0}, {1, 0}, INF, true, 4, {-1, 0}, {-1, 0}, "circle from the left"},
      {"circle", {{}, 0, {3, 1, 1}}, {0, 5}, {0, -1}, INF, true, 2, {0, 3}, {0, 1}, "scaled circle"},
      {"circle", {}, {-5, 1.01f}, {1, 0}, INF, false, 0, {}, {}, "grazes past"},
      {"concave", {}, {1.5f, 5}, {0, -1}, INF, true, 4, {1.5f, 1}, {0, 1}, "down into the notch"},
      {"concave", {}, {5, 1.5f}, {-1, 0}, INF, true, 4, {1, 1.5f}, {1, 0}, "sideways into the notch"},
      {"triangle",
       {},
       {2, 2},
       {-1, -1},
       INF,
       true,
       std::sqrt(2.0f),
       {1, 1},
       {0.70710678f, 0.70710678f},
       "onto the slanted edge"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + ": " + c.why);
    Collider2D* collider = Make(c.kind, c.pose);
    RaycastHit2D hit = collider->Raycast(c.origin, c.direction, c.distance);
    // An ASSERT leaves the test at the first wrong answer, so the checks below never read the
    // fields of an unexpected miss. The cast is needed to compare the hit, which is tested as a
    // condition, with a plain bool.
    ASSERT_EQ(static_cast<bool>(hit), c.hit);
    if (c.hit) {
      EXPECT_EQ(hit.collider, collider);
      EXPECT_NEAR(hit.distance, c.expectedDistance, 1e-4f);
      EXPECT_NEAR(hit.point.x, c.point.x, 1e-4f);
      EXPECT_NEAR(hit.point.y, c.point.y, 1e-4f);
      EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-4f);
      EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-4f);
    }
    Object::Destroy(collider->GetGameObject());
  }
}

// The child's local (1, 0) is scaled to (2, 0), turned to (0, 2) and moved to (10, 2). The unit
// box doubles to span 9..11 by 1..3.
TEST_F(ColliderQueryTest, ParentTransformsCompose) {
  GameObject* parent = Object({{10, 0, 0}, 90, {2, 2, 1}});
  GameObject* child = Object({{1, 0, 0}}, parent->GetTransform());
  auto* box = child->AddComponent<BoxCollider2D>();
  // Square, so the parent's quarter turn changes where the box is but not its outline.
  box->size = {1, 1};
  // The child sits at (10, 2) in the world and its unit box is 2 x 2 there.
  EXPECT_TRUE(box->OverlapPoint({10.9f, 2.9f}));
  EXPECT_FALSE(box->OverlapPoint({11.1f, 2}));
  // Moving the parent moves the collider at once.
  parent->GetTransform()->SetPosition({0, 0, 0});
  // No frame runs between the move and this query, so the collider may not answer from a pose
  // cached on the last tick.
  EXPECT_TRUE(box->OverlapPoint({0, 2}));
  EXPECT_FALSE(box->OverlapPoint({10, 2}));
}

// Touching counts as overlap. The circle at (2, 1.5) has bounds that touch the box corner (1,
// 0.5), but its centre is 1.41 away, more than its radius 1, so a bounds test alone would be
// wrong. In the notch, the small box spans 1.1..1.9 by 1.3..1.7 and stays clear, while the larger
// turned one pushes a corner to about x = 0.55, into the upright arm.
TEST_F(ColliderQueryTest, CollidersOverlapEachOther) {
  struct Case {
    const char* a;
    Pose pa;
    const char* b;
    Pose pb;
    bool overlap;
    const char* why;
  } cases[] = {
      {"box", {}, "box", {{1.9f, 0, 0}}, true, "boxes sharing a strip"},
      {"box", {}, "box", {{2, 0, 0}}, true, "boxes touching edges"},
      {"box", {}, "box", {{2.1f, 0, 0}}, false, "boxes apart"},
      {"box", {}, "box", {{0, 0, 0}, 0, {0.1f, 0.1f, 1}}, true, "one inside the other"},
      {"box", {}, "circle", {{0, 1.4f, 0}}, true, "circle over the top edge"},
      {"box", {}, "circle", {{2, 1.5f, 0}}, false, "circle off the corner"},
      {"circle", {}, "circle", {{2, 0, 0}}, true, "circles touching"},
      {"circle", {}, "circle", {{2.01f, 0, 0}}, false, "circles apart"},
      {"concave", {}, "circle", {{1.6f, 1.6f, 0}, 0, {0.3f, 0.3f, 1}}, false, "small circle in the notch"},
      {"concave", {}, "box", {{1.5f, 1.5f, 0}, 0, {0.4f, 0.4f, 1}}, false, "small box in the notch"},
      {"concave", {}, "box", {{1.5f, 1.5f, 0}, 45, {0.9f, 0.9f, 1}}, true, "turned box reaching the walls"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Collider2D* a = Make(c.a, c.pa);
    Collider2D* b = Make(c.b, c.pb);
    EXPECT_EQ(a->Overlaps(*b), c.overlap);
    // Asked both ways round, since for mixed kinds the two orders must give one answer.
    EXPECT_EQ(b->Overlaps(*a), c.overlap);
    Object::Destroy(a->GetGameObject());
    Object::Destroy(b->GetGameObject());
  }
}

// An outline without area has no inside and no boundary to report: not even its own vertices
// count.
TEST_F(ColliderQueryTest, DegeneratePolygonsHitNothing) {
  GameObject* go = Object({});
  auto* p = go->AddComponent<PolygonCollider2D>();
  p->points = {{0, 0}, {1, 1}};
  EXPECT_FALSE(p->OverlapPoint({0, 0}));
  p->points = {{0, 0}, {1, 1}, {2, 2}};  // no area
  EXPECT_FALSE(p->OverlapPoint({1, 1}));
  // The ray runs exactly along the collapsed outline and still misses.
  EXPECT_FALSE(p->Raycast({-1, -1}, {1, 1}, 10));
  Vector2 q = p->ClosestPoint({5, 5});
  // With no shape to go to, the query point itself comes back, so a caller cannot tell this from a
  // point inside.
  EXPECT_EQ(q, Vector2(5, 5));
  // The default outline is a pentagon of radius 0.5.
  auto* fresh = Object({})->AddComponent<PolygonCollider2D>();
  // The pentagon stands on a flat side: its tip is at y = 0.5, but its lower edge is only 0.5 *
  // cos(36°), about 0.40, below the centre, so the same distance is inside above and outside
  // below.
  EXPECT_TRUE(fresh->OverlapPoint({0, 0.49f}));
  EXPECT_FALSE(fresh->OverlapPoint({0, -0.49f}));
}

}  // namespace
}  // namespace tulvi::engine
