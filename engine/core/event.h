#pragma once
// Event<Args...>: a list of listeners, and Callback<Args...>: one optional callback.
//
// Dispatch tolerates any change: a listener removed during dispatch is skipped from then on, one added
// during dispatch is first called by the next Invoke; the list is compacted when the outermost dispatch
// returns. A listener bound to an owner object dies with it. Connect() returns a Connection that removes
// the listener when it goes away; AddListener() keeps it until RemoveListener or RemoveAllListeners.
// Main thread only.
#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"

namespace tulvi::engine {

namespace detail {
class EventCoreBase {
 public:
  virtual ~EventCoreBase() = default;
  virtual void Remove(uint64_t id) = 0;
  virtual bool Contains(uint64_t id) const = 0;
};
}  // namespace detail

// A listener registration that removes its listener when destroyed or disconnected. Move-only. Safe to
// outlive the event.
class Connection {
 public:
  Connection() = default;
  Connection(Connection&& other) noexcept : _core(std::move(other._core)), _id(std::exchange(other._id, 0)) {}
  Connection& operator=(Connection&& other) noexcept {
    if (this != &other) {
      Disconnect();
      _core = std::move(other._core);
      _id = std::exchange(other._id, 0);
    }
    return *this;
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() { Disconnect(); }

  void Disconnect() {
    if (auto core = _core.lock()) core->Remove(_id);
    _core.reset();
    _id = 0;
  }
  bool IsConnected() const {
    auto core = _core.lock();
    return core && core->Contains(_id);
  }

 private:
  template <class...>
  friend class Event;
  Connection(std::weak_ptr<detail::EventCoreBase> core, uint64_t id) : _core(std::move(core)), _id(id) {}
  std::weak_ptr<detail::EventCoreBase> _core;
  uint64_t _id = 0;
};

template <class... A>
class Event {
 public:
  using Listener = std::function<void(A...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;
  Event(Event&&) noexcept = default;
  Event& operator=(Event&&) noexcept = default;

  // Adds a listener that stays until removed by id; returns that id (never 0). Empty functions are ignored
  // and return 0.
  uint64_t AddListener(Listener fn) { return Add(std::move(fn), ObjectId{}); }
  // As above, and the listener is dropped once owner is destroyed.
  uint64_t AddListener(const Object* owner, Listener fn) {
    return Add(std::move(fn), owner ? owner->Id() : ObjectId{});
  }
  // Adds a listener that lives as long as the returned connection.
  [[nodiscard]] Connection Connect(Listener fn) { return Connect(nullptr, std::move(fn)); }
  [[nodiscard]] Connection Connect(const Object* owner, Listener fn) {
    uint64_t id = Add(std::move(fn), owner ? owner->Id() : ObjectId{});
    if (id == 0) return {};
    return Connection(_core, id);
  }

  void RemoveListener(uint64_t id) {
    if (_core) _core->Remove(id);
  }
  void RemoveAllListeners() {
    if (!_core) return;
    for (auto* list : {&_core->slots, &_core->pending})
      for (Slot& s : *list) s.alive = false;
    _core->Compact();
  }
  // Listeners that would be called now.
  int ListenerCount() const {
    if (!_core) return 0;
    int n = 0;
    for (auto* list : {&_core->slots, &_core->pending})
      for (const Slot& s : *list) n += s.Live() ? 1 : 0;
    return n;
  }

  // Calls every live listener in the order they were added.
  void Invoke(A... args) {
    if (!_core) return;
    std::shared_ptr<Core> core = _core;  // the event may be destroyed by a listener
    ++core->depth;
    size_t count = core->slots.size();
    for (size_t i = 0; i < count; ++i) {
      Slot& s = core->slots[i];
      if (!s.alive) continue;
      if (!s.owner.IsNull() && !Object::Resolve(s.owner)) {
        s.alive = false;
        continue;
      }
      // A throwing listener is logged and the others still run.
      try {
        s.fn(args...);
      } catch (const std::exception& e) {
        Log::Error("event listener threw: {}", e.what());
      } catch (...) {
        Log::Error("event listener threw");
      }
    }
    if (--core->depth == 0) core->Compact();
  }
  void operator()(A... args) { Invoke(args...); }

 private:
  struct Slot {
    uint64_t id;
    Listener fn;
    ObjectId owner;
    bool alive = true;
    bool Live() const { return alive && (owner.IsNull() || Object::Resolve(owner)); }
  };
  struct Core : detail::EventCoreBase {
    std::vector<Slot> slots, pending;
    uint64_t nextId = 1;
    int depth = 0;
    void Remove(uint64_t id) override {
      for (auto* list : {&slots, &pending})
        for (Slot& s : *list)
          if (s.id == id) s.alive = false;
      if (depth == 0) Compact();
    }
    bool Contains(uint64_t id) const override {
      for (auto* list : {&slots, &pending})
        for (const Slot& s : *list)
          if (s.id == id) return s.Live();
      return false;
    }
    void Compact() {
      if (depth > 0) return;
      std::erase_if(slots, [](const Slot& s) { return !s.alive; });
      for (Slot& s : pending)
        if (s.alive) slots.push_back(std::move(s));
      pending.clear();
    }
  };

  uint64_t Add(Listener fn, ObjectId owner) {
    if (!fn) return 0;
    if (!_core) _core = std::make_shared<Core>();
    uint64_t id = _core->nextId++;
    (_core->depth > 0 ? _core->pending : _core->slots).push_back(Slot{id, std::move(fn), owner});
    return id;
  }

  std::shared_ptr<Core> _core;
};

// One optional callback: calling an empty one does nothing.
template <class... A>
class Callback {
 public:
  Callback() = default;
  Callback(std::nullptr_t) {}
  template <class F>
  requires(!std::is_same_v<std::decay_t<F>, Callback> && std::is_invocable_v<F&, A...>) Callback(F&& f)
      : _fn(std::forward<F>(f)) {}

  // Calls the callback when set. The callback may replace or clear itself while it runs.
  void operator()(A... args) const {
    if (!_fn) return;
    auto fn = _fn;
    fn(args...);
  }
  explicit operator bool() const { return static_cast<bool>(_fn); }
  void Reset() { _fn = nullptr; }

 private:
  std::function<void(A...)> _fn;
};

// A callback without arguments.
using Action = Callback<>;

}  // namespace tulvi::engine
