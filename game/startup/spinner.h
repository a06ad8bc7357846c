#pragma once
// Spinner: turns its object slowly and steadily about the view axis (the sunburst behind the splash
// title), on game time.
#include "engine/core/component.h"

namespace tulvi::game::startup {

class Spinner : public engine::Component {
 public:
  // Counter-clockwise; negative turns the other way.
  float degreesPerSecond = 10;

 protected:
  void Update() override;
};

}  // namespace tulvi::game::startup
