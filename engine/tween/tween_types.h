#pragma once
// How tweens are named and what they animate: an identifier (string, int or an owner's address) to stop a
// group at once, and a target: an identity for kill-by-target plus an "is it still alive" check.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>

namespace tulvi::engine {

enum class ELoopType : uint8_t {
  Restart,      // each loop starts again from the start value
  Yoyo,         // every other loop plays backwards
  Incremental,  // each loop continues from where the previous one ended
};

// How a rotation tween reaches its end angles.
enum class ERotateMode {
  Fast,           // the shortest way round on each axis (never more than 180 degrees)
  FastBeyond360,  // exactly the difference given, so -360 is one full turn
};

// Identifier of a tween or a group of tweens. String literals are strings, not addresses.
class TweenId {
 public:
  TweenId() = default;
  TweenId(std::nullptr_t) {}
  TweenId(int value) : _value(static_cast<int64_t>(value)) {}
  TweenId(int64_t value) : _value(value) {}
  TweenId(const char* value) : _value(std::string(value)) {}
  TweenId(std::string_view value) : _value(std::string(value)) {}
  TweenId(std::string value) : _value(std::move(value)) {}
  // An owner's address, for "tagged with this component".
  TweenId(const void* owner) : _value(owner) {}

  bool IsSet() const { return !std::holds_alternative<std::monostate>(_value); }
  bool operator==(const TweenId&) const = default;

 private:
  std::variant<std::monostate, int64_t, std::string, const void*> _value;
};

// What a tween animates. `identity` is compared by KillTarget / IsTweeningTarget; `alive` (optional) is asked
// before every write: once it answers false the tween dies quietly, without completion callbacks.
struct TweenTarget {
  const void* identity = nullptr;
  std::function<bool()> alive;

  bool IsAlive() const { return !alive || alive(); }
};

}  // namespace tulvi::engine
