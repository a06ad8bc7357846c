/*
 * Chooses which EventSystem handles input, keeps its selected object and orders raycast hits.
 * Enabled systems share one list whose last entry is current, and in Update that one hands the
 * frame to its first active input module. RaycastAll collects hits from the active raycasters and
 * sorts them with InFront; IsPointerOverGameObject runs the same query with a probe that carries
 * just an id and a position.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/ui/base_input_module.h"
#include "engine/ui/base_raycaster.h"
#include "engine/ui/event_interfaces.h"
#include "engine/ui/execute_events.h"
#include "engine/ui/standalone_input_module.h"
#include "engine/ui/ui_system.h"

namespace tulvi::engine {
namespace {

// The list is built on first use, so it exists however early the first system is enabled.
std::vector<EventSystem*>& EnabledSystems() {
  static std::vector<EventSystem*> all;
  return all;
}

// Front to back: whole raycasters by priority, then sorting layer and order, then drawing depth inside
// one raycaster, then distance, then the raycaster's own order.
bool InFront(const RaycastResult& a, const RaycastResult& b) {
  if (a.module != b.module) {
    const Camera* ca = a.module->EventCamera();
    const Camera* cb = b.module->EventCamera();
    // Camera depth decides only when both raycasters have a camera; otherwise the priorities below
    // do.
    if (ca && cb && ca->depth != cb->depth) return ca->depth > cb->depth;
    if (a.module->SortOrderPriority() != b.module->SortOrderPriority())
      return a.module->SortOrderPriority() > b.module->SortOrderPriority();
    if (a.module->RenderOrderPriority() != b.module->RenderOrderPriority())
      return a.module->RenderOrderPriority() > b.module->RenderOrderPriority();
  }
  if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
  if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
  // Depths from different raycasters are not compared with each other; such hits go on to
  // distance.
  if (a.module == b.module && a.depth != b.depth) return a.depth > b.depth;
  if (a.distance != b.distance) return a.distance < b.distance;
  return a.index < b.index;
}

}  // namespace

EventSystem* EventSystem::Current() {
  return EnabledSystems().empty() ? nullptr : EnabledSystems().back();
}

void EventSystem::Awake() {
  if (!GetComponent<BaseInputModule>()) GetGameObject()->AddComponent<StandaloneInputModule>();
}

void EventSystem::OnEnable() {
  EnabledSystems().push_back(this);
  if (Engine* engine = Engine::Current()) {
    InputSystem::Install(*engine);
    UISystem::Install(*engine);
  }
}

void EventSystem::OnDisable() {
  // Erasing by value keeps the order of the rest, so when the current system is disabled the one
  // enabled before it takes over.
  std::erase(EnabledSystems(), this);
}

void EventSystem::Update() {
  if (Current() != this) return;
  if (BaseInputModule* module = CurrentInputModule()) module->Process();
}

BaseInputModule* EventSystem::CurrentInputModule() const {
  for (BaseInputModule* m : GetComponents<BaseInputModule>())
    if (m->IsActiveAndEnabled()) return m;
  return nullptr;
}

void EventSystem::SetSelectedGameObject(GameObject* selected) {
  // A handler that changes the selection from inside OnDeselect or OnSelect is ignored, which
  // prevents nested rounds of events.
  if (_selecting) return;
  if (_selected == selected) return;
  _selecting = true;
  GameObject* old = _selected.Get();
  // Stored before the events go out, so handlers that ask for the selection already get the new
  // object.
  _selected = selected;
  ExecuteEvents::Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
  ExecuteEvents::Execute<ISelectHandler>(selected, [](ISelectHandler& h) { h.OnSelect(); });
  _selecting = false;
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const {
  results.clear();
  // A local copy, so the loop stays valid if the set of raycasters changes during a Raycast.
  const std::vector<BaseRaycaster*> raycasters = BaseRaycaster::All();
  for (BaseRaycaster* r : raycasters) {
    if (!r->IsActiveAndEnabled()) continue;
    const size_t first = results.size();
    r->Raycast(eventData, results);
    for (size_t i = first; i < results.size(); ++i) {
      results[i].module = r;
      // Numbering restarts at 0 for each raycaster and records its own hit order as the last
      // tie-breaker.
      results[i].index = static_cast<int>(i - first);
    }
  }
  std::stable_sort(results.begin(), results.end(), InFront);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  InputSystem* input = InputSystem::Current();
  if (!input) return false;
  PointerEventData probe;
  probe.pointerId = pointerId;
  // Negative ids read the mouse position; others must match a current touch, and an unknown finger
  // counts as over nothing.
  if (pointerId < 0) {
    probe.position = input->MousePosition();
  } else if (const Touch* t = input->FindTouch(pointerId)) {
    probe.position = t->position;
  } else {
    return false;
  }
  std::vector<RaycastResult> hits;
  RaycastAll(probe, hits);
  return !hits.empty();
}

}  // namespace tulvi::engine
