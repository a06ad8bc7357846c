/*
 * Creates the bridge component on first request and hands out the same instance under two types.
 * Both accessors lead to Init, which makes the object, runs the factory given to SetFactory or
 * else the build's own, and keeps the result in _nativeEvent. A factory therefore has to be set
 * before the first access to shape that instance. StoreIdentifiers stands apart and copies
 * identifiers from the settings into static strings.
 */
#include "game/native/native_manager.h"

#include <utility>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "game/native/admob_constant.h"
#include "game/native/android_manager.h"
#include "game/native/dummy_native_manager.h"
#include "game/native/jni/jni_message_receiver.h"
#include "game/native/message_delivery.h"
#include "game/native/native_event.h"
#include "game/native/native_message_bridge.h"

#if defined(__ANDROID__)
#include "game/native/jni/sdl_android_runtime.h"
#endif

namespace tulvi::game::native {

using engine::GameObject;
using engine::Log;

namespace {
void Store(const engine::Settings& settings, const std::string& key, std::string& value) {
  if (settings.Has(key)) value = settings.GetString(key);
}

void StoreTestIds(const engine::Settings& settings, std::string_view platform, Constant::AdmobTestIds& ids) {
  // For "ios" the prefix is "admob.test.ios.", so the banner key becomes
  // "admob.test.ios.banner_id".
  const std::string prefix = "admob.test." + std::string(platform) + ".";
  Store(settings, prefix + "app_id", ids.APP_ID_FOR_TEST);
  Store(settings, prefix + "banner_id", ids.BANNER_ID_FOR_TEST);
  Store(settings, prefix + "interstitial_id", ids.INTERSTITIAL_FOR_TEST);
  Store(settings, prefix + "reward_id", ids.REWARD_ID_FOR_TEST);
}
}  // namespace

INativeMessageBridge* NativeManager::NativeBridge() {
  // A cross-cast, as neither type derives from the other; a null left by a failed Init stays null.
  return dynamic_cast<INativeMessageBridge*>(NativeEvent());
}

NativeEvent* NativeManager::NativeEvent() {
  if (!_nativeEvent) Init();
  return _nativeEvent.Get();
}

void NativeManager::Init() {
  if (_nativeEvent) return;  // one implementation for the life of the process
  GameObject* object = GameObject::Create(OBJECT_NAME);
  if (!object) {
    Log::Error("NativeManager - cannot create {}: no engine is running", OBJECT_NAME);
    return;
  }
  engine::Object::DontDestroyOnLoad(object);
  Factory factory = _factory ? _factory : BuildDefault();
  // The word class is needed because the static method NativeEvent hides the type of that name in
  // this scope.
  class NativeEvent* implementation = factory(*object);
  if (!implementation || !dynamic_cast<INativeMessageBridge*>(implementation)) {
    Log::Error("NativeManager - no bridge implementation was created");
    // Removes the half-built object; _nativeEvent stays null, so the next access tries again from
    // the start.
    engine::Object::Destroy(object);
    return;
  }
  _nativeEvent = implementation;
}

void NativeManager::SetFactory(Factory factory) {
  _factory = std::move(factory);
}

NativeManager::Factory NativeManager::DummyFactory() {
  return [](GameObject& object) -> class NativeEvent* { return object.AddComponent<DummyNativeManager>(); };
}

NativeManager::Factory NativeManager::AndroidFactory(std::shared_ptr<IAndroidRuntime> runtime,
                                                     std::string messageClass) {
  return [runtime, messageClass](GameObject& object) -> class NativeEvent* {
    engine::Engine* engine = engine::Engine::Current();
    if (runtime && engine) {
      // Registered before the component is added, so the message entry is already in place when
      // AndroidManager starts up. Without a runtime or an engine the component is added all the
      // same.
      JniMessageReceiver::Register(*runtime, messageClass,
                                   MessageDelivery::PostingSink(engine->SharedInbox()));
    }
    return object.AddComponent<AndroidManager>(runtime);
  };
}

NativeManager::Factory NativeManager::BuildDefault() {
#if defined(__ANDROID__)
  // Static, so factories built here by later calls share one runtime.
  static std::shared_ptr<IAndroidRuntime> runtime = std::make_shared<SdlAndroidRuntime>();
  return AndroidFactory(runtime);
#else
  return DummyFactory();
#endif
}

void NativeManager::StoreIdentifiers(const engine::Settings& settings) {
  Store(settings, "admob.app_id", APP_ID);
  Store(settings, "admob.banner_id", BANNER_ID);
  Store(settings, "admob.interstitial_id", INTERSTITIAL_ID);
  Store(settings, "admob.reward_id", REWARD_ID);
  StoreTestIds(settings, "android", Constant::AosAdmob);
  StoreTestIds(settings, "ios", Constant::IosAdmob);
}

}  // namespace tulvi::game::native
