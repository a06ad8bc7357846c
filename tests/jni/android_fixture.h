#pragma once
// A headless engine with the bridge's object "AndroidManager" holding an AndroidManager that talks to the
// Java stand-ins of the plug-in through the test VM.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/build_info.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/testing/test_harness.h"
#include "game/native/android_manager.h"
#include "game/native/native_manager.h"
#include "tests/jni/test_jvm.h"

namespace tulvi::game::native::test {

class AndroidFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    StandIn::Reset();
    NativeManager::APP_ID.clear();
    NativeManager::BANNER_ID.clear();
    NativeManager::INTERSTITIAL_ID.clear();
    NativeManager::REWARD_ID.clear();
    engine::Settings settings;
    settings.SetString("language", "Korean");
    settings.SetString("data_dir", ::testing::TempDir() + "tulvi_android_fixture");
    settings.SetBool("development_build", false);
    engine::Application::Configure(settings);
    runtime = std::make_shared<TestAndroidRuntime>();
    NativeManager::SetFactory(NativeManager::AndroidFactory(runtime));
  }
  void TearDown() override {
    NativeManager::SetFactory(nullptr);
    engine::Log::SetDevelopmentBuild(engine::build_info::DEVELOPMENT_BUILD_DEFAULT);
  }

  // Creates the bridge (plug-in objects obtained, "init" called) and forgets the calls made so far.
  AndroidManager& Manager(bool keepInitCalls = false) {
    auto* manager = dynamic_cast<AndroidManager*>(NativeManager::NativeBridge());
    EXPECT_NE(manager, nullptr);
    if (!keepInitCalls) StandIn::Take();
    return *manager;
  }
  // A plug-in answer, from a Java thread, delivered at the next frame.
  void Answer(const std::string& method, const std::string& text) {
    StandIn::SendFromJavaThread(NativeManager::OBJECT_NAME, method, text);
    harness.RunFrames(1);
  }
  static std::vector<std::string> Calls() { return StandIn::Take(); }

  std::shared_ptr<TestAndroidRuntime> runtime;
  engine::TestHarness harness;
};

}  // namespace tulvi::game::native::test
