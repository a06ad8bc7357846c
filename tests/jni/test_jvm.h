#pragma once
// The bridge tests' Java VM. A VM can be created only once per process, so it is made on first use, with the
// stand-in classes on its class path and JNI checking on, and lives until the process ends. Every fixture
// puts the stand-ins back to their defaults instead.
#include <jni.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/native/jni/android_runtime.h"

namespace tulvi::game::native::test {

class TestJvm {
 public:
  // The VM (created on the first call); the calling thread is attached.
  static JavaVM* Vm();
  static JNIEnv* Env();
};

// The desktop runtime: the test VM, a stand-in activity, and classes that a test can hide to play a device
// whose plug-in is missing.
class TestAndroidRuntime : public IAndroidRuntime {
 public:
  JavaVM* GetJavaVM() override { return TestJvm::Vm(); }
  jobject GetCurrentActivity(JNIEnv* env) override;
  jclass FindClass(JNIEnv* env, const char* slashName) override;

  // Classes in dotted form that FindClass reports missing.
  std::set<std::string> hiddenClasses;
  bool hasActivity = true;
};

// The stand-ins' controls and call record (tulvi.standin.Calls).
class StandIn {
 public:
  static void Reset();
  // The calls since the last Take, oldest first ("Util.moreApp(com.example.app)").
  static std::vector<std::string> Take();
  static void SetBool(const char* field, bool value);
  static void SetInt(const char* field, int value);
  static void SetString(const char* field, std::string_view value);
  // Sends a message to the program through the registered native method, from a new Java thread (waiting
  // until it has been handed over) or on the calling thread.
  static void SendFromJavaThread(std::string_view object, std::string_view method, std::string_view text);
  static void SendOnThisThread(std::string_view object, std::string_view method, std::string_view text);
};

}  // namespace tulvi::game::native::test
