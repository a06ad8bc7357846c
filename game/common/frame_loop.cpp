/*
 * Waits and then steps, over and over; without the one-frame wait, a rate of 0 or less would spin
 * forever inside one frame.
 */
#include "game/common/frame_loop.h"

namespace tulvi::game::common {

engine::Task CRepeatAtFrameRate(std::function<float()> rate, std::function<void()> step) {
  while (true) {
    const float framesPerSecond = rate();
    if (framesPerSecond <= 0) {
      co_await engine::WaitForNextFrame();
      continue;
    }
    co_await engine::WaitForSeconds(1.0f / framesPerSecond);
    step();
  }
}

}  // namespace tulvi::game::common
