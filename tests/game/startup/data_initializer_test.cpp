// One-time settings of a run and the way the game ends itself.
#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/settings.h"
#include "engine/input/input.h"
#include "engine/io/player_prefs.h"
#include "game/native/native_manager.h"
#include "game/server/server_manager.h"
#include "game/startup/application_exit.h"
#include "game/startup/data_initializer.h"
#include "tests/game/startup/startup_fixture.h"

namespace tulvi::game::startup {
namespace {

using testing::StartupTest;

// Checks that the process-wide settings are applied by the first DataInitializer and left alone by
// a second, and that quitting writes staged preferences to disk. Each initializer test sets its
// inputs (the banner setting, the plug-in's version) before creating the component, then reads the
// results from static state. The destructor clears the banner id in both places, the setting and
// the static copy.
class DataInitializerTest : public StartupTest {
 protected:
  ~DataInitializerTest() override {
    engine::Settings::Global().Remove("admob.banner_id");
    native::NativeManager::BANNER_ID.clear();
  }
  void Create() { engine::GameObject::Create("DataInitializer")->AddComponent<DataInitializer>(); }
};

TEST_F(DataInitializerTest, SettingsAreMadeOncePerProcess) {
  engine::Settings::Global().SetString("admob.banner_id", "ca-app-pub-1111111111111111/2222222222");
  Bridge().versionCode = 42;
  // Turned on beforehand so that the first initializer has something to turn off.
  engine::Input::SetMultiTouchEnabled(true);
  EXPECT_FALSE(DataInitializer::IsInitialized());
  Create();
  EXPECT_TRUE(DataInitializer::IsInitialized());
  EXPECT_EQ(native::NativeManager::BANNER_ID, "ca-app-pub-1111111111111111/2222222222");
  EXPECT_FALSE(engine::Input::MultiTouchEnabled());
  EXPECT_EQ(server::ServerManager::Instance()->VersionCode(), 42);

  // A second start-up scene changes nothing.
  engine::Settings::Global().SetString("admob.banner_id", "ca-app-pub-1111111111111111/3333333333");
  Bridge().versionCode = 43;
  // Turned on again by hand: a repeated initialization would switch it off, and the check below
  // would notice.
  engine::Input::SetMultiTouchEnabled(true);
  Create();
  EXPECT_EQ(native::NativeManager::BANNER_ID, "ca-app-pub-1111111111111111/2222222222");
  EXPECT_TRUE(engine::Input::MultiTouchEnabled());
  EXPECT_EQ(server::ServerManager::Instance()->VersionCode(), 42);
}

TEST_F(DataInitializerTest, WithoutAVersionFromThePlugInTheBuildsOwnCodeIsSent) {
  // Zero stands for no version from the plug-in, so both the server manager and
  // InstalledVersionCode have to fall back to the application's own code.
  Bridge().versionCode = 0;
  Create();
  EXPECT_EQ(server::ServerManager::Instance()->VersionCode(), engine::Application::VersionCode());
  EXPECT_EQ(DataInitializer::InstalledVersionCode(), engine::Application::VersionCode());
}

using ApplicationExitTest = StartupTest;

TEST_F(ApplicationExitTest, QuittingCommitsTheStagedPreferencesAndStopsTheEngine) {
  engine::PlayerPrefs::Shared().SetString("asset_bundle_key", "common");
  // Makes sure there is something to commit; otherwise the check after Quit would pass without any
  // write.
  ASSERT_TRUE(engine::PlayerPrefs::Shared().HasUnsavedChanges());
  ApplicationExit::Quit();
  EXPECT_FALSE(engine::PlayerPrefs::Shared().HasUnsavedChanges());
  EXPECT_TRUE(QuitRequested());
  // What was committed is in the file, for the next run.
  engine::PlayerPrefs reopened(engine::PlayerPrefs::Shared().File());
  // Read through a second object opened on the same file, so the value comes from disk and not
  // from the first object's memory.
  EXPECT_EQ(reopened.GetString("asset_bundle_key"), "common");
}

}  // namespace
}  // namespace tulvi::game::startup
