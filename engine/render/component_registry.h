#pragma once
// ComponentRegistry: the enabled components of one kind that a system ticks (animators, particle
// systems). Components add themselves when enabled and remove themselves when disabled; destroyed ones
// drop out by themselves.
#include <algorithm>
#include <vector>

#include "engine/core/ref.h"

namespace tulvi::engine {

template <class T>
class ComponentRegistry {
 public:
  void Add(T* component) {
    if (std::find(_items.begin(), _items.end(), Ref<T>(component)) == _items.end())
      _items.emplace_back(component);
  }
  void Remove(T* component) { std::erase(_items, Ref<T>(component)); }
  int Count() const { return static_cast<int>(_items.size()); }
  // The live components, copied: ticking them may enable, disable, create or destroy others.
  std::vector<Ref<T>> Snapshot() {
    std::erase_if(_items, [](const Ref<T>& r) { return !r; });
    return _items;
  }

 private:
  std::vector<Ref<T>> _items;
};

}  // namespace tulvi::engine
