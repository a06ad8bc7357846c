/*
 * Holds the enabled toggles of a group as plain pointers and switches them off together or around
 * a chosen one. Toggles register and unregister themselves. Changes are written straight to _isOn
 * as a friend of Toggle, so they skip the rule in Toggle::Set that keeps the last one on.
 */
#include "engine/ui/toggle_group.h"

#include <algorithm>

#include "engine/ui/toggle.h"

namespace tulvi::engine {

// Null and repeated toggles are ignored, so a toggle can register from both SetGroup and OnEnable.
void ToggleGroup::RegisterToggle(Toggle* toggle) {
  if (toggle && std::find(_toggles.begin(), _toggles.end(), toggle) == _toggles.end())
    _toggles.push_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
  std::erase(_toggles, toggle);
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
  // A copy, since a listener may enable, disable or regroup a toggle and so change _toggles during
  // the loop.
  const std::vector<Toggle*> toggles = _toggles;
  for (Toggle* t : toggles) {
    if (t == toggle || !t->IsOn()) continue;
    t->_isOn = false;
    t->ShowGraphic();
    if (sendCallback) t->onValueChanged.Invoke(false);
  }
}

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(_toggles.begin(), _toggles.end(), [](const Toggle* t) { return t->IsOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> on;
  for (Toggle* t : _toggles)
    if (t->IsOn()) on.push_back(t);
  return on;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  const std::vector<Toggle*> toggles = _toggles;
  for (Toggle* t : toggles) {
    if (!t->IsOn()) continue;
    // The value and graphic are updated before the event, so a listener reads the new state.
    t->_isOn = false;
    t->ShowGraphic();
    if (sendCallback) t->onValueChanged.Invoke(false);
  }
}

void ToggleGroup::OnDestroy() {
  const std::vector<Toggle*> toggles = _toggles;
  // Cuts the toggles' link back, so that they no longer call into this group.
  for (Toggle* t : toggles) t->_group.Reset();
  _toggles.clear();
}

}  // namespace tulvi::engine
