#pragma once
// PersistentSingleton<T>: a Singleton<T> created on first use and kept across scene loads.
//
//   class AudioManager : public PersistentSingleton<AudioManager> { ... };
//   AudioManager::Instance()->PlayEffect("eff_button_08");
//
// Instance() makes a new object named after the kind ("AudioManager") carrying T when no live instance
// exists. Null only while no engine runs. Main thread.
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/type_name.h"
#include "game/common/singleton.h"

namespace tulvi::game::common {

template <class T>
class PersistentSingleton : public Singleton<T> {
 public:
  // The live instance, created (object and component) when there is none.
  static T* Instance() {
    if (T* existing = Singleton<T>::Instance()) return existing;
    engine::GameObject* object = engine::GameObject::Create(engine::TypeName<T>());
    if (!object) return nullptr;
    engine::Object::DontDestroyOnLoad(object);
    T* created = object->AddComponent<T>();
    // Registered at once: inside a builder the component wakes up only when the builder returns.
    Singleton<T>::SetInstance(created);
    return created;
  }
  // The live instance without creating one.
  static T* InstanceIfExists() { return Singleton<T>::Instance(); }

 protected:
  PersistentSingleton() = default;

  void OnRegistered() override { engine::Object::DontDestroyOnLoad(this->GetGameObject()); }
};

}  // namespace tulvi::game::common
