#include "game/guide/hand_guide_loop.h"

namespace tulvi::game::guide {

void HandGuideLoop::StartHandGuide(float delay) {
  _startDelayTime = delay;
  Show();
  // Showing the hand would play its animation at once; it waits for the loop instead.
  PausePlayer();
  StopCoroutine(_playLoop);
  _playLoop = StartCoroutine(CPlayLoop());
}

void HandGuideLoop::StopHandGuide() {
  StopCoroutine(_playLoop);
  RewindAnimation();
  Hide();
}

engine::Task HandGuideLoop::CPlayLoop() {
  co_await engine::WaitForNextFrame();
  while (true) {
    co_await engine::WaitForSeconds(_startDelayTime);
    RestartAnimation();
    OnAnimationStarted();
    co_await engine::WaitUntil([this] { return !_isPlaying; });
    co_await engine::WaitForSeconds(intervalTime);
    co_await engine::WaitForNextFrame();
  }
}

}  // namespace tulvi::game::guide
