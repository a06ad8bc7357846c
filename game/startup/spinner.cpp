/*
 * Adds speed times frame time to the z angle each frame; fmod keeps the sum within one turn in
 * either direction.
 */
#include "game/startup/spinner.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace tulvi::game::startup {

void Spinner::Update() {
  engine::Transform* t = GetTransform();
  engine::Vector3 angles = t->LocalEulerAngles();
  angles.z = std::fmod(angles.z + degreesPerSecond * engine::Time::DeltaTime(), 360.0f);
  t->SetLocalEulerAngles(angles);
}

}  // namespace tulvi::game::startup
