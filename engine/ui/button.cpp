/*
 * Invokes onClick for left-button clicks only, while the button is active, enabled and
 * interactable.
 */
#include "engine/ui/button.h"

namespace tulvi::engine {

void Button::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != EPointerButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

}  // namespace tulvi::engine
