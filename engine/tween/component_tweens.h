#pragma once
// Tweens of a component's properties: the building block of every shortcut (DOMove here, DOFade and DOColor
// of sprite renderers and images elsewhere). The component is reached through a weak reference on every read
// and write, so a tween never touches a destroyed component: it dies quietly with it.
//
// Adding a shortcut for another component type is one call:
//   Tween DOFade(SpriteRenderer& r, float alpha, float duration) {
//     return TweenProperty<float>(
//         r, [](SpriteRenderer& s) { return s.GetColor().a; },
//         [](SpriteRenderer& s, const float& a) { Color c = s.GetColor(); c.a = a; s.SetColor(c); }, alpha,
//         duration);
//   }
// The tween's target is the component (KillTarget(&r), IsTweeningTarget(&r)); it runs on
// TweenManager::Default().
#include <utility>

#include "engine/core/ref.h"
#include "engine/tween/tween_manager.h"

namespace tulvi::engine {

// The target of tweens on `component`: identified by its address, alive while the component is.
template <class C>
TweenTarget TargetOf(C& component) {
  Ref<C> ref(&component);
  return TweenTarget{&component, [ref] { return ref.IsAlive(); }};
}

// A tween of one property of `component` from its value when the tween starts to `end` over `duration`
// seconds. `get(C&) -> T` reads the property, `set(C&, const T&)` writes it.
template <class T, class C, class Get, class Set>
Tween TweenProperty(C& component, Get get, Set set, const T& end, float duration) {
  Ref<C> ref(&component);
  return TweenManager::Default()
      .To<T>(
          [ref, get = std::move(get)]() -> T {
            C* c = ref.Get();
            return c ? get(*c) : T{};
          },
          [ref, set = std::move(set)](const T& value) {
            if (C* c = ref.Get()) set(*c, value);
          },
          end, duration)
      .SetTarget(TargetOf(component));
}

}  // namespace tulvi::engine
