#pragma once
// The placeholder first scene: a few shapes that circle and change colour, proving that the frame loop,
// components, timed sequences and the window all run. Replaced by the game's start-up scenes.
#include "engine/core/component.h"
#include "engine/core/math.h"

struct SDL_Renderer;

namespace tulvi::app {

inline constexpr const char* PLACEHOLDER_SCENE = "Placeholder";

// A square drawn by the placeholder renderer at its object's position (world units, 100 pixels each).
class PlaceholderShape : public engine::Component {
 public:
  engine::Color color = engine::Color::White();
  float size = 1.0f;  // world units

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
// Draws every PlaceholderShape of the loaded scenes, centred on the output.
void DrawPlaceholders(SDL_Renderer* renderer, engine::Vector2Int outputSize);

}  // namespace tulvi::app
