#pragma once
// What the event system knows about one pointer (the mouse, or one finger) and hands to the handlers of
// pointer events. One object lives per pointer id across frames; handlers may change it (Use(), the
// position) and see the change within the same frame.
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace tulvi::engine {

class BaseRaycaster;

// One object under a pointer, as a raycaster found it.
struct RaycastResult {
  Ref<GameObject> gameObject;
  BaseRaycaster* module = nullptr;  // valid for the frame the result was made in
  float distance = 0;               // from the camera (0 for overlay canvases)
  int index = 0;                    // place in the raycast's result list
  int depth = 0;                    // drawing order inside its canvas: higher is in front
  int sortingLayer = 0;             // sorting layer value
  int sortingOrder = 0;
  Vector3 worldPosition{0, 0, 0};
  Vector2 screenPosition{0, 0};

  bool IsValid() const { return module != nullptr && gameObject.IsAlive(); }
};

enum class EPointerButton { Left, Right, Middle };

class PointerEventData {
 public:
  // The mouse's left button is -1 (right -2, middle -3); touches use their finger id.
  static constexpr int MOUSE_LEFT_ID = -1;

  int pointerId = MOUSE_LEFT_ID;
  EPointerButton button = EPointerButton::Left;
  // Screen pixels, bottom-left origin.
  Vector2 position{0, 0};
  Vector2 delta{0, 0};
  Vector2 pressPosition{0, 0};
  Vector2 scrollDelta{0, 0};

  Ref<GameObject> pointerEnter;     // object the pointer is over (that handled enter, or the raw hit)
  Ref<GameObject> pointerPress;     // object that received the press, for up and click
  Ref<GameObject> rawPointerPress;  // object under the pointer when pressed, handler or not
  Ref<GameObject> pointerDrag;      // object that receives the drag events
  Ref<GameObject> lastPress;
  std::vector<Ref<GameObject>> hovered;  // every object that got enter and not yet exit

  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;

  bool eligibleForClick = false;
  int clickCount = 0;
  double clickTime = 0;
  bool useDragThreshold = true;
  bool dragging = false;

  bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
  bool IsScrolling() const { return scrollDelta.x != 0 || scrollDelta.y != 0; }

  // A handler marks the event as dealt with; later handlers may look at it. Cleared every frame.
  void Use() { _used = true; }
  bool IsUsed() const { return _used; }
  void Reset() { _used = false; }

 private:
  bool _used = false;
};

}  // namespace tulvi::engine
