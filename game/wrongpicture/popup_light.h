#pragma once
// The light burst behind the spot-the-difference popups: a full turn (-360 degrees about the view axis)
// every 1.5 s, linear, forever, under the popup's rotation identifier.
#include "engine/tween/tween.h"
#include "engine/tween/tween_types.h"

namespace tulvi::engine {
class Transform;
}

namespace tulvi::game::wrongpicture {

inline constexpr float LIGHT_TURN_DURATION = 1.5f;

engine::Tween SpinLight(engine::Transform& light, const engine::TweenId& id);
// Scale 0 and no rotation.
void ResetLight(engine::Transform& light);

}  // namespace tulvi::game::wrongpicture
