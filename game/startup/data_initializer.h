#pragma once
// DataInitializer: the one-time settings of a run, made when its object is created in a start-up scene
// and only once per process however often such a scene is entered: the ad identifiers from the settings,
// multi-touch off, room for 1250 tweens and 312 sequences, and the server client's version code from the
// native bridge.
#include "engine/core/component.h"

namespace tulvi::game::startup {

class DataInitializer : public engine::Component {
 public:
  static constexpr int TWEEN_CAPACITY = 1250;
  static constexpr int SEQUENCE_CAPACITY = 312;

  // The settings have been made in this process.
  static bool IsInitialized() { return _init; }
  // Tests start a fresh run.
  static void ResetForTests() { _init = false; }

  // The installed version code: the native bridge's answer, or this build's own when the bridge does not
  // know it (0: no plug-in, as on the desktop).
  static int InstalledVersionCode();

 protected:
  void Awake() override;

 private:
  static inline bool _init = false;
};

}  // namespace tulvi::game::startup
