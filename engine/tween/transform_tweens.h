#pragma once
// Shortcuts for moving, scaling, turning and jumping a Transform. Each tween targets the transform
// (KillTarget, DOKill) and dies quietly when it is destroyed. World-space variants read and write world
// values; Local ones the values relative to the parent. Angles are Euler degrees (z is the view axis in 2D).
#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_types.h"

namespace tulvi::engine {

Tween DOMove(Transform& t, const Vector3& end, float duration);
Tween DOMoveX(Transform& t, float x, float duration);
Tween DOMoveY(Transform& t, float y, float duration);
Tween DOMoveZ(Transform& t, float z, float duration);
Tween DOLocalMove(Transform& t, const Vector3& end, float duration);
Tween DOLocalMoveX(Transform& t, float x, float duration);
Tween DOLocalMoveY(Transform& t, float y, float duration);
Tween DOLocalMoveZ(Transform& t, float z, float duration);

// Local scale.
Tween DOScale(Transform& t, const Vector3& end, float duration);
Tween DOScale(Transform& t, float uniform, float duration);
Tween DOScaleX(Transform& t, float x, float duration);
Tween DOScaleY(Transform& t, float y, float duration);

Tween DORotate(Transform& t, const Vector3& eulerDegrees, float duration,
               ERotateMode mode = ERotateMode::Fast);
Tween DOLocalRotate(Transform& t, const Vector3& eulerDegrees, float duration,
                    ERotateMode mode = ERotateMode::Fast);

// Moves to `end` while hopping `count` times `power` units up (world or local y).
Tween DOJump(Transform& t, const Vector3& end, float power, int count, float duration);
Tween DOLocalJump(Transform& t, const Vector3& end, float power, int count, float duration);

// Kills every root tween targeting `t` (completing them first when asked); returns how many.
int DOKill(Transform& t, bool complete = false);

}  // namespace tulvi::engine
