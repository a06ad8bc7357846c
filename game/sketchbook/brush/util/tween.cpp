/*
 * Builds a table of easing functions at compile time and runs floats and vectors through it. A
 * TweenType is turned into a table index, and the function found there forwards to the engine's
 * easing with that same index.
 */
#include "game/sketchbook/brush/util/tween.h"

#include <utility>

#include "engine/tween/ease.h"

namespace tulvi::game::sketchbook {
namespace {

// The index is a template argument because a Method is a plain function pointer and has no room to
// carry it.
template <int I>
float Penner(float t, float b, float c, float d) {
  return engine::Ease::Penner(static_cast<engine::EEase>(I), t, b, c, d);
}

template <int... I>
constexpr std::array<Tween::Method, Tween::COUNT> Table(std::integer_sequence<int, I...>) {
  return {&Penner<I>...};
}

// Ties the table's length to the engine's count, so adding an easing on one side alone stops the
// build.
static_assert(Tween::COUNT == engine::Ease::COUNT);

// The range check matters because a TweenType can be cast from any int; entry 0 is Linear.
Tween::Method MethodOf(TweenType type) {
  const int i = static_cast<int>(type);
  return i >= 0 && i < Tween::COUNT ? Tween::Methods[static_cast<size_t>(i)] : Tween::Methods[0];
}

}  // namespace

const std::array<Tween::Method, Tween::COUNT> Tween::Methods = Table(std::make_integer_sequence<int, COUNT>());

float Tween::ChangeFloat(float t, float b, float c, float d, TweenType type) {
  return MethodOf(type)(t, b, c, d);
}

engine::Vector3 Tween::ChangeVector(float t, const engine::Vector3& b, const engine::Vector3& c, float d,
                                    TweenType type) {
  const Method m = MethodOf(type);
  return {m(t, b.x, c.x, d), m(t, b.y, c.y, d), m(t, b.z, c.z, d)};
}

}  // namespace tulvi::game::sketchbook
