#pragma once
// EventSystem: routes pointer input to UI objects. One per scene; the one enabled last is Current() and
// is the only one that processes input. Each Update it lets its input module (a StandaloneInputModule
// is added when the object has none) turn this frame's mouse and touches into enter, exit, down, up,
// click and drag events, following the rules of a standard UI event system:
//   - up goes to the object that took the down; click only when the pointer is released over that same
//     object (press, leave, release: no click);
//   - the drag goes to the nearest object up from the pressed one that handles drags (a scroll list
//     around a button); once the pointer moves past the drag threshold the drag begins, the pressed
//     object gets up and no click follows.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/pointer_event_data.h"

namespace tulvi::engine {

class BaseInputModule;

class EventSystem : public Component {
 public:
  // Pixels the pointer must move from the press before a drag begins.
  int pixelDragThreshold = 10;

  static EventSystem* Current();

  GameObject* CurrentSelectedGameObject() const { return _selected.Get(); }
  // Sends deselect to the old selection and select to the new one (null clears). Ignored while a
  // selection change is already being sent.
  void SetSelectedGameObject(GameObject* selected);

  // Every raycaster's results for the pointer, sorted front to back.
  void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;
  // Whether the mouse (pointerId -1) or the finger with that id is over an object that a raycaster
  // finds, at its position in the current frame.
  bool IsPointerOverGameObject(int pointerId = PointerEventData::MOUSE_LEFT_ID) const;

  BaseInputModule* CurrentInputModule() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  Ref<GameObject> _selected;
  bool _selecting = false;
};

}  // namespace tulvi::engine
