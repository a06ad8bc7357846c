#pragma once
// UserInput: a game object that takes presses from InputManager. It registers itself while enabled,
// is hit-tested with its 2D collider and raises onPress, onDrag (after every drag step that moved it) and
// onRelease. With useDrag it follows the pointer, kept inside the 16:9 screen area around the main camera
// (or InputManager's boundary box) by its collider's extent plus the custom paddings, and inside its
// per-axis direction locks.
//
//   UserInput* input = piece->AddComponent<UserInput>();   // finds its collider (adds a circle if none)
//   input->useDrag = true;
//   input->onRelease.AddListener([](UserInput* u) { if (!u->IsEnter()) u->Move(u->StartPosition()); });
//
// Main thread.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace tulvi::engine {
class Collider2D;
}

namespace tulvi::game::input {

class UserInput : public engine::Component {
 public:
  enum class EColliderType : int32_t { Circle = 0, Box = 1, Polygon = 2 };

  // Raised with this component: when it takes a press, when the press ends, after each drag step.
  engine::Event<UserInput*> onPress;
  engine::Event<UserInput*> onRelease;
  engine::Event<UserInput*> onDrag;

  // Accepts presses.
  bool useClick = false;
  // Accepts presses and follows the pointer.
  bool useDrag = false;

  // The kind of the touch collider; set from the collider found when the component wakes up.
  EColliderType colliderType = EColliderType::Circle;

  // Extra margins (world units) added to the collider's extent when clamping drags.
  float customPaddingLeft = 0.0f;
  float customPaddingRight = 0.0f;
  float customPaddingTop = 0.0f;
  float customPaddingBottom = 0.0f;
  // Keep drags inside the screen (or the boundary box).
  bool boundaryScreen = true;
  // Direction locks: movement on an axis at all, and in each direction.
  bool allowXAxis = true;
  bool allowLeft = true;
  bool allowRight = true;
  bool allowYAxis = true;
  bool allowUp = true;
  bool allowDown = true;

  // Presses are accepted only while set. Setting registers with (true) or leaves (false) the manager.
  bool Interactable() const { return _interactable; }
  void SetInteractable(bool interactable);

  // The collider used for hit tests; when none was given, the first 2D collider of the object.
  engine::Collider2D* TouchCollider();
  void SetTouchCollider(engine::Collider2D* collider);

  // During the release notification: whether the release point lies on the collider.
  bool IsEnter() const { return _isEnter; }
  void SetIsEnter(bool enter) { _isEnter = enter; }
  // From press to release.
  bool IsClicked() const { return _isClicked; }
  void SetIsClicked(bool clicked) { _isClicked = clicked; }
  // World position taken at start and by SaveStartPosition, for callers that put the object back.
  engine::Vector3 StartPosition() const { return _startPosition; }
  void SetStartPosition(const engine::Vector3& position) { _startPosition = position; }
  void SaveStartPosition();

  // Moves the object to a world position within the direction locks and the screen or boundary.
  void Move(engine::Vector3 to);
  // Shows or hides the whole object.
  void SetActive(bool active);
  void RemoveAllListeners();

  // Circle colliders only: the radius. Box colliders only: the size. A collider of another kind is
  // logged; the paddings are not recomputed.
  void ModifyCollisionRadius(float radius);
  void ModifyCollisionSize(float width, float height);

  // Drawing order of the object: the order in layer of its own sprite renderer, else of one among its
  // children, else of its own mesh renderer, else of one among its children; 0 without any (particles,
  // canvases and other renderers do not count).
  int GetZOrder() const;

  // Takes the object's first circle, box or polygon collider (in that order) as the touch collider and
  // sets colliderType to match; adds a circle fitted to the sprite when the object has none.
  void FindColliderType();
  // Recomputes the four paddings from the collider, the object's world scale and the custom paddings.
  void RefreshColliderData();

  // The computed paddings (world units, custom paddings included).
  float PaddingLeft() const { return _paddingLeft; }
  float PaddingRight() const { return _paddingRight; }
  float PaddingTop() const { return _paddingTop; }
  float PaddingBottom() const { return _paddingBottom; }

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Half the visible world height and width (16:9) from the main camera.
  void RefreshScreenSize();

  engine::Ref<engine::Collider2D> _touchCollider;
  bool _isEnter = false;
  bool _isClicked = false;
  engine::Vector3 _startPosition{0, 0, 0};

  float _limitScreenVertical = 0.0f;
  float _limitScreenHorizontal = 0.0f;
  float _paddingLeft = 0.0f;
  float _paddingRight = 0.0f;
  float _paddingTop = 0.0f;
  float _paddingBottom = 0.0f;
  bool _interactable = true;
  float _ratio = 0.0f;
};

}  // namespace tulvi::game::input
