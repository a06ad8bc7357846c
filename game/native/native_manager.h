#pragma once
// NativeManager: the access point of the native bridge. On first use it creates the persistent object
// "AndroidManager" (the name the Android side addresses its messages to) with the build's implementation:
// AndroidManager on Android, DummyNativeManager elsewhere. Tests choose either through SetFactory.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/ref.h"

namespace tulvi::engine {
class GameObject;
class Settings;
}  // namespace tulvi::engine

namespace tulvi::game::native {

class INativeMessageBridge;
class NativeEvent;
class IAndroidRuntime;

class NativeManager {
 public:
  static constexpr const char* OBJECT_NAME = "AndroidManager";
  // The Java class whose `static native void sendMessage(String, String, String)` carries the plug-in's
  // answers into the program.
  static constexpr const char* MESSAGE_CLASS = "com.vornik.tulvi.NativeBridge";

  // Production ad identifiers (publisher form: "~" in the application id, "/" in ad units); empty until the
  // start-up sequence or the settings store them, and the published test identifiers stand in meanwhile.
  static inline std::string APP_ID;
  static inline std::string BANNER_ID;
  static inline std::string INTERSTITIAL_ID;
  static inline std::string REWARD_ID;

  // The implementation, created by Init() when none exists. Null only without a running engine.
  static INativeMessageBridge* NativeBridge();
  // The same object, as the holder of the intro-video event.
  static class NativeEvent* NativeEvent();

  // Creates the object "AndroidManager", keeps it across scene loads and adds the implementation to it
  // (which initialises itself at once). Does nothing while the implementation exists. Main thread.
  static void Init();

  // Adds the implementation to the new object and returns it.
  using Factory = std::function<class NativeEvent*(engine::GameObject& object)>;
  // Replaces the build's choice for later Init() calls; null restores it. The existing object stays.
  static void SetFactory(Factory factory);
  static Factory DummyFactory();
  // Registers the message entry of messageClass on runtime, pointed at the running engine's inbox, then adds
  // AndroidManager.
  static Factory AndroidFactory(std::shared_ptr<IAndroidRuntime> runtime,
                                std::string messageClass = MESSAGE_CLASS);

  // Stores the production identifiers ("admob.app_id", "admob.banner_id", "admob.interstitial_id",
  // "admob.reward_id"), and replaces a published test identifier where "admob.test.android.<name>" or
  // "admob.test.ios.<name>" (app_id, banner_id, interstitial_id, reward_id) is set. Keys not set leave their
  // value alone. Development builds (Application::IsDevelopmentBuild) always use the test identifiers.
  static void StoreIdentifiers(const engine::Settings& settings);

 private:
  static Factory BuildDefault();

  static inline Factory _factory;
  static inline engine::Ref<class NativeEvent> _nativeEvent;
};

}  // namespace tulvi::game::native
