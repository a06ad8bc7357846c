#pragma once
// GameObject: a node of the object tree. It has a name, a tag, a layer, an active flag, a Transform
// (always its first component) and any number of components, kept in the order they were added.
//
// Tree order is written down and deterministic: objects are visited pre-order depth first, siblings in
// child order, components in the order they were added; persistent objects (DontDestroyOnLoad) come
// before the active scene's.
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace tulvi::engine {

class Scene;

class GameObject final : public Object {
 public:
  ~GameObject() override;

  // Creates an active object with a Transform: a root of the active scene when parent is null, otherwise
  // the last child of parent (local position zero, rotation identity, scale one). Returns null and logs
  // when no engine is running or the parent is destroyed. Safe during any phase.
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  const std::string& Tag() const { return _tag; }
  void SetTag(std::string tag) { _tag = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return _tag == tag; }
  // Layer index 0..31, matched against cameras' culling masks.
  int Layer() const { return _layer; }
  void SetLayer(int layer);

  Transform* GetTransform() const { return _transform; }
  // The scene the object's root belongs to; null once destroyed.
  Scene* GetScene() const;

  bool ActiveSelf() const { return _activeSelf; }
  // Active itself and every ancestor active.
  bool ActiveInHierarchy() const { return _activeInHierarchy; }
  // Runs Awake/OnEnable (top-down) or OnDisable (bottom-up) at once; deactivating stops the timed
  // sequences of every component below.
  void SetActive(bool active);

  // Adds a component of type T constructed from args; it gets Awake and OnEnable at once when the object
  // is active (after the builder returns, inside a scene or template builder). A Transform-derived T
  // (such as a rectangle transform) replaces the plain Transform, keeping its place, values and children.
  template <class T, class... A>
  T* AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
    std::unique_ptr<T> component;
    try {
      component = std::make_unique<T>(std::forward<A>(args)...);
    } catch (...) {
      ReportConstructionFailure(std::current_exception());  // logged; nothing is added
      return nullptr;
    }
    T* raw = component.get();
    if constexpr (std::is_base_of_v<Transform, T>) {
      return ReplaceTransform(std::move(component)) ? raw : nullptr;
    } else {
      return AttachComponent(std::move(component)) ? raw : nullptr;
    }
  }

  // The first component of type T (classes or interfaces), or null.
  template <class T>
  T* GetComponent() const {
    return dynamic_cast<T*>(FindComponent(&detail::IsA<T>));
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    return Component::Cast<T>(FindComponents(&detail::IsA<T>));
  }
  // First match on this object or below (pre-order); inactive objects are skipped unless asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    return dynamic_cast<T*>(FindComponentInChildren(&detail::IsA<T>, includeInactive));
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    return Component::Cast<T>(FindComponentsInChildren(&detail::IsA<T>, includeInactive));
  }
  // First match on this object or its ancestors, nearest first.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    return dynamic_cast<T*>(FindComponentInParent(&detail::IsA<T>, includeInactive));
  }

  int ComponentCount() const { return static_cast<int>(_components.size()); }
  Component* GetComponentAt(int index) const;

  // An active object by name, or by path from a root ("Canvas/Popup/Title"; a leading '/' forces the path
  // to start at a root), in every loaded scene; null when none.
  static GameObject* Find(std::string_view nameOrPath);
  // The first active object with the tag, or null.
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

  // Components of type T anywhere in the loaded scenes, in tree order.
  template <class T>
  static T* FindObjectOfType(bool includeInactive = false) {
    return dynamic_cast<T*>(FindFirstComponentInScenes(&detail::IsA<T>, includeInactive));
  }
  template <class T>
  static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return Component::Cast<T>(FindAllComponentsInScenes(&detail::IsA<T>, includeInactive));
  }

  // Non-template cores of the queries above.
  Component* FindComponent(detail::ComponentPredicate match) const;
  std::vector<Component*> FindComponents(detail::ComponentPredicate match) const;
  Component* FindComponentInChildren(detail::ComponentPredicate match, bool includeInactive) const;
  std::vector<Component*> FindComponentsInChildren(detail::ComponentPredicate match,
                                                   bool includeInactive) const;
  Component* FindComponentInParent(detail::ComponentPredicate match, bool includeInactive) const;
  static Component* FindFirstComponentInScenes(detail::ComponentPredicate match, bool includeInactive);
  static std::vector<Component*> FindAllComponentsInScenes(detail::ComponentPredicate match,
                                                           bool includeInactive);

  // Full path from the root, "Canvas/Popup/Title".
  std::string Path() const;

 private:
  friend class Lifecycle;
  friend class Transform;
  friend class Scene;
  friend class SceneManager;

  explicit GameObject(std::string name);
  void RequestDestroy() override;
  bool AttachComponent(std::unique_ptr<Component> component);
  void ReportConstructionFailure(std::exception_ptr error) const;
  bool ReplaceTransform(std::unique_ptr<Transform> transform);
  GameObject* Root();
  // Container that owns this object: the parent's children or the scene's roots.
  std::vector<std::unique_ptr<GameObject>>& Siblings();
  void UpdateActiveInHierarchy();

  std::string _name;
  std::string _tag = "Untagged";
  int _layer = 0;
  bool _activeSelf = true;
  bool _activeInHierarchy = true;
  GameObject* _parent = nullptr;
  Scene* _scene = nullptr;  // set on roots only; children read it from their root
  Transform* _transform = nullptr;
  std::vector<std::unique_ptr<GameObject>> _children;
  std::vector<std::unique_ptr<Component>> _components;
};

}  // namespace tulvi::engine
