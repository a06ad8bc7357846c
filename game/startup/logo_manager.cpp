/*
 * Asks the native bridge for the intro video and moves to the next scene when the video event
 * arrives. The listener is tied to the enabled state and must be in place before Start makes the
 * request, or a prompt answer would be missed.
 */
#include "game/startup/logo_manager.h"

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "game/native/native_event.h"
#include "game/native/native_manager.h"
#include "game/native/native_message_bridge.h"
#include "game/server/analytics_manager.h"

namespace tulvi::game::startup {

void LogoManager::OnEnable() {
  if (native::NativeEvent* events = native::NativeManager::NativeEvent())
    _introListener = events->AddIntroVideoListener(this, [this] { OnIntroVideoFinished(); });
}

void LogoManager::OnDisable() {
  // Id 0 means that no listener is registered.
  if (_introListener == 0) return;
  if (native::NativeEvent* events = native::NativeManager::NativeEvent())
    events->RemoveIntroVideoListener(_introListener);
  _introListener = 0;
}

void LogoManager::Start() {
  server::AnalyticsManager::Instance()->Init();
  if (native::INativeMessageBridge* bridge = native::NativeManager::NativeBridge()) bridge->ShowIntroVideo();
}

void LogoManager::OnIntroVideoFinished() {
  if (_moved) return;
  // Set before the name is checked, so an empty nextScene is logged once and later calls do
  // nothing.
  _moved = true;
  if (nextScene.empty()) {
    engine::Log::Error("LogoManager: no next scene");
    return;
  }
  engine::SceneManager::Main().LoadScene(nextScene);
}

}  // namespace tulvi::game::startup
