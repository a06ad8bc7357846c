#pragma once
// The placeholder first scene: a camera over a few sprites that circle, spin and change colour, one
// pair inside a sorting group, proving that the frame loop, components, timed sequences and the screen
// all run. Replaced by the game's start-up scenes.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace tulvi::app {

inline constexpr const char* PLACEHOLDER_SCENE = "Placeholder";

// Cycles the colour of the sprite renderer on its object once a second.
class ColorCycler : public engine::Component {
 protected:
  void Start() override;

 private:
  engine::Task CCycleColors();
};

// Moves its object around a circle and spins it.
class Orbiter : public engine::Component {
 public:
  float radius = 2.0f;
  float degreesPerSecond = 90.0f;
  float phaseDegrees = 0.0f;

 protected:
  void Update() override;
};

// Registers the scene with the running engine's scene manager.
void RegisterPlaceholderScene();

}  // namespace tulvi::app
