#include "engine/tween/transform_tweens.h"

#include "engine/core/ref.h"
#include "engine/tween/component_tweens.h"
#include "engine/tween/tween_manager.h"

namespace tulvi::engine {
namespace {

using Vector3Getter = Vector3 (Transform::*)() const;
using Vector3Setter = void (Transform::*)(const Vector3&);

// One axis of a vector property; the other axes are read back on every write, so that other motions on them
// are kept.
Tween TweenAxis(Transform& t, Vector3Getter get, Vector3Setter set, int axis, float end, float duration) {
  return TweenProperty<float>(
      t, [get, axis](Transform& x) { return (x.*get)()[axis]; },
      [get, set, axis](Transform& x, const float& v) {
        Vector3 value = (x.*get)();
        value[axis] = v;
        (x.*set)(value);
      },
      end, duration);
}

Tween TweenVector(Transform& t, Vector3Getter get, Vector3Setter set, const Vector3& end, float duration) {
  return TweenProperty<Vector3>(
      t, [get](Transform& x) { return (x.*get)(); }, [set](Transform& x, const Vector3& v) { (x.*set)(v); },
      end, duration);
}

// Getter and setter closures through a weak reference, for the shaped tweens (angles, jumps).
std::function<Vector3()> Reader(Transform& t, Vector3Getter get) {
  return [ref = Ref<Transform>(&t), get] {
    Transform* x = ref.Get();
    return x ? (x->*get)() : Vector3(0);
  };
}
std::function<void(const Vector3&)> Writer(Transform& t, Vector3Setter set) {
  return [ref = Ref<Transform>(&t), set](const Vector3& v) {
    if (Transform* x = ref.Get()) (x->*set)(v);
  };
}

}  // namespace

Tween DOMove(Transform& t, const Vector3& end, float duration) {
  return TweenVector(t, &Transform::Position, &Transform::SetPosition, end, duration);
}
Tween DOMoveX(Transform& t, float x, float duration) {
  return TweenAxis(t, &Transform::Position, &Transform::SetPosition, 0, x, duration);
}
Tween DOMoveY(Transform& t, float y, float duration) {
  return TweenAxis(t, &Transform::Position, &Transform::SetPosition, 1, y, duration);
}
Tween DOMoveZ(Transform& t, float z, float duration) {
  return TweenAxis(t, &Transform::Position, &Transform::SetPosition, 2, z, duration);
}
Tween DOLocalMove(Transform& t, const Vector3& end, float duration) {
  return TweenVector(t, &Transform::LocalPosition, &Transform::SetLocalPosition, end, duration);
}
Tween DOLocalMoveX(Transform& t, float x, float duration) {
  return TweenAxis(t, &Transform::LocalPosition, &Transform::SetLocalPosition, 0, x, duration);
}
Tween DOLocalMoveY(Transform& t, float y, float duration) {
  return TweenAxis(t, &Transform::LocalPosition, &Transform::SetLocalPosition, 1, y, duration);
}
Tween DOLocalMoveZ(Transform& t, float z, float duration) {
  return TweenAxis(t, &Transform::LocalPosition, &Transform::SetLocalPosition, 2, z, duration);
}

Tween DOScale(Transform& t, const Vector3& end, float duration) {
  return TweenVector(t, &Transform::LocalScale, &Transform::SetLocalScale, end, duration);
}
Tween DOScale(Transform& t, float uniform, float duration) {
  return DOScale(t, Vector3(uniform), duration);
}
Tween DOScaleX(Transform& t, float x, float duration) {
  return TweenAxis(t, &Transform::LocalScale, &Transform::SetLocalScale, 0, x, duration);
}
Tween DOScaleY(Transform& t, float y, float duration) {
  return TweenAxis(t, &Transform::LocalScale, &Transform::SetLocalScale, 1, y, duration);
}

Tween DORotate(Transform& t, const Vector3& eulerDegrees, float duration, ERotateMode mode) {
  return TweenManager::Default()
      .ToAngles(Reader(t, &Transform::EulerAngles), Writer(t, &Transform::SetEulerAngles), eulerDegrees,
                duration, mode)
      .SetTarget(TargetOf(t));
}
Tween DOLocalRotate(Transform& t, const Vector3& eulerDegrees, float duration, ERotateMode mode) {
  return TweenManager::Default()
      .ToAngles(Reader(t, &Transform::LocalEulerAngles), Writer(t, &Transform::SetLocalEulerAngles),
                eulerDegrees, duration, mode)
      .SetTarget(TargetOf(t));
}

Tween DOJump(Transform& t, const Vector3& end, float power, int count, float duration) {
  return TweenManager::Default()
      .Jump(Reader(t, &Transform::Position), Writer(t, &Transform::SetPosition), end, power, count, duration)
      .SetTarget(TargetOf(t));
}
Tween DOLocalJump(Transform& t, const Vector3& end, float power, int count, float duration) {
  return TweenManager::Default()
      .Jump(Reader(t, &Transform::LocalPosition), Writer(t, &Transform::SetLocalPosition), end, power, count,
            duration)
      .SetTarget(TargetOf(t));
}

int DOKill(Transform& t, bool complete) {
  return TweenManager::Default().KillTarget(&t, complete);
}

}  // namespace tulvi::engine
