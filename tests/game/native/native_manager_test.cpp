/*
 * Checks how NativeManager finds, creates and keeps the one bridge implementation of the running
 * engine. The bridge is built on first use, by a factory if one is set and otherwise as the
 * desktop dummy, and it lives on the persistent AndroidManager object. The manager's factory and
 * ad identifiers are static and outlast a test, so tests that change them must put them back.
 * Failure cases, with no engine or a factory that makes nothing, give a null bridge and a log
 * line.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/settings.h"
#include "engine/testing/test_harness.h"
#include "game/native/admob_constant.h"
#include "game/native/dummy_native_manager.h"
#include "game/native/native_manager.h"

namespace tulvi::game::native {
namespace {

class NativeManagerTest : public ::testing::Test {
 protected:
  // The factory is static state, and one test's factory captures a local by reference; clearing it
  // stops later tests from calling it and brings back the default dummy.
  void TearDown() override { NativeManager::SetFactory(nullptr); }
};

TEST_F(NativeManagerTest, TheDesktopBuildCreatesTheDummyOnFirstUse) {
  engine::TestHarness harness;
  // Starting the engine alone creates nothing; the object appears with the first request below.
  EXPECT_EQ(harness.Find("AndroidManager"), nullptr);
  INativeMessageBridge* bridge = NativeManager::NativeBridge();
  EXPECT_NE(dynamic_cast<DummyNativeManager*>(bridge), nullptr);
  // The bridge and event interfaces must lead to the same object, or listeners would wait on a
  // different instance from the one being called.
  EXPECT_EQ(NativeManager::NativeEvent(), dynamic_cast<NativeEvent*>(bridge));
  EXPECT_EQ(NativeManager::NativeBridge(), bridge) << "created once";
  NativeManager::Init();
  EXPECT_EQ(NativeManager::NativeBridge(), bridge) << "Init keeps the existing implementation";
  int objects = 0;
  // Counts root objects by name, since a second AndroidManager would go unnoticed by a lookup that
  // returns a single object.
  for (engine::GameObject* root : harness.Scenes().PersistentScene().GetRootGameObjects())
    objects += root->Name() == "AndroidManager" ? 1 : 0;
  EXPECT_EQ(objects, 1);
}

TEST_F(NativeManagerTest, TheImplementationSurvivesSceneLoads) {
  engine::TestHarness harness;
  harness.Scenes().Register("A", [](engine::Scene&) {});
  INativeMessageBridge* bridge = NativeManager::NativeBridge();
  harness.Scenes().LoadScene("A");
  // The scene load is given frames to take effect before the bridge is compared.
  harness.RunFrames(2);
  EXPECT_EQ(NativeManager::NativeBridge(), bridge);
  EXPECT_NE(harness.Find("AndroidManager"), nullptr);
}

TEST_F(NativeManagerTest, ANewEngineGetsItsOwnImplementation) {
  {
    // The inner block ends the first engine, and the implementation living in it, before the
    // second one starts.
    engine::TestHarness first;
    NativeManager::NativeBridge()->VibratorEffect();
  }
  engine::TestHarness second;
  engine::LogCapture log;
  INativeMessageBridge* bridge = NativeManager::NativeBridge();
  ASSERT_NE(bridge, nullptr);
  // A new Awake line shows that the bridge was built again and not kept from the engine that is
  // gone.
  EXPECT_TRUE(log.Contains("DummyNativeManager - Awake()"));
  EXPECT_NE(second.Find("AndroidManager"), nullptr);
}

TEST_F(NativeManagerTest, AFactoryChoosesTheImplementation) {
  engine::TestHarness harness;
  int made = 0;
  // The factory receives the game object already made and only has to add its component and return
  // it.
  NativeManager::SetFactory([&](engine::GameObject& object) -> NativeEvent* {
    ++made;
    return object.AddComponent<DummyNativeManager>();
  });
  ASSERT_NE(NativeManager::NativeBridge(), nullptr);
  NativeManager::NativeBridge();
  // The factory runs for the first request only; the second reuses its result.
  EXPECT_EQ(made, 1);
}

TEST_F(NativeManagerTest, IdentifiersComeFromTheSettings) {
  // A copy taken before StoreIdentifiers overwrites the static table, used both for comparison and
  // for putting it back.
  const Constant::AdmobTestIds published = Constant::AosAdmob;
  engine::Settings settings;
  std::string error;
  ASSERT_TRUE(settings.LoadJson(R"({"admob": {"app_id": "ca-app-pub-1~1", "banner_id": "ca-app-pub-1/2",
      "interstitial_id": "ca-app-pub-1/3", "reward_id": "ca-app-pub-1/4",
      "test": {"android": {"banner_id": "ca-app-pub-9/9"}}}})",
                                &error))
      << error;
  // The top-level ids go to the four static members, while those under test.android replace single
  // entries of AosAdmob.
  NativeManager::StoreIdentifiers(settings);
  EXPECT_EQ(NativeManager::APP_ID, "ca-app-pub-1~1");
  EXPECT_EQ(NativeManager::BANNER_ID, "ca-app-pub-1/2");
  EXPECT_EQ(NativeManager::INTERSTITIAL_ID, "ca-app-pub-1/3");
  EXPECT_EQ(NativeManager::REWARD_ID, "ca-app-pub-1/4");
  EXPECT_EQ(Constant::AosAdmob.BANNER_ID_FOR_TEST, "ca-app-pub-9/9");
  EXPECT_EQ(Constant::AosAdmob.INTERSTITIAL_FOR_TEST, published.INTERSTITIAL_FOR_TEST) << "unset keys stay";

  // Restores the static state, because the defaults test below expects the original table and
  // empty production ids.
  Constant::AosAdmob = published;
  for (std::string* id : {&NativeManager::APP_ID, &NativeManager::BANNER_ID, &NativeManager::INTERSTITIAL_ID,
                          &NativeManager::REWARD_ID})
    id->clear();
}

// Pins the built-in values literally, so it holds only while no other test leaves changed
// identifiers behind.
TEST(AdmobConstantTest, ThePublishedTestIdentifiersAreTheDefaults) {
  EXPECT_EQ(Constant::AosAdmob.APP_ID_FOR_TEST, "ca-app-pub-3940256099942544~3347511713");
  EXPECT_EQ(Constant::AosAdmob.BANNER_ID_FOR_TEST, "ca-app-pub-3940256099942544/6300978111");
  EXPECT_EQ(Constant::AosAdmob.INTERSTITIAL_FOR_TEST, "ca-app-pub-3940256099942544/1033173712");
  EXPECT_EQ(Constant::AosAdmob.REWARD_ID_FOR_TEST, "ca-app-pub-3940256099942544/5224354917");
  EXPECT_EQ(Constant::IosAdmob.INTERSTITIAL_FOR_TEST, "ca-app-pub-3940256099942544/4411468910");
  EXPECT_TRUE(NativeManager::INTERSTITIAL_ID.empty()) << "production identifiers are empty by default";
}

TEST_F(NativeManagerTest, WithoutAnEngineThereIsNoBridge) {
  engine::LogCapture log;
  // This test creates no harness, so there is no scene to hold the object, and the answer is null
  // instead of a crash.
  EXPECT_EQ(NativeManager::NativeBridge(), nullptr);
  EXPECT_TRUE(log.Contains("NativeManager - cannot create AndroidManager: no engine is running"));
}

TEST_F(NativeManagerTest, AFactoryThatMakesNothingLeavesNoObject) {
  engine::TestHarness harness;
  NativeManager::SetFactory([](engine::GameObject&) -> NativeEvent* { return nullptr; });
  engine::LogCapture log;
  EXPECT_EQ(NativeManager::NativeBridge(), nullptr);
  EXPECT_TRUE(log.Contains("NativeManager - no bridge implementation was created"));
  // The object is made before the factory runs, so it has to be removed again when the factory
  // returns null. No frame runs in between.
  EXPECT_EQ(engine::GameObject::Find("AndroidManager"), nullptr);
}

}  // namespace
}  // namespace tulvi::game::native
