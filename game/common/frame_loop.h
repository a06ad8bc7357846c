#pragma once
// A timed sequence that runs step once every 1 / rate seconds of game time until stopped (the frame loops
// of the loading effects). The rate is read before each wait; while it is 0 or less the loop holds.
#include <functional>

#include "engine/core/coroutine.h"

namespace tulvi::game::common {

engine::Task CRepeatAtFrameRate(std::function<float()> rate, std::function<void()> step);

}  // namespace tulvi::game::common
