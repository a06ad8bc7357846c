#pragma once
// Object helpers of the drawing engine: named children carrying a component, components added once.
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace tulvi::game::sketchbook {

class GOUtil {
 public:
  // A new child of parent named name, carrying a new T, at local position (0, 0, 0).
  template <class T>
  static T* CreateGameObjectWithComponent(const std::string& name, engine::Transform* parent) {
    return CreateGameObjectWithComponent<T>(name, parent, engine::Vector3(0.0f));
  }
  // The same, zOffset in front of (negative) or behind the parent along the view axis.
  template <class T>
  static T* CreateGameObjectWithComponent(const std::string& name, engine::Transform* parent, float zOffset) {
    return CreateGameObjectWithComponent<T>(name, parent, engine::Vector3(0.0f, 0.0f, zOffset));
  }
  template <class T>
  static T* CreateGameObjectWithComponent(const std::string& name, engine::Transform* parent,
                                          const engine::Vector3& localPosition) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    if (!go) return nullptr;
    go->GetTransform()->SetLocalPosition(localPosition);
    return go->AddComponent<T>();
  }
  // The object's T, added when it has none.
  template <class T>
  static T* AddComponentIfMissing(engine::GameObject* go) {
    if (!go) return nullptr;
    if (T* existing = go->GetComponent<T>()) return existing;
    return go->AddComponent<T>();
  }
  static void ResetLocalPosition(engine::GameObject* go) {
    if (go) go->GetTransform()->SetLocalPosition(engine::Vector3(0.0f));
  }
};

}  // namespace tulvi::game::sketchbook
