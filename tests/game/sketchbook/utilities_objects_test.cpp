// The object helpers of the drawing engine: GOUtil and MonoSingleton (on the mesh pool).
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/testing/test_harness.h"
#include "game/sketchbook/brush/line_config.h"
#include "game/sketchbook/brush/render/mesh_pool.h"
#include "game/sketchbook/brush/util/go_util.h"

namespace tulvi::game::sketchbook {
namespace {

// Exercises the object helpers inside a running engine harness. GOUtil creates a child at a local
// depth, finds a component before adding one and clears a local position. The mesh pool shows the
// singleton's life: made on first use, shared afterwards, refused after shutdown and made afresh
// under a new engine.
TEST(GOUtil, ChildrenWithAComponentAndComponentsAddedOnce) {
  engine::TestHarness h;
  engine::GameObject* parent = engine::GameObject::Create("Parent");
  parent->GetTransform()->SetPosition({10, 0, 0});
  auto* child = GOUtil::CreateGameObjectWithComponent<LineConfig>("Tool", parent->GetTransform(), 5.0f);
  ASSERT_TRUE(child);
  EXPECT_EQ(child->GetGameObject()->Name(), "Tool");
  EXPECT_EQ(child->GetTransform()->LocalPosition(), engine::Vector3(0, 0, 5));
  // The child's local (0, 0, 5) is added to the parent's (10, 0, 0).
  EXPECT_EQ(child->GetTransform()->Position(), engine::Vector3(10, 0, 5));
  EXPECT_EQ(GOUtil::AddComponentIfMissing<LineConfig>(child->GetGameObject()), child);
  GOUtil::ResetLocalPosition(child->GetGameObject());
  EXPECT_EQ(child->GetTransform()->LocalPosition(), engine::Vector3(0.0f));
}

TEST(MonoSingleton, OneMeshPoolFoundOrMadeUntilQuit) {
  // Declared outside the block so that it is already listening when the shutdown message is
  // logged.
  engine::LogCapture log;
  {
    engine::TestHarness h;
    MeshPool* pool = MeshPool::Instance();
    ASSERT_TRUE(pool);
    EXPECT_EQ(pool->GetGameObject()->Name(), "MeshPool");
    EXPECT_EQ(pool->FreeCount(), static_cast<size_t>(MeshPool::InitPoolSize));
    EXPECT_EQ(MeshPool::Instance(), pool);
    // A second pool destroys itself.
    auto* second = engine::GameObject::Create("Another")->AddComponent<MeshPool>();
    EXPECT_TRUE(second->IsDestroyed());
    EXPECT_EQ(MeshPool::Instance(), pool);
    // After shutdown, Instance returns null and logs the refusal, so callers must be ready for
    // null while quitting.
    h.GetEngine().Shutdown();
    EXPECT_FALSE(MeshPool::Instance());
    EXPECT_TRUE(log.Contains(
        "[Singleton] MeshPool Instance '' already destroyed on application quit. Won't create again - returning "
        "null."));
  }
  engine::TestHarness next;  // a later engine makes its own
  EXPECT_TRUE(MeshPool::Instance());
}

}  // namespace
}  // namespace tulvi::game::sketchbook
