#pragma once
// The light burst behind the spot-the-difference popups: a full turn (-360 degrees about the view axis)
// every 1.5 s, linear, forever, under the popup's rotation identifier. The medal and hint popups also
// share how their picture opens in front of it.
#include "engine/tween/tween.h"
#include "engine/tween/tween_types.h"

namespace tulvi::engine {
class GameObject;
class Transform;
}  // namespace tulvi::engine

namespace tulvi::game::wrongpicture {

inline constexpr float LIGHT_TURN_DURATION = 1.5f;

engine::Tween SpinLight(engine::Transform& light, const engine::TweenId& id);
// Scale 0 and no rotation.
void ResetLight(engine::Transform& light);

// How a popup's picture opens: it grows in, then floats to floatY (world) and back every floatPeriod.
struct PopupOpening {
  float growDuration;
  float floatY;
  float floatPeriod;
  const char* floatingId;
  const char* rotationId;
};

// Picture and light at scale 0, the popup itself at scale 1. Either object may be missing.
void ResetPopupPicture(engine::Transform& popup, engine::GameObject* picture, engine::GameObject* light);
// The picture grows and then floats; the light grows and spins.
void OpenPopupPicture(engine::GameObject* picture, engine::GameObject* light, const PopupOpening& opening);
// Ends the floating and the spin and every tween on the picture and the light.
void StopPopupPicture(engine::GameObject* picture, engine::GameObject* light, const PopupOpening& opening);

}  // namespace tulvi::game::wrongpicture
