#pragma once
// ExecuteEvents: delivers one event to the handlers of an object, or to the nearest object up its parent
// chain that has a handler. Only enabled components of active objects handle events.
#include <functional>

#include "engine/core/game_object.h"

namespace tulvi::engine {

class ExecuteEvents {
 public:
  // Calls fn on every handler H of target; true when there was one.
  template <class H>
  static bool Execute(GameObject* target, const std::function<void(H&)>& fn) {
    if (!target || target->IsDestroyed() || !target->ActiveInHierarchy()) return false;
    bool handled = false;
    for (H* h : target->GetComponents<H>()) {
      auto* c = dynamic_cast<Component*>(h);
      if (!c || c->IsDestroyed() || !c->IsActiveAndEnabled()) continue;
      fn(*h);
      handled = true;
    }
    return handled;
  }

  // The object from root upwards that handles H, or null.
  template <class H>
  static GameObject* GetEventHandler(GameObject* root) {
    for (GameObject* go = root; go; go = Parent(go))
      if (CanHandle<H>(go)) return go;
    return nullptr;
  }

  // Delivers to the first object from root upwards that handles H; returns it (or null).
  template <class H>
  static GameObject* ExecuteHierarchy(GameObject* root, const std::function<void(H&)>& fn) {
    GameObject* handler = GetEventHandler<H>(root);
    if (handler) Execute<H>(handler, fn);
    return handler;
  }

  template <class H>
  static bool CanHandle(GameObject* go) {
    if (!go || go->IsDestroyed() || !go->ActiveInHierarchy()) return false;
    for (H* h : go->GetComponents<H>()) {
      auto* c = dynamic_cast<Component*>(h);
      if (c && !c->IsDestroyed() && c->IsActiveAndEnabled()) return true;
    }
    return false;
  }

  static GameObject* Parent(GameObject* go) {
    Transform* p = go->GetTransform() ? go->GetTransform()->Parent() : nullptr;
    return p ? p->GetGameObject() : nullptr;
  }
};

}  // namespace tulvi::engine
