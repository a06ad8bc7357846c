#pragma once
// MonoSingleton<T>: one component of kind T per running engine, found in the loaded scenes or created
// (on an object named after the kind, kept across scene loads) on first access, until the application
// quits. A second one that wakes up while one is registered destroys itself. Main thread.
//
//   class MeshPool : public MonoSingleton<MeshPool> { ... };
//   MeshPool* pool = MeshPool::Instance();  // null (logged) once the application is quitting
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/main_thread_inbox.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/type_name.h"

namespace tulvi::game::sketchbook {

template <class T>
class MonoSingleton : public engine::Component {
 public:
  static T* Instance() {
    if (ApplicationIsQuitting()) {
      engine::Log::Warning(
          "[Singleton] {0} Instance '' already destroyed on application quit. Won't create again - returning "
          "null.",
          engine::TypeName<T>());
      return nullptr;
    }
    if (T* registered = _instance.Get()) return registered;
    if (!engine::Engine::Current()) return nullptr;
    auto found = engine::GameObject::FindObjectsOfType<T>(true);
    if (found.size() > 1) {
      engine::Log::Error(
          "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening "
          "the scene might fix it");
    }
    if (!found.empty()) return _instance = found.front(), found.front();
    engine::GameObject* go = engine::GameObject::Create(engine::TypeName<T>());
    if (!go) return nullptr;
    engine::Object::DontDestroyOnLoad(go);
    T* created = go->AddComponent<T>();
    _instance = created;
    return created;
  }
  // The registered instance without creating one.
  static T* InstanceIfExists() { return _instance.Get(); }

  // Whether the running engine is shutting down (or none runs).
  static bool ApplicationIsQuitting() {
    engine::Engine* e = engine::Engine::Current();
    // The inbox is one object per engine that dies with it, so an expired handle never matches a later
    // engine built at the same address.
    return !e || (!_quitInbox.expired() && _quitInbox.lock() == e->SharedInbox());
  }

 protected:
  MonoSingleton() = default;

  // The registered instance's own Awake (duplicates never get it).
  virtual void AwakeInstance() {}

  void Awake() final {
    T* self = static_cast<T*>(this);
    if (T* current = _instance.Get(); current && current != self) {
      Destroy(this);
      return;
    }
    _instance = self;
    AwakeInstance();
  }
  void OnApplicationQuit() override {
    if (engine::Engine* e = engine::Engine::Current()) _quitInbox = e->SharedInbox();
  }

 private:
  static inline engine::Ref<T> _instance;
  static inline std::weak_ptr<engine::MainThreadInbox> _quitInbox;
};

}  // namespace tulvi::game::sketchbook
