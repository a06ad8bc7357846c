#pragma once
// ToggleGroup: at most one of its toggles is on. Turning one on turns the others off; unless
// allowSwitchOff is set, the toggle that is on cannot be turned off by clicking it.
#include <vector>

#include "engine/core/component.h"

namespace tulvi::engine {

class Toggle;

class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;

  // The toggle turned on: every other toggle of the group goes off (notifying its listeners).
  void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
  void RegisterToggle(Toggle* toggle);
  void UnregisterToggle(Toggle* toggle);
  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  void SetAllTogglesOff(bool sendCallback = true);
  const std::vector<Toggle*>& Toggles() const { return _toggles; }

 protected:
  void OnDestroy() override;

 private:
  std::vector<Toggle*> _toggles;
};

}  // namespace tulvi::engine
