#pragma once
// Singleton<T>: one registered component of kind T at a time (T derives from Singleton<T>).
//
// The first component of the kind to wake up becomes Instance(); a later one (a second copy placed in a
// scene) removes itself, leaving its object alone, and never gets AwakeInstance(). Instance() reads empty
// once the registered component is destroyed. Main thread.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tulvi::game::common {

template <class T>
class Singleton : public engine::Component {
 public:
  // The registered component, or null.
  static T* Instance() { return _instance.Get(); }
  // True while Instance() refers to a live component.
  static bool Exist() { return _instance.IsAlive(); }

 protected:
  Singleton() = default;

  // The registered component's own Awake (duplicates never get it).
  virtual void AwakeInstance() {}
  // False for a kind that is registered only by its creating getter, not by waking up.
  virtual bool RegistersOnAwake() const { return true; }
  // Called on the registered component right after registration (persistent kinds mark their object).
  virtual void OnRegistered() {}

  void Awake() final {
    if (RegistersOnAwake()) {
      if (!TryRegister()) return;
    } else {
      OnRegistered();
    }
    AwakeInstance();
  }

  // Becomes Instance() unless another live component already is; a duplicate destroys itself.
  bool TryRegister() {
    T* self = static_cast<T*>(this);
    T* current = _instance.Get();
    if (current && current != self) {
      Destroy(this);
      return false;
    }
    _instance = self;
    OnRegistered();
    return true;
  }

  static void SetInstance(T* instance) { _instance = instance; }

 private:
  static inline engine::Ref<T> _instance;
};

}  // namespace tulvi::game::common
