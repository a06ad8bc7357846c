/*
 * Answers from the current event system at each call and keeps no state; the touch query first
 * turns the list index into the touch's fingerId, which the event system expects.
 */
#include "game/input/pointer_over_ui.h"

#include "engine/input/input.h"
#include "engine/ui/event_system.h"

namespace tulvi::game::input {

bool IsMouseOverUI() {
  engine::EventSystem* events = engine::EventSystem::Current();
  return events && events->IsPointerOverGameObject();
}

bool IsTouchOverUI(int touchIndex) {
  if (touchIndex < 0 || touchIndex >= engine::Input::TouchCount()) return IsMouseOverUI();
  engine::EventSystem* events = engine::EventSystem::Current();
  return events && events->IsPointerOverGameObject(engine::Input::GetTouch(touchIndex).fingerId);
}

}  // namespace tulvi::game::input
