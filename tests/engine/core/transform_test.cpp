/*
 * Checks the transform hierarchy: how local position, rotation and scale combine along the parent
 * chain, what reparenting keeps, and how children are ordered and found. Expected values are
 * worked out by hand from small angles and scales, and compared with a tolerance because rotations
 * pass through floating-point trigonometry. Objects are made with GameObject::Create while the
 * fixture's harness is alive.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/testing/test_harness.h"

namespace tulvi::engine {
namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

class TransformTest : public ::testing::Test {
 protected:
  TestHarness harness;
};

TEST_F(TransformTest, WorldValuesFollowTheParentChain) {
  Transform* parent = GameObject::Create("p")->GetTransform();
  parent->SetLocalPosition({10, 0, 0});
  parent->SetLocalEulerAngles({0, 0, 90});
  parent->SetLocalScale({2, 2, 1});
  Transform* child = GameObject::Create("c", parent)->GetTransform();
  child->SetLocalPosition({1, 0, 0});

  // Scale comes first, then rotation, then translation: (1, 0, 0) becomes (2, 0, 0), turns to (0,
  // 2, 0) and moves to (10, 2, 0).
  ExpectNear(child->Position(), {10, 2, 0});  // rotated 90° and scaled by 2
  ExpectNear(child->LossyScale(), {2, 2, 1});
  ExpectNear(child->EulerAngles(), {0, 0, 90});
  // The same steps undone in reverse: subtract the position, turn back, halve.
  ExpectNear(parent->InverseTransformPoint({10, 2, 0}), {1, 0, 0});
  // A direction takes the rotation alone; with the scale of 2 the result would be (0, 2, 0).
  ExpectNear(parent->TransformDirection({1, 0, 0}), {0, 1, 0});

  parent->SetLocalPosition({0, 0, 0});  // the cached world matrix of the child follows
  ExpectNear(child->Position(), {0, 2, 0});
}

TEST_F(TransformTest, SettingWorldPositionUnderAParent) {
  Transform* parent = GameObject::Create("p")->GetTransform();
  parent->SetLocalPosition({5, 5, 0});
  parent->SetLocalScale({0.5f, 0.5f, 1});
  Transform* child = GameObject::Create("c", parent)->GetTransform();
  child->SetPosition({6, 5, 0});
  // The offset from the parent is 1 in world units, and at a parent scale of 0.5 that takes 2
  // local units.
  ExpectNear(child->LocalPosition(), {2, 0, 0});
  ExpectNear(child->Position(), {6, 5, 0});
}

TEST_F(TransformTest, SetParentKeepsOrResetsTheWorldPlacement) {
  Transform* a = GameObject::Create("a")->GetTransform();
  a->SetLocalPosition({3, 4, 0});
  a->SetLocalEulerAngles({0, 0, 30});
  Transform* b = GameObject::Create("b")->GetTransform();
  b->SetLocalPosition({1, 1, 0});
  b->SetLocalScale({2, 2, 2});

  Transform* keep = GameObject::Create("keep", a)->GetTransform();
  keep->SetLocalPosition({1, 0, 0});
  Vector3 before = keep->Position();
  keep->SetParent(b, true);
  // Keeping the world placement means new local values: under b's scale of 2 the local scale has
  // to become 0.5 for the world scale to remain 1.
  ExpectNear(keep->Position(), before);
  ExpectNear(keep->EulerAngles(), {0, 0, 30});
  ExpectNear(keep->LossyScale(), {1, 1, 1});

  Transform* reset = GameObject::Create("reset", a)->GetTransform();
  reset->SetLocalPosition({1, 0, 0});
  reset->SetParent(b, false);
  ExpectNear(reset->LocalPosition(), {1, 0, 0});
  // Here the local values are kept instead, so the object jumps: 1 scaled by 2, plus b's (1, 1,
  // 0), gives (3, 1, 0).
  ExpectNear(reset->Position(), {3, 1, 0});

  // With the second argument left out, the world placement is kept.
  keep->SetParent(nullptr);
  ExpectNear(keep->Position(), before);
  EXPECT_EQ(keep->Parent(), nullptr);
  EXPECT_EQ(keep->GetGameObject()->GetScene(), a->GetGameObject()->GetScene());
}

TEST_F(TransformTest, SetParentRefusesCycles) {
  Transform* a = GameObject::Create("a")->GetTransform();
  Transform* b = GameObject::Create("b", a)->GetTransform();
  LogCapture capture;
  // Refused because b is below a; the next call is refused because a would be its own parent. Both
  // leave the hierarchy as it was and log once.
  a->SetParent(b);
  a->SetParent(a);
  EXPECT_EQ(a->Parent(), nullptr);
  EXPECT_EQ(b->Parent(), a);
  EXPECT_EQ(capture.Count("\"a\" not moved: it cannot become a child of its own subtree"), 2);
}

TEST_F(TransformTest, EulerAnglesRoundTripInZxyOrder) {
  struct Case {
    Vector3 in, out;
  };
  // Results come back between 0 and 360: -90 returns as 270 and 450 as 90. The x angles stay well
  // within 90 degrees of zero, where a rotation has a single such triple.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}},       {{0, 0, 90}, {0, 0, 90}},       {{0, 0, -90}, {0, 0, 270}},
      {{0, 0, 450}, {0, 0, 90}},    {{30, 0, 0}, {30, 0, 0}},       {{0, 45, 0}, {0, 45, 0}},
      {{10, 20, 30}, {10, 20, 30}}, {{-10, 200, 5}, {350, 200, 5}},
  };
  for (const Case& c : cases) {
    Vector3 e = Transform::QuaternionToEuler(Transform::EulerToQuaternion(c.in));
    ExpectNear(e, c.out, 1e-3f);
  }
  // z is applied first, then x, then y.
  Vector3 v = Transform::EulerToQuaternion({0, 90, 90}) * Vector3(1, 0, 0);
  // z turns the x axis onto y, and the turn about y leaves it there. With y first the result would
  // be (0, 0, -1).
  ExpectNear(v, {0, 1, 0});
  Vector3 w = Transform::EulerToQuaternion({90, 90, 0}) * Vector3(0, 0, 1);
  // x turns the z axis onto -y, which the turn about y leaves alone. With y first it would end at
  // (1, 0, 0).
  ExpectNear(w, {0, -1, 0});
}

TEST_F(TransformTest, SiblingOrderAndRelativeFind) {
  Transform* root = GameObject::Create("root")->GetTransform();
  Transform* a = GameObject::Create("a", root)->GetTransform();
  Transform* b = GameObject::Create("b", root)->GetTransform();
  Transform* c = GameObject::Create("c", root)->GetTransform();
  GameObject::Create("deep", b);
  EXPECT_EQ(c->GetSiblingIndex(), 2);
  // The order is now c, a, b.
  c->SetAsFirstSibling();
  EXPECT_EQ(root->GetChild(0), c);
  EXPECT_EQ(root->GetChild(1), a);
  // An index past the end is clamped to the last place, giving c, b, a.
  a->SetSiblingIndex(99);
  EXPECT_EQ(root->GetChild(2), a);
  // Reading past the end yields null instead.
  EXPECT_EQ(root->GetChild(3), nullptr);

  b->GetGameObject()->SetActive(false);
  ASSERT_NE(root->Find("b/deep"), nullptr);  // relative finds include inactive objects
  EXPECT_EQ(root->Find("b/deep")->GetGameObject()->Name(), "deep");
  EXPECT_EQ(root->Find("b/none"), nullptr);
  EXPECT_TRUE(root->Find("b/deep")->IsChildOf(root));
}

TEST_F(TransformTest, TranslateAndRotate) {
  Transform* t = GameObject::Create("t")->GetTransform();
  t->SetLocalEulerAngles({0, 0, 90});
  // By default the move follows the object's own axes, and after a 90 degree turn its x axis
  // points along world y.
  t->Translate({1, 0, 0});
  ExpectNear(t->Position(), {0, 1, 0});
  t->Translate({1, 0, 0}, ESpace::World);
  ExpectNear(t->Position(), {1, 1, 0});
  t->Rotate({0, 0, 90});
  ExpectNear(t->EulerAngles(), {0, 0, 180});
  ExpectNear(t->Up(), {0, -1, 0});
}

TEST_F(TransformTest, DetachChildrenKeepsWorldPositions) {
  Transform* p = GameObject::Create("p")->GetTransform();
  p->SetLocalPosition({2, 0, 0});
  Transform* c = GameObject::Create("c", p)->GetTransform();
  c->SetLocalPosition({1, 0, 0});
  p->DetachChildren();
  EXPECT_EQ(p->ChildCount(), 0);
  EXPECT_EQ(c->Parent(), nullptr);
  // The parent's 2 and the child's 1 are folded into the new root position of 3.
  ExpectNear(c->Position(), {3, 0, 0});
}

}  // namespace
}  // namespace tulvi::engine
