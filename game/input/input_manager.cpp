/*
 * Turns each frame's mouse or touch state into press, drag and release calls on one held
 * UserInput. Update picks MouseStep or TouchStep; both convert the screen point to the world, ask
 * FindTargetAt for the first hit in the sorted list, and go through Press, DragTo and
 * InputRelease. The held object is in _inputTarget and, for touch, its finger in _targetFingerID,
 * where -1 means none. Targets are held as Refs, so a destroyed one reads as null and is skipped
 * or swept out.
 */
#include "game/input/input_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/physics2d/collider2d.h"
#include "engine/render/camera.h"
#include "game/common/util.h"
#include "game/input/user_input.h"

namespace tulvi::game::input {

using engine::Camera;
using engine::ETouchPhase;
using engine::Input;
using engine::Log;
using engine::Ref;
using engine::Touch;
using engine::Vector2;
using engine::Vector3;

namespace {
// Squared world distance below which the pointer counts as not moved.
constexpr float MIN_MOVE_SQR = 1e-10f;
constexpr int LEFT_BUTTON = 0;

// Left squared to save the root: the limit of 1e-10 stands for a distance of 0.00001.
float SqrDistance(const Vector3& a, const Vector3& b) {
  const Vector3 d = a - b;
  return d.x * d.x + d.y * d.y + d.z * d.z;
}
}  // namespace

void InputManager::AwakeInstance() {
  _targetFingerID = -1;
}

void InputManager::Start() {
  _targetFingerID = -1;
}

engine::BoxCollider2D* InputManager::MovableBoundary() const {
  return _movableBoundary.Get();
}

void InputManager::SetMovableBoundary(engine::BoxCollider2D* boundary) {
  _movableBoundary = boundary;
}

UserInput* InputManager::InputTarget() const {
  return _inputTarget.Get();
}

Camera* InputManager::MainCamera() {
  if (Camera* cached = _mainCamera.Get()) return cached;
  Camera* found = Camera::main();
  _mainCamera = found;
  return found;
}

// Null and already listed targets are ignored. The sort also sweeps the list, so a target whose
// TouchCollider() is null at this moment is dropped again at once.
void InputManager::Add(UserInput* target) {
  if (!target) return;
  if (std::find(_inputTargetList.begin(), _inputTargetList.end(), target) != _inputTargetList.end()) return;
  _inputTargetList.emplace_back(target);
  SortByZOrder();
}

void InputManager::Remove(UserInput* target) {
  if (!target) return;
  auto it = std::find(_inputTargetList.begin(), _inputTargetList.end(), target);
  if (it == _inputTargetList.end()) return;
  _inputTargetList.erase(it);
  if (_inputTarget == target) _inputTarget.Reset();
}

void InputManager::SortByZOrder() {
  // Must come first, because the comparison below dereferences both Refs.
  CleanNullTargets();
  // Stable: targets of equal order stay in the order they registered.
  std::stable_sort(
      _inputTargetList.begin(), _inputTargetList.end(),
      [](const Ref<UserInput>& a, const Ref<UserInput>& b) { return a->GetZOrder() > b->GetZOrder(); });
}

void InputManager::Sort(const Comparer& comparer) {
  Sort([&comparer](const UserInput& a, const UserInput& b) { return comparer.Compare(a, b); });
}

// The order lasts until the next Add, which sorts by GetZOrder again. Unlike SortByZOrder, this
// keeps live targets that have no collider.
void InputManager::Sort(const Comparison& comparison) {
  if (!comparison) return;
  std::erase_if(_inputTargetList, [](const Ref<UserInput>& r) { return !r; });
  std::stable_sort(
      _inputTargetList.begin(), _inputTargetList.end(),
      [&comparison](const Ref<UserInput>& a, const Ref<UserInput>& b) { return comparison(*a, *b) < 0; });
}

void InputManager::CleanNullTargets() {
  std::erase_if(_inputTargetList, [](const Ref<UserInput>& r) { return !r || !r->TouchCollider(); });
}

InputManager::State InputManager::GetState() const {
  if (Input::MousePresent()) return State::Mouse;
  if (Input::TouchCount() > 0) return State::Touch;
  return State::None;
}

Vector3 InputManager::ScreenToWorld(Vector2 screen) {
  Camera* camera = MainCamera();
  if (!camera) {
    if (!_warnedNoCamera)
      Log::Warning("InputManager: no main camera; pointer positions read as the zero vector");
    _warnedNoCamera = true;
    return Vector3(0.0f);
  }
  _warnedNoCamera = false;
  Vector3 world = camera->ScreenToWorldPoint(Vector3(screen.x, screen.y, 0.0f));
  // Flattened, so that pointer distances and drag offsets do not depend on the depth the camera
  // returns.
  world.z = 0.0f;
  return world;
}

Vector3 InputManager::GetInputWorldPosition() {
  if (Input::MousePresent()) {
    const Vector3 mouse = Input::MousePosition();
    return ScreenToWorld({mouse.x, mouse.y});
  }
  for (const Touch& touch : Input::Touches()) {
    if (touch.fingerId == _targetFingerID) return ScreenToWorld(touch.position);
  }
  Log::Warning("터치 입력 상태가 아닌데 터치 좌표를 요청했습니다. 영벡터(0, 0, 0)를 반환합니다.");
  return Vector3(0.0f);
}

Vector2 InputManager::GetInputWorldPosition2d() {
  const Vector3 p = GetInputWorldPosition();
  return {p.x, p.y};
}

void InputManager::InputRelease() {
  UserInput* target = _inputTarget.Get();
  bool enter = false;
  if (target) {
    // Read while _targetFingerID still names the finger; after the reset below a touch position
    // can no longer be found, and release listeners use ReleasePosition().
    const Vector3 p = GetInputWorldPosition();
    engine::Collider2D* collider = target->TouchCollider();
    enter = collider && collider->OverlapPoint({p.x, p.y});
    _releasePosition = p;
  }
  // Cleared before the notification, so a listener that presses or releases again starts from nothing.
  _inputTarget.Reset();
  _targetFingerID = -1;
  if (!target) return;
  // A release listener may destroy the target, so the last step goes through a Ref. The enter flag
  // set here is cleared again right after onRelease.
  Ref<UserInput> alive = target;
  target->SetIsClicked(false);
  target->SetIsEnter(enter);
  target->onRelease.Invoke(target);
  if (UserInput* still = alive.Get()) still->SetIsEnter(false);
}

std::vector<UserInput*> InputManager::Targets() const {
  std::vector<UserInput*> out;
  for (const Ref<UserInput>& r : _inputTargetList)
    if (UserInput* u = r.Get()) out.push_back(u);
  return out;
}

void InputManager::Update() {
  if (_pause) {
    InputRelease();
    return;
  }
  if (Input::MousePresent())
    MouseStep();
  else
    TouchStep();
  // Checked after the step, so a press taken in this same frame is released too.
  if (Input::GetBackKeyDown()) InputRelease();
}

void InputManager::OnApplicationPause(bool paused) {
  if (paused) InputRelease();
}

UserInput* InputManager::FindTargetAt(Vector2 point) {
  for (const Ref<UserInput>& r : _inputTargetList) {
    UserInput* u = r.Get();
    // The list runs from the top down and the first hit wins. A target that takes no input or has
    // a disabled collider is passed over, so the one beneath it can get the press.
    if (!u || !(u->useClick || u->useDrag) || !u->Interactable()) continue;
    engine::Collider2D* collider = u->TouchCollider();
    if (collider && collider->IsActiveAndEnabled() && collider->OverlapPoint(point)) return u;
  }
  return nullptr;
}

void InputManager::Press(UserInput* target, const Vector3& position, const Vector3& offset) {
  // Set before the callbacks, so an onPress listener that calls InputRelease or Remove finds the
  // press in place.
  _inputTarget = target;
  target->SetIsClicked(true);
  _prevInputPosition = position;
  _targetOffset = offset;
  target->onPress.Invoke(target);
}

void InputManager::DragTo(const Vector3& position) {
  UserInput* target = _inputTarget.Get();
  if (target && target->Interactable() && target->useDrag &&
      SqrDistance(position, _prevInputPosition) >= MIN_MOVE_SQR) {
    // Adding the offset keeps the grabbed spot under the pointer: an object at (3, 1) pressed at
    // (2.5, 1) has offset (0.5, 0), so a pointer at (4, 2) moves it to (4.5, 2). The pointer's z
    // is 0, so the offset also carries the object's own z.
    target->Move(position + _targetOffset);
    target->onDrag.Invoke(target);
  }
  _prevInputPosition = position;
}

void InputManager::MouseStep() {
  const Vector3 mouse = Input::MousePosition();
  const Vector3 position = ScreenToWorld({mouse.x, mouse.y});
  if (Input::GetMouseButtonDown(LEFT_BUTTON)) {
    CleanNullTargets();
    if (common::Util::IsMouseOverUI()) {
      OnTouchStartEvent.Invoke(ETouchType::UI, position);
      return;
    }
    UserInput* target = FindTargetAt({position.x, position.y});
    if (target) Press(target, position, target->GetTransform()->Position() - position);
    OnTouchStartEvent.Invoke(target ? ETouchType::UserInput : ETouchType::None, position);
  }
  // Not an else branch: a button that goes down and up within one frame still gets its press and
  // then its release.
  if (Input::GetMouseButton(LEFT_BUTTON)) DragTo(position);
  if (Input::GetMouseButtonUp(LEFT_BUTTON)) InputRelease();
}

void InputManager::TouchStep() {
  // A copy: listeners may change what the input layer holds.
  const std::vector<Touch> touches = Input::Touches();
  if (touches.empty()) {
    _targetFingerID = -1;
    return;
  }
  for (int index = 0; index < static_cast<int>(touches.size()); ++index) {
    const Touch& touch = touches[static_cast<size_t>(index)];
    const Vector3 position = ScreenToWorld(touch.position);
    // A finger landing on the UI or on nothing leaves the id at -1, so a later finger in the same
    // pass can still take an object.
    if (touch.phase == ETouchPhase::Began && _targetFingerID == -1) {
      if (common::Util::IsTouchOverUI(index)) {
        OnTouchStartEvent.Invoke(ETouchType::UI, position);
        continue;
      }
      CleanNullTargets();
      UserInput* target = FindTargetAt({position.x, position.y});
      if (target) {
        // Stored before Press, so an onPress listener that asks for the pointer position finds
        // this finger.
        _targetFingerID = touch.fingerId;
        Press(target, position, target->GetTransform()->Position() - position);
      }
      OnTouchStartEvent.Invoke(target ? ETouchType::UserInput : ETouchType::None, position);
    } else if (touch.phase == ETouchPhase::Moved && touch.fingerId == _targetFingerID) {
      DragTo(position);
    } else if ((touch.phase == ETouchPhase::Ended || touch.phase == ETouchPhase::Canceled) &&
               touch.fingerId == _targetFingerID) {
      InputRelease();
    }
  }
}

}  // namespace tulvi::game::input
