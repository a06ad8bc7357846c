/*
 * Checks how objects and components are referred to, found, named and freed. The tests build small
 * trees with GameObject::Create inside the world that a TestHarness sets up, then query them by
 * name, path, tag or type, or compare the harness's text dump of the tree. Two rules run through
 * them: a destroyed object vanishes from references and lookups at once, though its memory lasts
 * until the end of the frame, and engine searches by name or type pass over inactive objects
 * unless told to include them.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/type_name.h"
#include "engine/testing/test_harness.h"

namespace tulvi::engine {
namespace {

class Marker : public Component {};
class Special : public Marker {};
// Not related to Component, so a query for it has to cross from one base of Button to the other.
struct IClickable {
  virtual ~IClickable() = default;
  virtual int Clicks() const = 0;
};
class Button : public Component, public IClickable {
 public:
  int Clicks() const override { return 3; }
};

class ObjectQueryTest : public ::testing::Test {
 protected:
  TestHarness harness;
};

TEST_F(ObjectQueryTest, WeakReferencesReadEmptyOnceDestroyed) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child", parent->GetTransform());
  Marker* marker = child->AddComponent<Marker>();
  Ref<GameObject> parentRef = parent;
  Ref<GameObject> childRef = child;
  Ref<Marker> markerRef = marker;
  // A reference to a derived type converts to one of its base type and still leads to the same
  // object.
  Ref<Component> asBase = markerRef;
  EXPECT_EQ(markerRef.Get(), marker);
  EXPECT_EQ(asBase.Get(), marker);

  Object::Destroy(parent);
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);  // the whole subtree goes at once
  EXPECT_FALSE(markerRef);
  EXPECT_TRUE(markerRef == nullptr);
  EXPECT_TRUE(child->IsDestroyed());  // the raw pointer stays valid until the end of the frame

  // From here on the raw pointers child and marker must not be used; only the references can still
  // be asked.
  harness.RunFrames(1);
  // New objects may reuse the slots; old references stay empty.
  for (int i = 0; i < 10; ++i) GameObject::Create("filler")->AddComponent<Marker>();
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(markerRef);
  EXPECT_EQ(Ref<GameObject>(nullptr).Get(), nullptr);
}

// A plain test without the fixture, because the harness has to be created and destroyed inside the
// body to compare the counts around it.
TEST(ObjectLifetimeTest, ShutdownFreesEveryObject) {
  size_t before = Object::LiveCount();
  // Declared outside the inner block so that it is still there to be read after the harness is
  // gone.
  Ref<GameObject> survivor;
  {
    TestHarness harness;
    GameObject* root = GameObject::Create("root");
    for (int i = 0; i < 5; ++i) GameObject::Create("child", root->GetTransform())->AddComponent<Marker>();
    // Being persistent protects an object from scene changes, not from shutdown, so this subtree
    // must be freed as well.
    Object::DontDestroyOnLoad(root);
    survivor = root;
    harness.RunFrames(2);
    // That is 17 more than before: 2 for the root and 15 for the children.
    EXPECT_EQ(Object::LiveCount(),
              before + 1 + 1 + 5 * 3);  // root + its transform, 5 x (object, transform, marker)
  }
  EXPECT_EQ(Object::LiveCount(), before);
  EXPECT_FALSE(survivor);
}

TEST_F(ObjectQueryTest, ReferencesWorkAsMapKeys) {
  GameObject* a = GameObject::Create("a");
  std::unordered_map<Ref<GameObject>, int> map;
  map[a] = 1;
  // The key was stored from a raw pointer and is looked up through a separately built reference,
  // so hash and equality must depend on the object referred to.
  EXPECT_EQ(map[Ref<GameObject>(a)], 1);
}

// There are two objects named "Title", one under Canvas/Popup and one under Other, so the bare
// name has to be settled by tree order while a full path is exact.
TEST_F(ObjectQueryTest, FindByNameAndPath) {
  GameObject* canvas = GameObject::Create("Canvas");
  GameObject* popup = GameObject::Create("Popup", canvas->GetTransform());
  GameObject* title = GameObject::Create("Title", popup->GetTransform());
  GameObject* other = GameObject::Create("Other");
  GameObject::Create("Title", other->GetTransform());

  EXPECT_EQ(GameObject::Find("Canvas/Popup/Title"), title);
  EXPECT_EQ(GameObject::Find("/Canvas/Popup"), popup);
  EXPECT_EQ(GameObject::Find("Title"), title);          // first in tree order
  EXPECT_EQ(GameObject::Find("Popup/Title"), nullptr);  // a path starts at a root
  EXPECT_EQ(GameObject::Find("Canvas/Missing"), nullptr);
  EXPECT_EQ(title->Path(), "Canvas/Popup/Title");
  EXPECT_EQ(harness.Find("Canvas/Popup/Title"), title);

  popup->SetActive(false);  // finds from the top skip inactive objects; the harness does not
  EXPECT_EQ(GameObject::Find("Canvas/Popup/Title"), nullptr);
  // With popup inactive, the search by name must no longer return the title below it, although
  // that title's own flag was never changed.
  EXPECT_NE(GameObject::Find("Title"), title);
  EXPECT_EQ(harness.Find("Canvas/Popup/Title"), title);

  Object::Destroy(canvas);
  EXPECT_EQ(GameObject::Find("Canvas"), nullptr);
  // The harness sees inactive objects but not destroyed ones, even before the frame ends.
  EXPECT_EQ(harness.Find("Canvas"), nullptr);
}

// The tree is root with a Marker, mid with a Button, and leaf with a Special, which is also a
// Marker.
TEST_F(ObjectQueryTest, ComponentQueries) {
  GameObject* root = GameObject::Create("root");
  GameObject* mid = GameObject::Create("mid", root->GetTransform());
  GameObject* leaf = GameObject::Create("leaf", mid->GetTransform());
  Marker* rootMarker = root->AddComponent<Marker>();
  Special* leafSpecial = leaf->AddComponent<Special>();
  Button* button = mid->AddComponent<Button>();

  EXPECT_EQ(root->GetComponent<Marker>(), rootMarker);
  EXPECT_EQ(root->GetComponent<Special>(), nullptr);
  EXPECT_EQ(leaf->GetComponent<Marker>(), leafSpecial);  // base class queries find derived components
  EXPECT_EQ(root->GetComponentInChildren<Special>(), leafSpecial);
  EXPECT_EQ(leaf->GetComponentInParent<Button>(), button);
  EXPECT_EQ(leafSpecial->GetComponentInParent<Marker>(), leafSpecial);  // itself first
  // The search includes the object it starts from: the two are root's own Marker and the Special
  // on leaf.
  EXPECT_EQ(root->GetComponentsInChildren<Marker>().size(), 2u);
  ASSERT_NE(root->GetComponentInChildren<IClickable>(), nullptr);  // interfaces too
  EXPECT_EQ(root->GetComponentInChildren<IClickable>()->Clicks(), 3);
  EXPECT_EQ(root->GetComponents<Transform>().size(), 1u);

  // Switching off mid hides leaf too. The calls below come in pairs, without and with the argument
  // true, which includes inactive objects.
  mid->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Special>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Special>(true), leafSpecial);
  EXPECT_EQ(GameObject::FindObjectOfType<Special>(), nullptr);
  EXPECT_EQ(GameObject::FindObjectOfType<Special>(true), leafSpecial);
  EXPECT_EQ(GameObject::FindObjectsOfType<Marker>(true).size(), 2u);
}

TEST_F(ObjectQueryTest, TagsAndLayers) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  a->SetTag("MainCamera");
  b->SetTag("MainCamera");
  b->SetLayer(5);
  // 40 is refused and the layer keeps its earlier value 5.
  b->SetLayer(40);
  // Both objects carry the tag; the single lookup gives the one created first.
  EXPECT_EQ(GameObject::FindWithTag("MainCamera"), a);
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("MainCamera").size(), 2u);
  EXPECT_EQ(b->Layer(), 5);
  EXPECT_EQ(a->Tag(), "MainCamera");
  EXPECT_EQ(GameObject::Create("c")->Tag(), "Untagged");
}

template <class T>
struct Box {};

TEST_F(ObjectQueryTest, TypeNamesDropNamespaces) {
  EXPECT_EQ(TypeName<Marker>(), "Marker");
  EXPECT_EQ(TypeName<GameObject>(), "GameObject");
  // Only the namespace of the outer type is dropped; the template argument keeps its full name.
  EXPECT_EQ(TypeName<Box<Marker>>(), "Box<tulvi::engine::(anonymous namespace)::Marker>");
  EXPECT_EQ(TypeName<int>(), "int");
}

TEST_F(ObjectQueryTest, DestroyedChildrenLeaveTheirParentAtOnce) {
  Transform* root = GameObject::Create("root")->GetTransform();
  for (int i = 0; i < 4; ++i) GameObject::Create("c" + std::to_string(i), root);
  Ref<GameObject> second = root->GetChild(1)->GetGameObject();
  Object::Destroy(second.Get());
  EXPECT_EQ(root->ChildCount(), 3);
  // The children were c0 to c3. With c1 gone the later ones move up, so index 1 now gives c2,
  // before any frame has run.
  EXPECT_EQ(root->GetChild(1)->GetGameObject()->Name(), "c2");
  root->DestroyChildren();
  EXPECT_EQ(root->ChildCount(), 0);
  harness.RunFrames(1);
  // The dump has a heading for persistent objects and one for the current scene, shown even when
  // nothing stands below them. The root itself survives the removal of its children.
  EXPECT_EQ(harness.DumpTree(), "[DontDestroyOnLoad]\n[Untitled]\nroot {Transform}\n");
}

TEST_F(ObjectQueryTest, DumpTreeShowsTheHierarchy) {
  GameObject* canvas = GameObject::Create("Canvas");
  GameObject* popup = GameObject::Create("Popup", canvas->GetTransform());
  popup->AddComponent<Marker>()->SetEnabled(false);
  popup->SetActive(false);
  // Each level is indented by two spaces. "(inactive)" belongs to an object and "(disabled)" to a
  // single component, so Popup shows both.
  EXPECT_EQ(harness.DumpTree(),
            "[DontDestroyOnLoad]\n[Untitled]\nCanvas {Transform}\n  Popup (inactive) {Transform, Marker "
            "(disabled)}\n");
}

}  // namespace
}  // namespace tulvi::engine
