#pragma once
// HandGuideLoop: the click and drag guides' replay loop. StartHandGuide(delay) shows the guide and
// (re)starts the loop from its beginning: one frame, then forever: wait delay, play the hand animation
// from its start, wait while it counts as playing, wait intervalTime, one frame. StopHandGuide ends the
// loop, rewinds the animation and hides the guide at once.
#include "engine/core/coroutine.h"
#include "game/guide/hand_guide.h"

namespace tulvi::game::guide {

class HandGuideLoop : public HandGuide {
 public:
  // Seconds between the end of one play and the next delay.
  float intervalTime = 3.0f;
  // Seconds the hand takes to fade in (the animation's opening).
  float fadeInDuration = 0.3f;

  void StartHandGuide(float delay);
  void StopHandGuide();
  // Key-frame event: the tap's sound (not doubled while it plays).
  void SoundCallback() { PlayGuideSound(); }

  bool IsPlaying() const { return _isPlaying; }
  bool IsLooping() const { return _playLoop.IsRunning(); }

 protected:
  // Called each time the loop starts the animation.
  virtual void OnAnimationStarted() {}
  void SetPlaying(bool playing) { _isPlaying = playing; }

 private:
  engine::Task CPlayLoop();

  engine::CoroutineHandle _playLoop;
  bool _isPlaying = false;
  float _startDelayTime = 0.0f;
};

}  // namespace tulvi::game::guide
