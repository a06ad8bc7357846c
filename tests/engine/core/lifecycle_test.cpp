/*
 * Pins down when component hooks run, frame by frame and across a tree of objects. Recorders write
 * lines such as "a.Update" into a shared journal, the harness steps the frames, and Take returns
 * the lines and empties the journal, so an expectation covers only what happened since the
 * previous Take. Changes in the middle of a frame are made from a recorder's onUpdate callback.
 * The small components further down cover what a recorder cannot: a throwing constructor,
 * self-destruction in Awake and fields set by a scene builder.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/testing/test_harness.h"
#include "tests/engine/core/recorder.h"

namespace tulvi::engine {
namespace {

using test::Journal;
using test::Recorder;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class LifecycleTest : public ::testing::Test {
 protected:
  // For an object that is active in the hierarchy, Awake and OnEnable run inside AddComponent, so
  // their lines are in the journal before this returns. Without a parent the object becomes a
  // root.
  Recorder* Make(const std::string& id, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(id, parent);
    return go->AddComponent<Recorder>(journal, id);
  }
  Journal journal;  // outlives the harness: recorders write to it at shutdown
  // Members are destroyed in reverse order of declaration, so the harness must stay below the
  // journal.
  TestHarness harness;
};

TEST_F(LifecycleTest, HooksRunInOrderAcrossFrames) {
  Recorder* a = Make("a");
  EXPECT_THAT(journal.Take(), ElementsAre("a.Awake", "a.OnEnable"));
  harness.RunFrames(1);
  // Start is held back until the first frame and runs once, just before the first Update; the
  // second frame below no longer has it.
  EXPECT_THAT(journal.Take(), ElementsAre("a.Start", "a.Update", "a.LateUpdate"));
  harness.RunFrames(1);
  EXPECT_THAT(journal.Take(), ElementsAre("a.Update", "a.LateUpdate"));

  Object::Destroy(a->GetGameObject());
  EXPECT_THAT(journal.Take(), IsEmpty());  // hooks wait for the end of the frame
  harness.RunFrames(1);
  EXPECT_THAT(journal.Take(), ElementsAre("a.OnDisable", "a.OnDestroy"));
  harness.RunFrames(1);
  EXPECT_THAT(journal.Take(), IsEmpty());
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsOnTheNextFrame) {
  Recorder* a = Make("a");
  a->onUpdate = [&] {
    // The callback stays set for both frames, so the frame check keeps it from making a second
    // "b".
    if (Time::FrameCount() == 1) Make("b");
  };
  journal.Take();
  harness.RunFrames(1);
  // b wakes inside a's Update, yet gets neither Update nor LateUpdate in this frame, because it
  // has not started.
  EXPECT_THAT(journal.Take(), ElementsAre("a.Start", "a.Update", "b.Awake", "b.OnEnable", "a.LateUpdate"));
  harness.RunFrames(1);
  // b.Start comes before a.Update although b follows a in the tree: waiting Starts run ahead of
  // the frame's Updates.
  EXPECT_THAT(journal.Take(), ElementsAre("b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"));
}

// b comes after a in the update order, so it is destroyed before its own turn. It must then be
// skipped for both Update and LateUpdate, while its closing hooks still run at the end of the
// frame.
TEST_F(LifecycleTest, ObjectDestroyedDuringUpdateIsSkippedAndFlushedAtTheEnd) {
  Recorder* a = Make("a");
  Recorder* b = Make("b");
  Ref<Recorder> refB = b;
  harness.RunFrames(1);
  journal.Take();
  a->onUpdate = [&] {
    Object::Destroy(b->GetGameObject());
    EXPECT_FALSE(refB);  // unreachable at once
    EXPECT_EQ(GameObject::Find("b"), nullptr);
  };
  harness.RunFrames(1);
  EXPECT_THAT(journal.Take(), ElementsAre("a.Update", "a.LateUpdate", "b.OnDisable", "b.OnDestroy"));
}

TEST_F(LifecycleTest, ObjectCreatedAndDestroyedInOneFrameGetsBothEnds) {
  Recorder* a = Make("a");
  harness.RunFrames(1);
  journal.Take();
  a->onUpdate = [&] {
    Recorder* c = Make("c");
    Object::Destroy(c->GetGameObject());
    a->onUpdate = nullptr;
  };
  harness.RunFrames(1);
  // c never starts or updates, but it did wake and was enabled, so OnDisable and OnDestroy must
  // still answer those two.
  EXPECT_THAT(journal.Take(),
              ElementsAre("a.Update", "c.Awake", "c.OnEnable", "a.LateUpdate", "c.OnDisable", "c.OnDestroy"));
}

// The tree is root with children c1 and c2, and g below c2. Setup visits root, c1, c2, g, and
// teardown is that order exactly reversed, so a child can still rely on its parent while it shuts
// down.
TEST_F(LifecycleTest, SetupIsTopDownAndTeardownBottomUpLastSiblingFirst) {
  Recorder* root = Make("root");
  Make("c1", root->GetTransform());
  Recorder* c2 = Make("c2", root->GetTransform());
  Make("g", c2->GetTransform());
  journal.Take();

  root->GetGameObject()->SetActive(false);
  EXPECT_THAT(journal.Take(), ElementsAre("g.OnDisable", "c2.OnDisable", "c1.OnDisable", "root.OnDisable"));
  root->GetGameObject()->SetActive(true);
  EXPECT_THAT(journal.Take(), ElementsAre("root.OnEnable", "c1.OnEnable", "c2.OnEnable", "g.OnEnable"));

  Object::Destroy(root->GetGameObject());
  harness.RunFrames(1);
  // Destruction makes two passes: the whole subtree is disabled before the first OnDestroy runs.
  EXPECT_THAT(journal.Take(), ElementsAre("g.OnDisable", "c2.OnDisable", "c1.OnDisable", "root.OnDisable",
                                          "g.OnDestroy", "c2.OnDestroy", "c1.OnDestroy", "root.OnDestroy"));
}

TEST_F(LifecycleTest, AwakeWaitsForTheFirstActivationAndStartForTheFirstEnable) {
  GameObject* parent = GameObject::Create("parent");
  parent->SetActive(false);
  Recorder* child = Make("child", parent->GetTransform());
  EXPECT_THAT(journal.Take(), IsEmpty());
  EXPECT_FALSE(child->GetGameObject()->ActiveInHierarchy());
  // ActiveSelf is the object's own flag; ActiveInHierarchy also needs the parent to be active.
  EXPECT_TRUE(child->GetGameObject()->ActiveSelf());

  // Must come before the parent is activated: otherwise activation would also run OnEnable, and
  // the next expectation could not tell the two conditions apart.
  child->SetEnabled(false);
  parent->SetActive(true);
  EXPECT_THAT(journal.Take(), ElementsAre("child.Awake"));  // awake even though disabled
  harness.RunFrames(2);
  EXPECT_THAT(journal.Take(), IsEmpty());  // never started, never updated
  child->SetEnabled(true);
  EXPECT_THAT(journal.Take(), ElementsAre("child.OnEnable"));
  harness.RunFrames(1);
  EXPECT_THAT(journal.Take(), ElementsAre("child.Start", "child.Update", "child.LateUpdate"));
}

// b is switched off before its first frame, so it is awake but not started. Enabling it during a's
// Update runs OnEnable at once, but Start and the updates wait for the next frame, even though b's
// turn in this one is still to come.
TEST_F(LifecycleTest, ComponentEnabledDuringUpdateStartsNextFrame) {
  Recorder* a = Make("a");
  Recorder* b = Make("b");
  b->SetEnabled(false);
  harness.RunFrames(1);
  journal.Take();
  a->onUpdate = [&] {
    b->SetEnabled(true);
    a->onUpdate = nullptr;
  };
  harness.RunFrames(1);
  EXPECT_THAT(journal.Take(), ElementsAre("a.Update", "b.OnEnable", "a.LateUpdate"));
  harness.RunFrames(1);
  EXPECT_THAT(journal.Take(), ElementsAre("b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"));
}

// References and GetComponent lose the component at once, while its hooks wait for the end of the
// frame. No Start appears, because it was destroyed before its first frame.
TEST_F(LifecycleTest, DestroyingOnlyAComponentKeepsTheObject) {
  Recorder* a = Make("a");
  GameObject* go = a->GetGameObject();
  Ref<Recorder> ref = a;
  Object::Destroy(a);
  EXPECT_FALSE(ref);
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
  harness.RunFrames(1);
  EXPECT_THAT(journal.Take(), ElementsAre("a.Awake", "a.OnEnable", "a.OnDisable", "a.OnDestroy"));
  EXPECT_EQ(GameObject::Find("a"), go);
}

// Both calls are ignored rather than fatal, so an object keeps a working transform for as long as
// it lives; the refused destruction is also logged.
TEST_F(LifecycleTest, TransformCannotBeDestroyedOrDisabled) {
  GameObject* go = GameObject::Create("t");
  LogCapture capture;
  Object::Destroy(go->GetTransform());
  go->GetTransform()->SetEnabled(false);
  harness.RunFrames(1);
  EXPECT_FALSE(go->GetTransform()->IsDestroyed());
  EXPECT_TRUE(go->GetTransform()->Enabled());
  EXPECT_TRUE(capture.ContainsFragment("cannot be destroyed"));
}

// The child never woke, so it gets no OnDisable or OnDestroy. A component can count on Awake
// having run before its OnDestroy does.
TEST_F(LifecycleTest, NeverActivatedObjectGetsNoDestroyHooks) {
  GameObject* parent = GameObject::Create("parent");
  parent->SetActive(false);
  Make("child", parent->GetTransform());
  Object::Destroy(parent);
  harness.RunFrames(1);
  EXPECT_THAT(journal.Take(), IsEmpty());
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForGameTime) {
  Recorder* a = Make("a");
  journal.Take();
  Object::Destroy(a->GetGameObject(), 0.5f);
  // A harness frame is 1/60 s of game time: after 29 frames about 0.483 s have passed, still short
  // of the 0.5 s delay.
  harness.RunFrames(29);
  EXPECT_NE(GameObject::Find("a"), nullptr);
  harness.RunFrames(1);  // frame 30: game time 0.5 s
  EXPECT_EQ(GameObject::Find("a"), nullptr);
  // The hooks run in the same frame in which the delay ends, not one frame later.
  EXPECT_EQ(journal.Entries().back(), "a.OnDestroy");
}

TEST_F(LifecycleTest, HookThrowingIsLoggedAndTheFrameGoesOn) {
  Recorder* a = Make("a");
  Make("b");
  a->onUpdate = [] { throw std::runtime_error("boom"); };
  LogCapture capture;
  harness.RunFrames(1);
  EXPECT_TRUE(capture.ContainsFragment("Recorder.Update on \"a\" threw: boom"));
  auto entries = journal.Take();
  // Looks for the one line that matters: b comes after a, so its Update shows that the exception
  // did not end the walk.
  EXPECT_NE(std::find(entries.begin(), entries.end(), "b.Update"), entries.end());
}

TEST_F(LifecycleTest, HooksMayChangeTheTreeWhileItIsWalked) {
  Recorder* a = Make("a");
  Recorder* b = Make("b");
  Recorder* c = Make("c", b->GetTransform());
  harness.RunFrames(1);
  journal.Take();
  a->onUpdate = [&] {
    c->GetTransform()->SetParent(nullptr);  // c now comes after b among the roots
    b->GetGameObject()->SetActive(false);
    Make("d", a->GetTransform());
    a->onUpdate = nullptr;
  };
  harness.RunFrames(1);
  // After the callback the roots are a with child d, then b, then c. b is inactive and gets no
  // update, d is new and waits for the next frame, and c, though moved during the walk, is updated
  // exactly once.
  EXPECT_THAT(journal.Take(), ElementsAre("a.Update", "b.OnDisable", "d.Awake", "d.OnEnable", "c.Update",
                                          "a.LateUpdate", "c.LateUpdate"));
}

// Creation order differs from the expected order on purpose. p is made after r2 but runs first
// because it is persistent, and r1b is made last but runs before r2 because a root's children come
// before the next root.
TEST_F(LifecycleTest, UpdateOrderIsPreOrderWithPersistentObjectsFirst) {
  Recorder* r1 = Make("r1");
  Make("r1a", r1->GetTransform());
  Make("r2");
  Recorder* p = Make("p");
  Object::DontDestroyOnLoad(p->GetGameObject());
  Make("r1b", r1->GetTransform());
  harness.RunFrames(1);
  journal.Take();
  harness.RunFrames(1);
  EXPECT_THAT(journal.Take(),
              ElementsAre("p.Update", "r1.Update", "r1a.Update", "r1b.Update", "r2.Update", "p.LateUpdate",
                          "r1.LateUpdate", "r1a.LateUpdate", "r1b.LateUpdate", "r2.LateUpdate"));
}

class Fragile : public Component {
 public:
  Fragile() { throw std::runtime_error("bad config"); }
};

TEST_F(LifecycleTest, ComponentWhoseConstructorThrowsIsNotAdded) {
  GameObject* go = GameObject::Create("go");
  LogCapture capture;
  EXPECT_EQ(go->AddComponent<Fragile>(), nullptr);
  // The one component left is the transform; the failed one leaves no trace on the object.
  EXPECT_EQ(go->ComponentCount(), 1);
  EXPECT_TRUE(capture.Contains("component for \"go\" not added: its constructor threw: bad config"));
}

// A second instance of a single-instance kind removes itself when it wakes, as the managers do.
class OnlyOne : public Component {
 public:
  // Static, so it outlasts a single test; the test resets it before and after use. As a weak
  // reference it also reads empty once its component is destroyed.
  static inline Ref<OnlyOne> instance;

 protected:
  void Awake() override {
    if (instance) {
      Object::Destroy(this);
      // Destroy does not leave the function, so without this return the second component would
      // take over instance.
      return;
    }
    instance = this;
  }
};

TEST_F(LifecycleTest, ComponentDestroyingItselfInAwakeDuringASceneBuild) {
  OnlyOne::instance.Reset();
  harness.Scenes().Register("S", [](Scene&) {
    GameObject::Create("first")->AddComponent<OnlyOne>();
    GameObject::Create("second")->AddComponent<OnlyOne>();
  });
  harness.Scenes().LoadScene("S");
  // The frame lets the self-destruction inside Awake finish before the objects are looked at.
  harness.RunFrames(1);
  EXPECT_EQ(OnlyOne::instance->GetGameObject()->Name(), "first");
  EXPECT_EQ(GameObject::Find("second")->GetComponent<OnlyOne>(), nullptr);  // its object stays
  OnlyOne::instance.Reset();
}

// Fields set by a builder are in place before Awake runs, as in a loaded scene.
class Configured : public Component {
 public:
  int value = 0;
  // -1 means Awake has not run. Were Awake to run before the builder set value, this would become
  // 0, so the three outcomes -1, 0 and 7 can be told apart.
  int seenInAwake = -1;
  Ref<GameObject> sibling;
  bool siblingSeen = false;

 protected:
  void Awake() override {
    seenInAwake = value;
    siblingSeen = static_cast<bool>(sibling);
  }
};

TEST_F(LifecycleTest, SceneBuilderObjectsAwakeAfterTheBuilderReturns) {
  Configured* configured = nullptr;
  harness.Scenes().Register("S", [&](Scene&) {
    GameObject* go = GameObject::Create("c");
    configured = go->AddComponent<Configured>();
    configured->value = 7;
    configured->sibling = GameObject::Create("other");
    EXPECT_EQ(configured->seenInAwake, -1);
  });
  // No frame is run here: LoadScene has called the builder and woken its objects by the time it
  // returns.
  harness.Scenes().LoadScene("S");
  EXPECT_EQ(configured->seenInAwake, 7);
  EXPECT_TRUE(configured->siblingSeen);
}

}  // namespace
}  // namespace tulvi::engine
