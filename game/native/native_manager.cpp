#include "game/native/native_manager.h"

#include <utility>

#include "engine/core/build_info.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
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
bool& DevelopmentBuildFlag() {
  static bool development = engine::build_info::DEVELOPMENT_BUILD_DEFAULT;
  return development;
}
}  // namespace

INativeMessageBridge* NativeManager::NativeBridge() {
  return dynamic_cast<INativeMessageBridge*>(NativeEvent());
}

NativeEvent* NativeManager::NativeEvent() {
  if (!_nativeEvent) Init();
  return _nativeEvent.Get();
}

void NativeManager::Init() {
  GameObject* object = GameObject::Create(OBJECT_NAME);
  if (!object) {
    Log::Error("NativeManager - cannot create {}: no engine is running", OBJECT_NAME);
    return;
  }
  engine::Object::DontDestroyOnLoad(object);
  Factory factory = _factory ? _factory : BuildDefault();
  class NativeEvent* implementation = factory(*object);
  if (!implementation || !dynamic_cast<INativeMessageBridge*>(implementation)) {
    Log::Error("NativeManager - no bridge implementation was created");
    engine::Object::Destroy(object);
    return;
  }
  _nativeEvent = implementation;
}

void NativeManager::SetFactory(Factory factory) {
  _factory = std::move(factory);
}

NativeManager::Factory NativeManager::DummyFactory(std::shared_ptr<IBrowserLauncher> launcher) {
  return [launcher](GameObject& object) -> class NativeEvent* {
    return object.AddComponent<DummyNativeManager>(launcher);
  };
}

NativeManager::Factory NativeManager::AndroidFactory(std::shared_ptr<IAndroidRuntime> runtime,
                                                     std::string messageClass) {
  return [runtime, messageClass](GameObject& object) -> class NativeEvent* {
    engine::Engine* engine = engine::Engine::Current();
    if (runtime && engine) {
      JniMessageReceiver::Register(*runtime, messageClass,
                                   MessageDelivery::PostingSink(engine->SharedInbox()));
    }
    return object.AddComponent<AndroidManager>(runtime);
  };
}

NativeManager::Factory NativeManager::BuildDefault() {
#if defined(__ANDROID__)
  static std::shared_ptr<IAndroidRuntime> runtime = std::make_shared<SdlAndroidRuntime>();
  return AndroidFactory(runtime);
#else
  return DummyFactory();
#endif
}

bool NativeManager::IsDevelopmentBuild() {
  return DevelopmentBuildFlag();
}

void NativeManager::SetDevelopmentBuild(bool development) {
  DevelopmentBuildFlag() = development;
}

}  // namespace tulvi::game::native
