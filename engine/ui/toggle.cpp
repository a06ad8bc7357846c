/*
 * Keeps a toggle's value, its check mark and its group in step. Clicks and the public setters go
 * through Set, which may refuse the change, then stores it, tells the group, updates the graphic
 * and raises the event. The group changes its members' _isOn directly, without Set. Membership in
 * the group's list follows enabling and disabling, while _group is kept so that the toggle can
 * rejoin.
 */
#include "engine/ui/toggle.h"

#include "engine/core/game_object.h"
#include "engine/ui/toggle_group.h"

namespace tulvi::engine {

void Toggle::SetGraphic(Graphic* g) {
  _graphic = g;
  ShowGraphic();
}

ToggleGroup* Toggle::Group() const {
  return _group.Get();
}

// Leaves the old group before joining the new one. A toggle that arrives switched on turns the new
// group's others off; a disabled one registers later, in OnEnable.
void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = _group.Get()) old->UnregisterToggle(this);
  _group = group;
  if (group && IsActiveAndEnabled()) {
    group->RegisterToggle(this);
    if (_isOn) group->NotifyToggleOn(this);
  }
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* g = _group.Get()) g->RegisterToggle(this);
  ShowGraphic();
}

void Toggle::OnDisable() {
  if (ToggleGroup* g = _group.Get()) g->UnregisterToggle(this);
  Selectable::OnDisable();
}

// The group holds plain pointers, so the toggle must be out of its list before it goes away.
// Unregistering twice does no harm.
void Toggle::OnDestroy() {
  if (ToggleGroup* g = _group.Get()) g->UnregisterToggle(this);
}

void Toggle::Set(bool on, bool notify) {
  if (_isOn == on) return;
  ToggleGroup* group = _group.Get();
  // In a group that must keep one on, the last one on stays on.
  if (!on && group && IsActiveAndEnabled() && !group->allowSwitchOff && group->AnyTogglesOn()) {
    bool another = false;
    for (Toggle* t : group->ActiveToggles()) another |= t != this;
    if (!another) return;
  }
  // Stored before the group is told, so listeners of the toggles going off already see this one
  // on. Their events come before this toggle's own.
  _isOn = on;
  if (group && on && IsActiveAndEnabled()) group->NotifyToggleOn(this, notify);
  ShowGraphic();
  if (notify) onValueChanged.Invoke(_isOn);
}

void Toggle::ShowGraphic() {
  if (Graphic* g = _graphic.Get()) g->SetEnabled(_isOn);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != EPointerButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!_isOn);
}

}  // namespace tulvi::engine
