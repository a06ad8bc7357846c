#pragma once
// HandGuideClick: a hand that taps, replayed every delay + intervalTime seconds while the guide runs.
// The tap animation calls SoundCallback when the finger lands and EndAnimator at its end (the hand then
// rests on its last frame until the next tap); AnimationHolding freezes it where it is.
//
//   guide->StartHandGuide(0);   // from a scene's tutorial
//   guide->StopHandGuide();
#include "game/guide/hand_guide_loop.h"

namespace tulvi::game::guide {

class HandGuideClick : public HandGuideLoop {
 public:
  // Key-frame event names.
  static constexpr const char* ANIMATION_HOLDING = "AnimationHolding";
  static constexpr const char* END_ANIMATOR = "EndAnimator";
  static constexpr const char* SOUND_CALLBACK = "SoundCallback";

  // Key-frame events.
  void AnimationHolding() { PausePlayer(); }
  void EndAnimator();

 protected:
  void BindAnimationEvents(engine::Animator& animator) override;
};

}  // namespace tulvi::game::guide
