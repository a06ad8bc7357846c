#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/testing/test_harness.h"
#include "game/native/browser_launcher.h"
#include "game/native/dummy_native_manager.h"
#include "game/native/native_manager.h"

namespace tulvi::game::native {
namespace {

class NativeManagerTest : public ::testing::Test {
 protected:
  void TearDown() override { NativeManager::SetFactory(nullptr); }
};

TEST_F(NativeManagerTest, TheDesktopBuildCreatesTheDummyOnFirstUse) {
  engine::TestHarness harness;
  EXPECT_EQ(harness.Find("AndroidManager"), nullptr);
  INativeMessageBridge* bridge = NativeManager::NativeBridge();
  EXPECT_NE(dynamic_cast<DummyNativeManager*>(bridge), nullptr);
  EXPECT_EQ(NativeManager::NativeEvent(), dynamic_cast<NativeEvent*>(bridge));
  EXPECT_EQ(NativeManager::NativeBridge(), bridge) << "created once";
  int objects = 0;
  for (engine::GameObject* root : harness.Scenes().PersistentScene().GetRootGameObjects())
    objects += root->Name() == "AndroidManager" ? 1 : 0;
  EXPECT_EQ(objects, 1);
}

TEST_F(NativeManagerTest, TheImplementationSurvivesSceneLoads) {
  engine::TestHarness harness;
  harness.Scenes().Register("A", [](engine::Scene&) {});
  INativeMessageBridge* bridge = NativeManager::NativeBridge();
  harness.Scenes().LoadScene("A");
  harness.RunFrames(2);
  EXPECT_EQ(NativeManager::NativeBridge(), bridge);
  EXPECT_NE(harness.Find("AndroidManager"), nullptr);
}

TEST_F(NativeManagerTest, ANewEngineGetsItsOwnImplementation) {
  {
    engine::TestHarness first;
    NativeManager::NativeBridge()->VibratorEffect();
  }
  engine::TestHarness second;
  engine::LogCapture log;
  INativeMessageBridge* bridge = NativeManager::NativeBridge();
  ASSERT_NE(bridge, nullptr);
  EXPECT_TRUE(log.Contains("DummyNativeManager - Awake()"));
  EXPECT_NE(second.Find("AndroidManager"), nullptr);
}

TEST_F(NativeManagerTest, AFactoryChoosesTheImplementation) {
  engine::TestHarness harness;
  auto browser = std::make_shared<RecordingBrowserLauncher>();
  NativeManager::SetFactory(NativeManager::DummyFactory(browser));
  NativeManager::NativeBridge()->OpenWebView("https://example.com");
  EXPECT_EQ(browser->opened.size(), 1u);
}

TEST_F(NativeManagerTest, WithoutAnEngineThereIsNoBridge) {
  engine::LogCapture log;
  EXPECT_EQ(NativeManager::NativeBridge(), nullptr);
  EXPECT_TRUE(log.Contains("NativeManager - cannot create AndroidManager: no engine is running"));
}

TEST_F(NativeManagerTest, AFactoryThatMakesNothingLeavesNoObject) {
  engine::TestHarness harness;
  NativeManager::SetFactory([](engine::GameObject&) -> NativeEvent* { return nullptr; });
  engine::LogCapture log;
  EXPECT_EQ(NativeManager::NativeBridge(), nullptr);
  EXPECT_TRUE(log.Contains("NativeManager - no bridge implementation was created"));
  EXPECT_EQ(engine::GameObject::Find("AndroidManager"), nullptr);
}

}  // namespace
}  // namespace tulvi::game::native
