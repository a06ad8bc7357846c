/*
 * Turns pointer and selection events into one visual state. The event handlers set flags, and
 * LateUpdate derives the state from them and calls DoStateTransition when it differs from the one
 * last shown, so several events between two updates cause at most one transition. Clearing
 * _stateShown makes the next LateUpdate apply the state again even if it is unchanged.
 */
#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"

namespace tulvi::engine {

void Selectable::Awake() {
  if (!_targetGraphic) SetTargetGraphic(GetComponent<Graphic>());
}

void Selectable::SetTargetGraphic(Graphic* g) {
  // The graphic being replaced would otherwise keep the tint of the last state.
  if (Graphic* old = _targetGraphic.Get()) old->SetTint(Color::White());
  _targetGraphic = g;
  _stateShown = false;
}

void Selectable::SetInteractable(bool interactable) {
  _interactable = interactable;
  if (!interactable) {
    // Without this, a press still held would show again once interaction is allowed.
    _pointerDown = false;
    if (EventSystem* es = EventSystem::Current(); es && es->CurrentSelectedGameObject() == GetGameObject())
      es->SetSelectedGameObject(nullptr);
  }
}

bool Selectable::IsInteractable() const {
  return _interactable && CanvasGroup::AllowsInteraction(GetGameObject());
}

ESelectionState Selectable::CurrentSelectionState() const {
  // The first match wins. Pressed has to come before Selected because a press also selects the
  // object, and a selected object under the pointer does not show as highlighted.
  if (!IsInteractable()) return ESelectionState::Disabled;
  if (IsPressed()) return ESelectionState::Pressed;
  if (_selected) return ESelectionState::Selected;
  if (_pointerInside) return ESelectionState::Highlighted;
  return ESelectionState::Normal;
}

bool Selectable::IsPressed() const {
  // Leaving the object with the button held ends the pressed look, and coming back restores it, as
  // _pointerDown lasts until the release.
  return IsActiveAndEnabled() && _pointerDown && _pointerInside;
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
  if (eventData.button != EPointerButton::Left || !IsInteractable()) return;
  if (EventSystem* es = EventSystem::Current()) es->SetSelectedGameObject(GetGameObject());
  _pointerDown = true;
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
  // Interactability is not checked here, so a press ends even if interaction was blocked
  // meanwhile.
  if (eventData.button != EPointerButton::Left) return;
  _pointerDown = false;
}

void Selectable::OnPointerEnter(PointerEventData&) {
  _pointerInside = true;
}

void Selectable::OnPointerExit(PointerEventData&) {
  _pointerInside = false;
}

void Selectable::OnSelect() {
  _selected = true;
}

void Selectable::OnDeselect() {
  _selected = false;
}

void Selectable::OnEnable() {
  _stateShown = false;
}

void Selectable::OnDisable() {
  _pointerDown = false;
  _pointerInside = false;
  if (Graphic* g = _targetGraphic.Get()) g->SetTint(Color::White());
  _stateShown = false;
}

void Selectable::LateUpdate() {
  const ESelectionState state = CurrentSelectionState();
  // Only the state is compared: new values in colors show at the next transition.
  if (_stateShown && state == _shownState) return;
  DoStateTransition(state);
  _shownState = state;
  _stateShown = true;
}

void Selectable::DoStateTransition(ESelectionState state) {
  Graphic* g = _targetGraphic.Get();
  if (!g || transition != ETransition::ColorTint) return;
  Color tint = colors.normalColor;
  switch (state) {
    case ESelectionState::Highlighted:
      tint = colors.highlightedColor;
      break;
    case ESelectionState::Pressed:
      tint = colors.pressedColor;
      break;
    case ESelectionState::Selected:
      tint = colors.selectedColor;
      break;
    case ESelectionState::Disabled:
      tint = colors.disabledColor;
      break;
    case ESelectionState::Normal:
      break;
  }
  g->SetTint(tint * colors.colorMultiplier);
}

}  // namespace tulvi::engine
