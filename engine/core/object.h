#pragma once
// Base of everything that lives in the object tree (GameObject, Component): the id that weak references
// hold and the deferred destroy.
#include <cstddef>
#include <cstdint>
#include <functional>

namespace tulvi::engine {

// Slot index plus generation. A destroyed object's id never resolves again, even when its slot is reused.
struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0: no object

  constexpr bool IsNull() const { return generation == 0; }
  constexpr bool operator==(const ObjectId&) const = default;
};

class Object;

namespace detail {
// One slot per object; a slot's generation moves on when its object is destroyed, which turns every id
// of that object stale at once. Slot 0 is never used (generation 1 never matches the null id's 0).
struct ObjectSlot {
  Object* object = nullptr;
  uint32_t generation = 1;
};
}  // namespace detail

class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  ObjectId Id() const { return _id; }
  // A number unique to this object for the whole run (never reused), for logs and maps.
  uint64_t InstanceId() const { return _instanceId; }
  // True from the moment Destroy was called on the object (or on an ancestor).
  bool IsDestroyed() const { return _destroyed; }

  // Makes obj unreachable at once (weak references read empty, finds skip it) and frees it at the end of
  // the frame, after OnDisable and OnDestroy. Null and already destroyed objects are ignored. Safe in any
  // phase; the caller's `this` stays valid until the end-of-frame flush.
  static void Destroy(Object* obj);
  // Destroys obj once delaySeconds of game time have passed (0 or less: as Destroy).
  static void Destroy(Object* obj, float delaySeconds);

  // Keeps obj's whole tree (obj may be a component) alive across scene loads.
  static void DontDestroyOnLoad(Object* obj);

  // The live object with this id, or null. O(1), inline: weak references resolve on every use.
  static Object* Resolve(ObjectId id) {
    if (id.index >= s_slotCount) return nullptr;
    const Slot& slot = s_slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
  }
  // Number of live (not destroyed) objects; for tests and leak checks.
  static size_t LiveCount();

 protected:
  Object();

 private:
  friend class Lifecycle;
  using Slot = detail::ObjectSlot;
  static inline const Slot* s_slots = nullptr;  // the database's slots, refreshed when they move
  static inline size_t s_slotCount = 0;
  // Called by Destroy on a live object: GameObject and Component queue themselves.
  virtual void RequestDestroy() = 0;
  // Releases the id so that every reference to the object reads empty.
  void MarkDestroyed();

  ObjectId _id;
  uint64_t _instanceId = 0;
  bool _destroyed = false;
};

}  // namespace tulvi::engine

template <>
struct std::hash<tulvi::engine::ObjectId> {
  size_t operator()(const tulvi::engine::ObjectId& id) const noexcept {
    return std::hash<uint64_t>()((static_cast<uint64_t>(id.generation) << 32) | id.index);
  }
};
