#pragma once
// LanguageDetector: the texts are read once per process, so when the device language changes while the
// application is in the background the application quits on its return instead of showing stale texts.
// Main thread.
#include <string>

#include "game/common/persistent_singleton.h"

namespace tulvi::game::localize {

class LanguageDetector : public common::PersistentSingleton<LanguageDetector> {
 public:
  // Remembers the device language (the splash scene calls it when it starts).
  void SetData();
  // The device language last seen; empty before SetData.
  static const std::string& CurrentLanguage() { return _currentLanguage; }

 protected:
  // Paused: remember the language. Resumed: quit when it is no longer the one remembered.
  void OnApplicationPause(bool paused) override;

 private:
  static std::string DeviceLanguage();

  static inline std::string _currentLanguage;
};

}  // namespace tulvi::game::localize
