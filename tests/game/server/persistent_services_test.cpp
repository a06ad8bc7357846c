// Each service is one persistent object, named after its kind, that survives scene loads.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/testing/test_harness.h"
#include "game/localize/language_detector.h"
#include "game/localize/localize_resource_manager.h"
#include "game/server/analytics_manager.h"
#include "game/server/server_manager.h"
#include "game/server/web_texture_cache.h"

namespace tulvi::game::server {
namespace {

// T needs a static Instance() and must be a component. A failing ASSERT leaves just this function,
// so the remaining services are still checked, and the trace tells which one failed.
template <class T>
void ExpectOnePersistentObject(engine::TestHarness& h, const std::string& name) {
  SCOPED_TRACE(name);
  T* first = T::Instance();
  ASSERT_TRUE(first);
  EXPECT_EQ(T::Instance(), first);
  EXPECT_EQ(first->GetGameObject()->Name(), name);
  // Objects that belong to a scene go when another is loaded; getting the same pointer afterwards
  // shows that the service does not.
  h.Scenes().LoadScene("Second");
  h.RunFrames(2);
  EXPECT_EQ(T::Instance(), first);
  // A second copy placed in a scene removes itself.
  engine::GameObject* copy = engine::GameObject::Create("Copy");
  copy->AddComponent<T>();
  // Removal is checked after a frame has run. The game object "Copy" stays and can still be asked
  // for the component; just the second service is gone.
  h.RunFrames(1);
  EXPECT_EQ(T::Instance(), first);
  EXPECT_EQ(copy->GetComponent<T>(), nullptr);
}

TEST(PersistentServicesTest, EachServiceIsOneObjectAcrossSceneLoads) {
  engine::TestHarness h;
  h.Scenes().Register("First", [](engine::Scene&) {});
  // The scenes are empty, so whatever is still there after a load was carried over and not built
  // again by the scene.
  h.Scenes().Register("Second", [](engine::Scene&) {});
  h.Scenes().LoadScene("First");
  h.RunFrames(1);
  ExpectOnePersistentObject<WebTextureCache>(h, "WebTextureCache");
  ExpectOnePersistentObject<ServerManager>(h, "ServerManager");
  ExpectOnePersistentObject<AnalyticsManager>(h, "AnalyticsManager");
  ExpectOnePersistentObject<localize::LocalizeResourceManager>(h, "LocalizeResourceManager");
  ExpectOnePersistentObject<localize::LanguageDetector>(h, "LanguageDetector");
}

}  // namespace
}  // namespace tulvi::game::server
