#pragma once
// One finger on the screen as the input layer reports it for the current frame.
#include "engine/core/math.h"

namespace tulvi::engine {

enum class ETouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  // Screen pixels, origin at the bottom-left corner, y up.
  Vector2 position{0, 0};
  // Movement since the previous frame, in screen pixels.
  Vector2 deltaPosition{0, 0};
  ETouchPhase phase = ETouchPhase::Began;
};

}  // namespace tulvi::engine
