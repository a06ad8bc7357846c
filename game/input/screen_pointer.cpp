/*
 * Turns polled mouse and touch state into one press with down, held and up flags. The public
 * queries go through Refresh(), which works once per frame number and leaves its result in the
 * fields for later queries of that frame. A present mouse takes precedence; otherwise the id of
 * the followed finger carries the press from one frame to the next.
 */
#include "game/input/screen_pointer.h"

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "game/common/util.h"

namespace tulvi::game::input {

using engine::Input;

namespace {
constexpr int LEFT_BUTTON = 0;
}

bool ScreenPointer::Down() {
  Refresh();
  return _down;
}

bool ScreenPointer::Held() {
  Refresh();
  return _held;
}

bool ScreenPointer::Up() {
  Refresh();
  return _up;
}

bool ScreenPointer::OverUI() {
  Refresh();
  return _overUI;
}

engine::Vector2 ScreenPointer::Position() {
  Refresh();
  return _position;
}

engine::Vector2 ScreenPointer::ReferencePosition() {
  Refresh();
  const engine::InputSystem* system = engine::InputSystem::Current();
  return system ? system->ScreenToReference(_position) : _position;
}

void ScreenPointer::Refresh() {
  const int64_t frame = engine::Time::FrameCount();
  if (frame == _frame) return;
  _frame = frame;
  // These three describe a single frame; _held and _position carry over from earlier ones.
  _down = _up = _overUI = false;
  if (Input::MousePresent()) {
    _fingerId = -1;
    const engine::Vector3 mouse = Input::MousePosition();
    _position = {mouse.x, mouse.y};
    _down = Input::GetMouseButtonDown(LEFT_BUTTON);
    _held = Input::GetMouseButton(LEFT_BUTTON);
    _up = Input::GetMouseButtonUp(LEFT_BUTTON);
    // Asked in the press frame alone, so OverUI() is false again while the button stays held.
    if (_down) _overUI = common::Util::IsMouseOverUI();
    return;
  }
  const int count = Input::TouchCount();
  if (_fingerId >= 0) {
    for (int i = 0; i < count; ++i) {
      const engine::Touch touch = Input::GetTouch(i);
      // Matched by finger id, since a touch's index may change between frames.
      if (touch.fingerId != _fingerId) continue;
      _position = touch.position;
      if (touch.phase == engine::ETouchPhase::Ended || touch.phase == engine::ETouchPhase::Canceled) {
        _up = true;
        _held = false;
        _fingerId = -1;
      }
      return;
    }
    // Lifted while nobody asked (the screen was busy): it ends now.
    _up = true;
    _held = false;
    _fingerId = -1;
    return;
  }
  _held = false;
  for (int i = 0; i < count; ++i) {
    const engine::Touch touch = Input::GetTouch(i);
    if (touch.phase != engine::ETouchPhase::Began) continue;
    _fingerId = touch.fingerId;
    _position = touch.position;
    _down = _held = true;
    // Takes the index in the touch list, not the finger id.
    _overUI = common::Util::IsTouchOverUI(i);
    return;
  }
}

}  // namespace tulvi::game::input
