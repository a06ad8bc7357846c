/*
 * Turns raw touches or the mouse into pointer events for the objects under them. Each pointer's
 * data is refreshed with a raycast, then goes through press, hover and drag handling in that
 * order, since drags rely on what the press recorded. That data lives across frames and carries
 * the pressed object, drag target, hovered chain and click count from one step to the next. The
 * selected object gets its update last, after any selection change the pointers caused.
 */
#include "engine/ui/standalone_input_module.h"

#include <algorithm>
#include <vector>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/event_interfaces.h"
#include "engine/ui/event_system.h"
#include "engine/ui/execute_events.h"

namespace tulvi::engine {
namespace {

// Longest gap between two presses on one object that still counts them together.
constexpr double DOUBLE_CLICK_SECONDS = 0.3;

// Finds the nearest object that is an ancestor of both, where an object counts as its own
// ancestor. Null when either is null or they share no root.
GameObject* FindCommonRoot(GameObject* a, GameObject* b) {
  if (!a || !b) return nullptr;
  for (GameObject* x = a; x; x = ExecuteEvents::Parent(x))
    for (GameObject* y = b; y; y = ExecuteEvents::Parent(y))
      if (x == y) return x;
  return nullptr;
}

// Compares squared distances to spare the root: with threshold 10 a move of (6, 8) gives 100 >=
// 100 and starts the drag.
bool ShouldStartDrag(Vector2 press, Vector2 current, float threshold, bool useThreshold) {
  if (!useThreshold) return true;
  const Vector2 d = press - current;
  return d.x * d.x + d.y * d.y >= threshold * threshold;
}

}  // namespace

EventSystem* BaseInputModule::GetEventSystem() const {
  return GetComponent<EventSystem>();
}

// The map owns the data, so a touch's pointer dangles once the finger has lifted and its entry is
// erased.
PointerEventData* StandaloneInputModule::LastPointerEventData(int pointerId) const {
  auto it = _pointers.find(pointerId);
  return it == _pointers.end() ? nullptr : it->second.get();
}

PointerEventData& StandaloneInputModule::PointerData(int id, Vector2 position, bool pressed) {
  auto& slot = _pointers[id];
  if (!slot) {
    slot = std::make_unique<PointerEventData>();
    slot->pointerId = id;
    // Starting at the current position makes the first delta zero instead of a jump from the
    // origin.
    slot->position = position;
  }
  PointerEventData& d = *slot;
  d.Reset();
  // Must be computed before the position is overwritten.
  d.delta = pressed ? Vector2(0, 0) : position - d.position;
  d.position = position;
  d.scrollDelta = {0, 0};
  std::vector<RaycastResult> hits;
  if (EventSystem* es = GetEventSystem()) es->RaycastAll(d, hits);
  // Takes the first hit as the target, so the order RaycastAll gives decides what the pointer is
  // over.
  d.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
  return d;
}

void StandaloneInputModule::Process() {
  if (!ProcessTouches() && Input::MousePresent()) ProcessMouse();
  SendUpdateToSelected();
}

// Returns true even on the frame the last finger lifts, so the mouse is not processed in that
// frame.
bool StandaloneInputModule::ProcessTouches() {
  const std::vector<Touch> touches = Input::Touches();
  for (const Touch& t : touches) {
    const bool pressed = t.phase == ETouchPhase::Began;
    const bool released = t.phase == ETouchPhase::Ended || t.phase == ETouchPhase::Canceled;
    PointerEventData& d = PointerData(t.fingerId, t.position, pressed);
    ProcessPress(d, pressed, released, true);
    if (!released) {
      ProcessMove(d);
      ProcessDrag(d);
    } else {
      // ProcessPress has already sent the exits, and a move would hover again. Erasing frees d, so
      // it must not be used afterwards.
      _pointers.erase(t.fingerId);
    }
  }
  return !touches.empty();
}

void StandaloneInputModule::ProcessMouse() {
  const Vector3 mouse = Input::MousePosition();
  const bool pressed = Input::GetMouseButtonDown(0);
  const bool released = Input::GetMouseButtonUp(0);
  PointerEventData& d = PointerData(PointerEventData::MOUSE_LEFT_ID, {mouse.x, mouse.y}, false);
  // PointerData clears the scroll, so this has to follow it.
  d.scrollDelta = Input::MouseScrollDelta();
  ProcessPress(d, pressed, released, false);
  ProcessMove(d);
  ProcessDrag(d);
  if (d.IsScrolling()) {
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(d.pointerCurrentRaycast.gameObject.Get(),
                                                    [&d](IScrollHandler& h) { h.OnScroll(d); });
  }
}

void StandaloneInputModule::ProcessMove(PointerEventData& d) {
  HandlePointerExitAndEnter(d, d.pointerCurrentRaycast.gameObject.Get());
}

// Sends drag events only while the pointer moves. OnBeginDrag runs before dragging is set, and the
// same call goes on to send the first OnDrag.
void StandaloneInputModule::ProcessDrag(PointerEventData& d) {
  if (!d.IsPointerMoving() || !d.pointerDrag) return;
  EventSystem* es = GetEventSystem();
  const float threshold = es ? static_cast<float>(es->pixelDragThreshold) : 10.0f;
  if (!d.dragging && ShouldStartDrag(d.pressPosition, d.position, threshold, d.useDragThreshold)) {
    ExecuteEvents::Execute<IBeginDragHandler>(d.pointerDrag.Get(),
                                              [&d](IBeginDragHandler& h) { h.OnBeginDrag(d); });
    d.dragging = true;
  }
  if (!d.dragging) return;
  // When the drag belongs to another object, such as a scrolling parent of a pressed button, the
  // pressed one gets its pointer up now and loses its click. Clearing pointerPress keeps the
  // release from sending a second one. An object that takes both press and drag keeps its press.
  if (d.pointerPress != d.pointerDrag) {
    ExecuteEvents::Execute<IPointerUpHandler>(d.pointerPress.Get(),
                                              [&d](IPointerUpHandler& h) { h.OnPointerUp(d); });
    d.eligibleForClick = false;
    d.pointerPress.Reset();
    d.rawPointerPress.Reset();
  }
  ExecuteEvents::Execute<IDragHandler>(d.pointerDrag.Get(), [&d](IDragHandler& h) { h.OnDrag(d); });
}

// Handles a press and a release, in that order, so both may fall in one frame.
void StandaloneInputModule::ProcessPress(PointerEventData& d, bool pressed, bool released, bool isTouch) {
  GameObject* over = d.pointerCurrentRaycast.gameObject.Get();
  if (pressed) {
    d.eligibleForClick = true;
    d.delta = {0, 0};
    d.dragging = false;
    // Restored on each press, before the drag target may turn it off in OnInitializePotentialDrag
    // below.
    d.useDragThreshold = true;
    d.pressPosition = d.position;
    d.pointerPressRaycast = d.pointerCurrentRaycast;
    // Must come before OnPointerDown, or it could clear a selection which that handler has just
    // made.
    DeselectIfSelectionChanged(over);
    // The pointer is over what it presses before the press arrives.
    if (d.pointerEnter != over) HandlePointerExitAndEnter(d, over);
    GameObject* newPressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        over, [&d](IPointerDownHandler& h) { h.OnPointerDown(d); });
    // An object that handles only clicks still becomes the pressed one, which the click check on
    // release needs.
    if (!newPressed) newPressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    const double now = Time::UnscaledTime();
    // Presses on one object at 1.00 s and 1.25 s count 1 and 2; another at 1.60 s, 0.35 s later,
    // starts again at 1.
    if (newPressed && d.lastPress == newPressed && now - d.clickTime < DOUBLE_CLICK_SECONDS)
      ++d.clickCount;
    else
      d.clickCount = 1;
    d.clickTime = now;
    d.pointerPress = newPressed;
    d.lastPress = newPressed;
    d.rawPointerPress = over;
    d.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    if (d.pointerDrag)
      ExecuteEvents::Execute<IInitializePotentialDragHandler>(
          d.pointerDrag.Get(), [&d](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
  }
  if (released) {
    // The pressed object gets its pointer up wherever the pointer is released.
    ExecuteEvents::Execute<IPointerUpHandler>(d.pointerPress.Get(),
                                              [&d](IPointerUpHandler& h) { h.OnPointerUp(d); });
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    // A click needs the release to find the same handler that was pressed. Otherwise a running
    // drag is offered as a drop to whatever lies under the pointer.
    if (d.pointerPress && d.pointerPress == clickHandler && d.eligibleForClick) {
      ExecuteEvents::Execute<IPointerClickHandler>(d.pointerPress.Get(),
                                                   [&d](IPointerClickHandler& h) { h.OnPointerClick(d); });
    } else if (d.pointerDrag && d.dragging) {
      ExecuteEvents::ExecuteHierarchy<IDropHandler>(over, [&d](IDropHandler& h) { h.OnDrop(d); });
    }
    d.eligibleForClick = false;
    d.pointerPress.Reset();
    d.rawPointerPress.Reset();
    // The end of the drag follows the drop, and handlers still see dragging as true.
    if (d.pointerDrag && d.dragging)
      ExecuteEvents::Execute<IEndDragHandler>(d.pointerDrag.Get(),
                                              [&d](IEndDragHandler& h) { h.OnEndDrag(d); });
    d.dragging = false;
    d.pointerDrag.Reset();
    // A finger that lifts leaves everything; the mouse stays where it is and hovers anew.
    HandlePointerExitAndEnter(d, isTouch ? nullptr : over);
  }
}

// Moves the hover from the old object to the new one. Going from child A to child B of one panel,
// A exits and B enters, while the panel and its ancestors hear nothing. When either side is null,
// the whole hovered chain exits first.
void StandaloneInputModule::HandlePointerExitAndEnter(PointerEventData& d, GameObject* newEnter) {
  if (!newEnter || !d.pointerEnter) {
    // Iterates over a copy, so handlers cannot disturb the loop by changing the list.
    std::vector<Ref<GameObject>> hovered = d.hovered;
    d.hovered.clear();
    for (Ref<GameObject>& h : hovered)
      ExecuteEvents::Execute<IPointerExitHandler>(h.Get(),
                                                  [&d](IPointerExitHandler& x) { x.OnPointerExit(d); });
    if (!newEnter) {
      d.pointerEnter.Reset();
      return;
    }
  }
  if (d.pointerEnter == newEnter) return;
  GameObject* common = FindCommonRoot(d.pointerEnter.Get(), newEnter);
  for (GameObject* t = d.pointerEnter.Get(); t && t != common; t = ExecuteEvents::Parent(t)) {
    ExecuteEvents::Execute<IPointerExitHandler>(t, [&d](IPointerExitHandler& x) { x.OnPointerExit(d); });
    std::erase(d.hovered, Ref<GameObject>(t));
  }
  d.pointerEnter = newEnter;
  for (GameObject* t = newEnter; t && t != common; t = ExecuteEvents::Parent(t)) {
    ExecuteEvents::Execute<IPointerEnterHandler>(t, [&d](IPointerEnterHandler& x) { x.OnPointerEnter(d); });
    d.hovered.push_back(t);
  }
}

// Pressing a child of the selected object keeps the selection, as the handler is searched upwards.
// Pressing where no select handler is found clears it.
void StandaloneInputModule::DeselectIfSelectionChanged(GameObject* over) {
  EventSystem* es = GetEventSystem();
  if (!es) return;
  GameObject* selectHandler = ExecuteEvents::GetEventHandler<ISelectHandler>(over);
  if (selectHandler != es->CurrentSelectedGameObject()) es->SetSelectedGameObject(nullptr);
}

void StandaloneInputModule::SendUpdateToSelected() {
  EventSystem* es = GetEventSystem();
  if (!es) return;
  ExecuteEvents::Execute<IUpdateSelectedHandler>(es->CurrentSelectedGameObject(),
                                                 [](IUpdateSelectedHandler& h) { h.OnUpdateSelected(); });
}

}  // namespace tulvi::engine
