#pragma once
// Ref<T>: a weak reference to a GameObject or any Component type. It reads empty once the target is
// destroyed; it never keeps anything alive. Cheap to copy (8 bytes), O(1) to read.
#include <cstddef>
#include <type_traits>

#include "engine/core/object.h"

namespace tulvi::engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  // A destroyed or null object gives an empty reference.
  Ref(T* obj) : _id(obj && !obj->IsDestroyed() ? obj->Id() : ObjectId{}) {}
  template <class U>
  requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) Ref(const Ref<U>& other)
      : _id(other.Id()) {}

  // The target, or null once it has been destroyed. Do not keep the raw pointer past the current frame.
  T* Get() const { return static_cast<T*>(Object::Resolve(_id)); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool IsAlive() const { return Get() != nullptr; }

  ObjectId Id() const { return _id; }
  void Reset() { _id = {}; }

  // Equality compares the targets' ids, so a reference to a destroyed object still equals its copies.
  bool operator==(const Ref& other) const { return _id == other._id; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  bool operator==(const T* obj) const { return Get() == obj; }

 private:
  ObjectId _id;
};

}  // namespace tulvi::engine

template <class T>
struct std::hash<tulvi::engine::Ref<T>> {
  size_t operator()(const tulvi::engine::Ref<T>& r) const noexcept {
    return std::hash<tulvi::engine::ObjectId>()(r.Id());
  }
};
