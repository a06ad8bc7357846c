/*
 * Hands out object ids from a table of reusable slots and takes them back on destruction. Destroy
 * passes a live object to its RequestDestroy, or to the Lifecycle when there is a delay.
 */
#include "engine/core/object.h"

#include <vector>

#include "engine/core/lifecycle.h"

namespace tulvi::engine {
namespace {

// The object database: one slot per live object.
struct Database {
  // Slot 0 is never used, so {0, 0} is the null id.
  std::vector<detail::ObjectSlot> slots{detail::ObjectSlot{}};
  std::vector<uint32_t> freeSlots;
  size_t live = 0;
  uint64_t nextInstanceId = 1;
};

Database& Db() {
  static Database db;
  return db;
}

}  // namespace

Object::Object() {
  Database& db = Db();
  uint32_t index;
  if (!db.freeSlots.empty()) {
    index = db.freeSlots.back();
    db.freeSlots.pop_back();
  } else {
    index = static_cast<uint32_t>(db.slots.size());
    db.slots.push_back({});
    // Growing the vector may move its storage, and Resolve reads through this pointer.
    s_slots = db.slots.data();
    s_slotCount = db.slots.size();
  }
  detail::ObjectSlot& slot = db.slots[index];
  slot.object = this;
  _id = {index, slot.generation};
  _instanceId = db.nextInstanceId++;
  ++db.live;
}

Object::~Object() {
  MarkDestroyed();
}

void Object::MarkDestroyed() {
  // The destructor calls this again after an earlier destroy; the slot may have a new owner by
  // then.
  if (_destroyed) return;
  _destroyed = true;
  Database& db = Db();
  detail::ObjectSlot& slot = db.slots[_id.index];
  if (slot.object == this) {
    slot.object = nullptr;
    // An object in slot 5 with generation 1 leaves 2 behind, so the old id {5, 1} no longer
    // matches. Zero is skipped on wraparound because it marks the null id.
    if (++slot.generation == 0) slot.generation = 1;
    db.freeSlots.push_back(_id.index);
    --db.live;
  }
}

void Object::Destroy(Object* obj) {
  if (!obj || obj->_destroyed) return;
  obj->RequestDestroy();
}

void Object::Destroy(Object* obj, float delaySeconds) {
  if (!obj || obj->_destroyed) return;
  if (delaySeconds <= 0) {
    obj->RequestDestroy();
    return;
  }
  if (Lifecycle* lifecycle = Lifecycle::Current()) lifecycle->DestroyLater(obj, delaySeconds);
}

size_t Object::LiveCount() {
  return Db().live;
}

}  // namespace tulvi::engine
