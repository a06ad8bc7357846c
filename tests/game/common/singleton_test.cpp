/*
 * Covers the two single-instance bases through one small service of each kind. The plain one is
 * only found, never created on demand, and goes with its scene; the persistent one makes itself on
 * first use and outlives scene loads. Instance() and Exist() are compared with a counter that each
 * service raises when it awakens as the instance, so a second creation or a wrongly accepted
 * duplicate shows up as a wrong number.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/testing/test_harness.h"
#include "game/common/persistent_singleton.h"
#include "game/common/singleton.h"

namespace tulvi::game::common {
namespace {

using engine::GameObject;
using engine::Scene;
using engine::SceneManager;
using engine::TestHarness;

class LocalService : public Singleton<LocalService> {
 public:
  static inline int awakened = 0;

 protected:
  void AwakeInstance() override { ++awakened; }
};

class SharedService : public PersistentSingleton<SharedService> {
 public:
  static inline int awakened = 0;
  int value = 0;

 protected:
  void AwakeInstance() override { ++awakened; }
};

class SingletonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The counters are static and outlast the harness, so without this reset a test would start
    // from the counts of the test before it.
    LocalService::awakened = 0;
    SharedService::awakened = 0;
    h.Scenes().Register("A", [](Scene&) {});
    h.Scenes().Register("B", [](Scene&) {});
    h.Scenes().LoadScene("A");
  }
  TestHarness h;
};

TEST_F(SingletonTest, PersistentInstanceIsCreatedOnFirstUseNamedAfterItsKindAndSurvivesLoads) {
  EXPECT_FALSE(SharedService::Exist());
  SharedService* first = SharedService::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(SharedService::Exist());
  EXPECT_EQ(first->GetGameObject()->Name(), "SharedService");
  EXPECT_EQ(first->GetGameObject()->GetScene()->Name(), SceneManager::PERSISTENT_SCENE_NAME);
  EXPECT_EQ(SharedService::awakened, 1);
  // A marker: a service rebuilt by the load below would read 0, the field's initial value, instead
  // of 7.
  first->value = 7;
  EXPECT_EQ(SharedService::Instance(), first);

  h.Scenes().LoadScene("B");
  h.RunFrames(2);
  ASSERT_TRUE(SharedService::Exist());
  EXPECT_EQ(SharedService::Instance()->value, 7);
  EXPECT_EQ(SharedService::awakened, 1);
}

TEST_F(SingletonTest, ADuplicateRemovesItselfAndLeavesItsObject) {
  SharedService* first = SharedService::Instance();
  GameObject* placed = GameObject::Create("Placed");
  SharedService* duplicate = placed->AddComponent<SharedService>();
  ASSERT_NE(duplicate, nullptr);
  // The duplicate is marked destroyed inside AddComponent, before any frame runs, but the object
  // is checked for its absence only after the next frame.
  EXPECT_TRUE(duplicate->IsDestroyed());
  h.RunFrames(1);
  EXPECT_FALSE(placed->IsDestroyed());
  EXPECT_EQ(placed->GetComponent<SharedService>(), nullptr);
  EXPECT_EQ(SharedService::Instance(), first);
  // Still 1, so the duplicate never reached AwakeInstance().
  EXPECT_EQ(SharedService::awakened, 1);
}

TEST_F(SingletonTest, AComponentPlacedInASceneBecomesTheInstanceAndPersistentKindsKeepIt) {
  GameObject* placed = GameObject::Create("Placed");
  SharedService* service = placed->AddComponent<SharedService>();
  EXPECT_EQ(SharedService::Instance(), service);
  // The whole object moves to the persistent scene, not just the component, which is why the
  // service is still there after scene B loads below.
  EXPECT_EQ(placed->GetScene()->Name(), SceneManager::PERSISTENT_SCENE_NAME);

  GameObject* local = GameObject::Create("Local");
  LocalService* localService = local->AddComponent<LocalService>();
  EXPECT_EQ(LocalService::Instance(), localService);
  EXPECT_EQ(LocalService::awakened, 1);
  // A plain single instance belongs to its scene.
  h.Scenes().LoadScene("B");
  h.RunFrames(1);
  EXPECT_FALSE(LocalService::Exist());
  EXPECT_EQ(LocalService::Instance(), nullptr);
  EXPECT_EQ(SharedService::Instance(), service);
}

TEST_F(SingletonTest, DestroyingTheInstanceClearsItAndTheNextUseCreatesAFreshOne) {
  SharedService* first = SharedService::Instance();
  first->value = 3;
  engine::Object::Destroy(first->GetGameObject());
  EXPECT_FALSE(SharedService::Exist());
  h.RunFrames(1);
  SharedService* second = SharedService::Instance();
  ASSERT_NE(second, nullptr);
  // 0 rather than the 3 set above shows that this is a new service and not the old one found
  // again.
  EXPECT_EQ(second->value, 0);
  EXPECT_EQ(SharedService::awakened, 2);
}

TEST_F(SingletonTest, InstanceInsideASceneBuilderIsRegisteredAtOnce) {
  SharedService* seen = nullptr;
  SharedService* again = nullptr;
  // The builder runs inside LoadScene(), before any frame. Were the instance recorded only at a
  // later step, the second call in the builder would find none and create another.
  h.Scenes().Register("C", [&](Scene&) {
    seen = SharedService::Instance();
    again = SharedService::Instance();
  });
  h.Scenes().LoadScene("C");
  ASSERT_NE(seen, nullptr);
  EXPECT_EQ(seen, again);
  EXPECT_EQ(SharedService::awakened, 1);
  h.RunFrames(1);
  EXPECT_EQ(SharedService::Instance(), seen);
}

}  // namespace
}  // namespace tulvi::game::common
