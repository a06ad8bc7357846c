#pragma once
// Component: the base of every behaviour attached to a GameObject.
//
// Lifecycle hooks, all on the main thread inside the frame step:
//   Awake       once, when the object is first active in the hierarchy (even while the component is
//               disabled); top-down, components in the order they were added
//   OnEnable    each time "enabled and active in the hierarchy" becomes true
//   Start       once, just before the component's first Update; a component enabled during a frame's
//               Update (or later in that frame) starts on the next frame
//   Update      every frame while enabled and active (after Start)
//   LateUpdate  every frame after tweens, while enabled and active
//   OnDisable   each time "enabled and active" stops being true, and before OnDestroy; bottom-up
//   OnDestroy   at the end of the frame in which the component or its object was destroyed (only if
//               Awake ran)
// Objects built inside a scene builder or a template builder get Awake/OnEnable when the builder
// returns, so their fields are set first (as a loaded scene or template would be).
#include <string>
#include <vector>

#include "engine/core/coroutine.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace tulvi::engine {

class GameObject;
class Transform;
class Component;

namespace detail {
using ComponentPredicate = bool (*)(const Component*);
template <class T>
bool IsA(const Component* c) {
  return dynamic_cast<const T*>(c) != nullptr;
}
}  // namespace detail

class Component : public Object {
 public:
  ~Component() override;

  GameObject* GetGameObject() const { return _gameObject; }
  Transform* GetTransform() const;
  // The name of the object the component is on.
  const std::string& Name() const;

  bool Enabled() const { return _enabled; }
  // Calls OnEnable/OnDisable at once when the effective state changes. Transforms cannot be disabled.
  void SetEnabled(bool enabled);
  // Enabled, awake and its object active in the hierarchy.
  bool IsActiveAndEnabled() const;

  // Component queries on this component's object (see GameObject for their rules).
  template <class T>
  T* GetComponent() const {
    return dynamic_cast<T*>(FindComponent(&detail::IsA<T>));
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    return Cast<T>(FindComponents(&detail::IsA<T>));
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    return dynamic_cast<T*>(FindComponentInChildren(&detail::IsA<T>, includeInactive));
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    return Cast<T>(FindComponentsInChildren(&detail::IsA<T>, includeInactive));
  }
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    return dynamic_cast<T*>(FindComponentInParent(&detail::IsA<T>, includeInactive));
  }

  // Starts a timed sequence owned by this component: it runs at once until its first wait. Refused (logged,
  // empty handle) while the object is inactive or the component destroyed.
  CoroutineHandle StartCoroutine(Task task);
  // Stops one sequence of this component (no-op when it already ended or belongs to another component).
  void StopCoroutine(CoroutineHandle& handle);
  void StopAllCoroutines();
  // Number of this component's sequences still running.
  int RunningCoroutineCount() const;

  // Non-template cores of the component queries.
  Component* FindComponent(detail::ComponentPredicate match) const;
  std::vector<Component*> FindComponents(detail::ComponentPredicate match) const;
  Component* FindComponentInChildren(detail::ComponentPredicate match, bool includeInactive) const;
  std::vector<Component*> FindComponentsInChildren(detail::ComponentPredicate match,
                                                   bool includeInactive) const;
  Component* FindComponentInParent(detail::ComponentPredicate match, bool includeInactive) const;

  template <class T>
  static std::vector<T*> Cast(const std::vector<Component*>& all) {
    std::vector<T*> out;
    out.reserve(all.size());
    for (Component* c : all) out.push_back(dynamic_cast<T*>(c));
    return out;
  }

 protected:
  Component() = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // The application went to the background (true) or came back (false).
  virtual void OnApplicationPause(bool /*paused*/) {}
  // The application is about to quit (before the last objects are destroyed).
  virtual void OnApplicationQuit() {}
  // The object's parent changed, or a child was added, removed or reordered.
  virtual void OnTransformParentChanged() {}
  virtual void OnTransformChildrenChanged() {}

 private:
  friend class GameObject;
  friend class Lifecycle;
  friend class CoroutineScheduler;

  void RequestDestroy() override;

  GameObject* _gameObject = nullptr;
  bool _enabled = true;
  bool _awoken = false;        // Awake ran
  bool _enabledState = false;  // OnEnable ran and OnDisable did not follow yet
  bool _started = false;       // Start ran
  int _coroutines = 0;         // sequences of this component still held by the scheduler
};

}  // namespace tulvi::engine
