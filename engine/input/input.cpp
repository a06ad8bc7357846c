/*
 * Forwards each call to the current InputSystem, looked up anew every time, so nothing is stored
 * here and no pointer outlives its system. Each method checks for a missing system first and then
 * answers with a neutral value, which lets game code ask at any moment.
 */
#include "engine/input/input.h"

#include "engine/input/input_system.h"

namespace tulvi::engine {

bool Input::GetMouseButton(int button) {
  InputSystem* s = InputSystem::Current();
  return s && s->GetMouseButton(button);
}
bool Input::GetMouseButtonDown(int button) {
  InputSystem* s = InputSystem::Current();
  return s && s->GetMouseButtonDown(button);
}
bool Input::GetMouseButtonUp(int button) {
  InputSystem* s = InputSystem::Current();
  return s && s->GetMouseButtonUp(button);
}
// Widens the system's two-dimensional position to three with z 0.
Vector3 Input::MousePosition() {
  InputSystem* s = InputSystem::Current();
  return s ? Vector3(s->MousePosition(), 0.0f) : Vector3(0, 0, 0);
}
Vector2 Input::MouseScrollDelta() {
  InputSystem* s = InputSystem::Current();
  return s ? s->MouseScrollDelta() : Vector2(0, 0);
}
bool Input::MousePresent() {
  InputSystem* s = InputSystem::Current();
  return s && s->MousePresent();
}

int Input::TouchCount() {
  InputSystem* s = InputSystem::Current();
  return s ? s->TouchCount() : 0;
}
Touch Input::GetTouch(int index) {
  InputSystem* s = InputSystem::Current();
  // The range check guards the vector access below; a default Touch is returned for a bad index,
  // so callers that must tell the difference compare with TouchCount first.
  if (!s || index < 0 || index >= s->TouchCount()) return Touch{};
  return s->Touches()[static_cast<size_t>(index)];
}
// Returns a copy, which stays unchanged when the system moves on.
std::vector<Touch> Input::Touches() {
  InputSystem* s = InputSystem::Current();
  return s ? s->Touches() : std::vector<Touch>{};
}
bool Input::MultiTouchEnabled() {
  InputSystem* s = InputSystem::Current();
  // Answers true without a system, unlike the other yes-or-no queries.
  return !s || s->MultiTouchEnabled();
}
void Input::SetMultiTouchEnabled(bool enabled) {
  // Without a system the setting is dropped, not remembered for a later one.
  if (InputSystem* s = InputSystem::Current()) s->SetMultiTouchEnabled(enabled);
}

bool Input::GetKey(EKeyCode key) {
  InputSystem* s = InputSystem::Current();
  return s && s->GetKey(key);
}
bool Input::GetKeyDown(EKeyCode key) {
  InputSystem* s = InputSystem::Current();
  return s && s->GetKeyDown(key);
}
bool Input::GetKeyUp(EKeyCode key) {
  InputSystem* s = InputSystem::Current();
  return s && s->GetKeyUp(key);
}
std::string Input::InputString() {
  InputSystem* s = InputSystem::Current();
  return s ? s->InputString() : std::string();
}

}  // namespace tulvi::engine
