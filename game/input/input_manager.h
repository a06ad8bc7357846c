#pragma once
// InputManager: the one router of presses for game objects. Once per frame it reads the mouse (left
// button) or, on a device without a mouse, the touches, and decides what a new press belongs to: the UI
// (the UI's own pointer events handle it), the topmost registered UserInput whose collider contains the
// point, or nothing. OnTouchStartEvent tells every listener about each new press with that kind and the
// world position; the pressed UserInput then gets press, drag steps and release.
//
//   InputManager::Instance()->OnTouchStartEvent.AddListener(this, [this](ETouchType kind, Vector3 at) {
//     if (kind == ETouchType::UI) return;
//     ...
//   });
//
// Only one press is held at a time: a second finger landing while one holds an object is ignored. The
// press ends on mouse up, on the holding finger's end or cancel, on the back key, on Pause and when the
// application goes to the background. Persistent single instance; main thread.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/common/persistent_singleton.h"

namespace tulvi::engine {
class BoxCollider2D;
class Camera;
}  // namespace tulvi::engine

namespace tulvi::game::input {

class UserInput;

// What a new press landed on.
enum class ETouchType : int32_t {
  None = 0,       // nothing registered under the point
  UserInput = 1,  // taken by a registered UserInput
  UI = 2,         // began over a UI element
};

class InputManager : public common::PersistentSingleton<InputManager> {
 public:
  using ETouchType = input::ETouchType;
  // Which device drives the pointer.
  enum class State : int32_t { None = 0, Mouse = 1, Touch = 2 };

  // Width over height of the area a dragged object is kept in: 16:9 whatever the real screen.
  static constexpr float MaxScreenRatio = 1.7778f;

  // A three-way ordering of targets (negative: a before b), for Sort.
  class Comparer {
   public:
    virtual ~Comparer() = default;
    virtual int Compare(const UserInput& a, const UserInput& b) const = 0;
  };
  using Comparison = std::function<int(const UserInput& a, const UserInput& b)>;

  // Raised once for every new press: its kind and its world position (z 0).
  engine::Event<ETouchType, engine::Vector3> OnTouchStartEvent;

  // A box that confines dragged objects instead of the screen; null: the screen.
  engine::BoxCollider2D* MovableBoundary() const;
  void SetMovableBoundary(engine::BoxCollider2D* boundary);

  // While set nothing is processed and a held object is released (in the first paused frame).
  bool Pause() const { return _pause; }
  void SetPause(bool pause) { _pause = pause; }

  // The scene's main camera, looked up again whenever the one found before is gone; null when none.
  engine::Camera* MainCamera();

  // Registers a target (once) and re-sorts the list.
  void Add(UserInput* target);
  // Unregisters a target; when it holds the press, the press is dropped without a release.
  void Remove(UserInput* target);
  // Drops dead targets, then orders the rest by drawing order (UserInput::GetZOrder), highest first.
  void SortByZOrder();
  void Sort(const Comparer& comparer);
  void Sort(const Comparison& comparison);
  // Drops targets that were destroyed or have no collider.
  void CleanNullTargets();

  State GetState() const;
  // The pointer in world coordinates (z 0): the mouse, or the finger holding the press. Without that
  // finger a warning is logged and the zero vector returned.
  engine::Vector3 GetInputWorldPosition();
  engine::Vector2 GetInputWorldPosition2d();
  // Ends the current press: the held object learns whether the pointer is still on it (IsEnter) and
  // gets its release.
  void InputRelease();
  // Where the last press ended (world, z 0), for release listeners: a finger may lift in the same frame as
  // its last move, which then never reaches a drag step.
  engine::Vector3 ReleasePosition() const { return _releasePosition; }

  // --- For inspection: the registered targets (topmost first), the held one, the holding finger. ---
  std::vector<UserInput*> Targets() const;
  UserInput* InputTarget() const;
  int TargetFingerID() const { return _targetFingerID; }

 protected:
  void AwakeInstance() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;

 private:
  void MouseStep();
  void TouchStep();
  // Screen point to world through the main camera, z 0.
  engine::Vector3 ScreenToWorld(engine::Vector2 screen);
  // The first target from the top that accepts presses and whose collider holds point.
  UserInput* FindTargetAt(engine::Vector2 point);
  // Takes the press for target at the pointer position.
  void Press(UserInput* target, const engine::Vector3& position, const engine::Vector3& offset);
  void DragTo(const engine::Vector3& position);

  std::vector<engine::Ref<UserInput>> _inputTargetList;
  engine::Ref<UserInput> _inputTarget;
  int32_t _targetFingerID = -1;
  engine::Vector3 _prevInputPosition{0, 0, 0};
  engine::Vector3 _releasePosition{0, 0, 0};
  engine::Vector3 _targetOffset{0, 0, 0};
  engine::Ref<engine::Camera> _mainCamera;
  engine::Ref<engine::BoxCollider2D> _movableBoundary;
  bool _pause = false;
  bool _warnedNoCamera = false;  // logged once until a camera shows up again
};

}  // namespace tulvi::game::input
