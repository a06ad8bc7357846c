/*
 * Stores the device language at set-up and at each pause, compares it on resume and quits when it
 * differs. All of this works on one static string.
 */
#include "game/localize/language_detector.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "game/native/native_manager.h"
#include "game/native/native_message_bridge.h"

namespace tulvi::game::localize {

std::string LanguageDetector::DeviceLanguage() {
  native::INativeMessageBridge* bridge = native::NativeManager::NativeBridge();
  return bridge ? bridge->GetDeviceLanguage() : std::string(engine::Application::SystemLanguageName());
}

void LanguageDetector::SetData() {
  _currentLanguage = DeviceLanguage();
}

void LanguageDetector::OnApplicationPause(bool paused) {
  if (paused) {
    _currentLanguage = DeviceLanguage();
    return;
  }
  const std::string now = DeviceLanguage();
  // An empty stored value, as before SetData or a first pause, gives nothing to compare with, so
  // the application keeps running.
  if (!_currentLanguage.empty() && _currentLanguage != now) {
    engine::Log::Info("LanguageDetector: the device language changed from {} to {}; quitting", _currentLanguage,
                      now);
    engine::Application::Quit();
  }
}

}  // namespace tulvi::game::localize
