/*
 * Builds tweens for a Transform's position, scale and Euler angles. Plain moves and scales fix a
 * getter and setter pair at compile time and go through TweenProperty. Rotations and jumps wrap
 * such a pair in std::function closures and pass them to the default TweenManager, which adds the
 * angle or hop shaping. The manager sees only closures there, so these functions attach the
 * transform as target themselves.
 */
#include "engine/tween/transform_tweens.h"

#include "engine/core/ref.h"
#include "engine/tween/component_tweens.h"
#include "engine/tween/tween_manager.h"

namespace tulvi::engine {
namespace {

using Vector3Getter = Vector3 (Transform::*)() const;
using Vector3Setter = void (Transform::*)(const Vector3&);

// The accessors are template arguments, so each closure holds only its weak reference and stays inside
// std::function's own storage: one frame's write reaches the transform without another heap hop.

// One axis of a vector property; the other axes are read back on every write, so that other motions on them
// are kept.
template <Vector3Getter GET, Vector3Setter SET, int AXIS>
Tween TweenAxis(Transform& t, float end, float duration) {
  // The lambdas capture nothing: they get the transform as an argument on each call, and GET, SET
  // and AXIS are compile-time constants. AXIS counts x, y, z as 0, 1, 2.
  return TweenProperty<float>(
      t, [](Transform& x) { return (x.*GET)()[AXIS]; },
      [](Transform& x, const float& v) {
        // With AXIS 1, a current value of (3, 5, 7) and v = 6, the setter receives (3, 6, 7).
        Vector3 value = (x.*GET)();
        value[AXIS] = v;
        (x.*SET)(value);
      },
      end, duration);
}

template <Vector3Getter GET, Vector3Setter SET>
Tween TweenVector(Transform& t, const Vector3& end, float duration) {
  // Writes all three components on each step, so an axis tween running on the same property at the
  // same time competes with it, and the later write in a frame wins.
  return TweenProperty<Vector3>(
      t, [](Transform& x) { return (x.*GET)(); }, [](Transform& x, const Vector3& v) { (x.*SET)(v); }, end,
      duration);
}

// Getter and setter closures through a weak reference, for the shaped tweens (angles, jumps).
template <Vector3Getter GET>
std::function<Vector3()> Reader(Transform& t) {
  return [ref = Ref<Transform>(&t)] {
    Transform* x = ref.Get();
    // The closure has to return something once the transform is gone. Zero is only a filler:
    // whether the tween lives on is decided by its target, not by this value.
    return x ? (x->*GET)() : Vector3(0);
  };
}
template <Vector3Setter SET>
std::function<void(const Vector3&)> Writer(Transform& t) {
  return [ref = Ref<Transform>(&t)](const Vector3& v) {
    // A write that arrives after the transform is gone is dropped.
    if (Transform* x = ref.Get()) (x->*SET)(v);
  };
}

}  // namespace

Tween DOMove(Transform& t, const Vector3& end, float duration) {
  return TweenVector<&Transform::Position, &Transform::SetPosition>(t, end, duration);
}
Tween DOMoveX(Transform& t, float x, float duration) {
  return TweenAxis<&Transform::Position, &Transform::SetPosition, 0>(t, x, duration);
}
Tween DOMoveY(Transform& t, float y, float duration) {
  return TweenAxis<&Transform::Position, &Transform::SetPosition, 1>(t, y, duration);
}
Tween DOMoveZ(Transform& t, float z, float duration) {
  return TweenAxis<&Transform::Position, &Transform::SetPosition, 2>(t, z, duration);
}
Tween DOLocalMove(Transform& t, const Vector3& end, float duration) {
  return TweenVector<&Transform::LocalPosition, &Transform::SetLocalPosition>(t, end, duration);
}
Tween DOLocalMoveX(Transform& t, float x, float duration) {
  return TweenAxis<&Transform::LocalPosition, &Transform::SetLocalPosition, 0>(t, x, duration);
}
Tween DOLocalMoveY(Transform& t, float y, float duration) {
  return TweenAxis<&Transform::LocalPosition, &Transform::SetLocalPosition, 1>(t, y, duration);
}
Tween DOLocalMoveZ(Transform& t, float z, float duration) {
  return TweenAxis<&Transform::LocalPosition, &Transform::SetLocalPosition, 2>(t, z, duration);
}

Tween DOScale(Transform& t, const Vector3& end, float duration) {
  return TweenVector<&Transform::LocalScale, &Transform::SetLocalScale>(t, end, duration);
}
Tween DOScale(Transform& t, float uniform, float duration) {
  // A factor of 2 ends at (2, 2, 2), whatever proportions the scale starts with.
  return DOScale(t, Vector3(uniform), duration);
}
Tween DOScaleX(Transform& t, float x, float duration) {
  return TweenAxis<&Transform::LocalScale, &Transform::SetLocalScale, 0>(t, x, duration);
}
Tween DOScaleY(Transform& t, float y, float duration) {
  return TweenAxis<&Transform::LocalScale, &Transform::SetLocalScale, 1>(t, y, duration);
}

Tween DORotate(Transform& t, const Vector3& eulerDegrees, float duration, ERotateMode mode) {
  // The end angles go in as given; the manager decides from the mode how to travel there from the
  // current ones.
  return TweenManager::Default()
      .ToAngles(Reader<&Transform::EulerAngles>(t), Writer<&Transform::SetEulerAngles>(t), eulerDegrees,
                duration, mode)
      .SetTarget(TargetOf(t));
}
Tween DOLocalRotate(Transform& t, const Vector3& eulerDegrees, float duration, ERotateMode mode) {
  return TweenManager::Default()
      .ToAngles(Reader<&Transform::LocalEulerAngles>(t), Writer<&Transform::SetLocalEulerAngles>(t),
                eulerDegrees, duration, mode)
      .SetTarget(TargetOf(t));
}

Tween DOJump(Transform& t, const Vector3& end, float power, int count, float duration) {
  return TweenManager::Default()
      .Jump(Reader<&Transform::Position>(t), Writer<&Transform::SetPosition>(t), end, power, count, duration)
      .SetTarget(TargetOf(t));
}
Tween DOLocalJump(Transform& t, const Vector3& end, float power, int count, float duration) {
  return TweenManager::Default()
      .Jump(Reader<&Transform::LocalPosition>(t), Writer<&Transform::SetLocalPosition>(t), end, power, count,
            duration)
      .SetTarget(TargetOf(t));
}

int DOKill(Transform& t, bool complete) {
  // Matching is by the transform's address, so moves, scales, turns and jumps on it all end
  // together, in world and local space alike.
  return TweenManager::Default().KillTarget(&t, complete);
}

}  // namespace tulvi::engine
