#pragma once
// Lazy: a value made by its creation function on first access and kept; creation runs once even when
// several threads ask at the same time.
//
//   Lazy<engine::TexturePtr> outline([name] { return Load(name); });
//   outline.Value();          // loads now, later calls return the same
#include <functional>
#include <mutex>
#include <optional>
#include <utility>

namespace tulvi::game::sketchbook {

template <class T>
class Lazy {
 public:
  explicit Lazy(std::function<T()> create) : _create(std::move(create)) {}

  const T& Value() {
    std::lock_guard lock(_mutex);
    if (!_value) _value = _create ? _create() : T{};
    return *_value;
  }
  void ReplaceValue(T value) {
    std::lock_guard lock(_mutex);
    _value = std::move(value);
  }
  bool IsValueCreated() const {
    std::lock_guard lock(_mutex);
    return _value.has_value();
  }

 private:
  std::function<T()> _create;
  std::optional<T> _value;
  mutable std::mutex _mutex;
};

}  // namespace tulvi::game::sketchbook
