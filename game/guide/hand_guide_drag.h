#pragma once
// HandGuideDrag: a hand that presses and drags. Its animation is started once per StartHandGuide and
// plays until the guide is stopped: AnimationTrigger fires the "AnimDrag" trigger of the hand's
// animation (from the press into the drag), and each drag stroke calls AnimationDragCallback, which the
// scene hears as onAnimationDragCallback(1, 2, 1, 2, ... by stroke, !isRight).
#include "engine/core/event.h"
#include "game/guide/hand_guide_loop.h"

namespace tulvi::game::guide {

class HandGuideDrag : public HandGuideLoop {
 public:
  // The trigger of the hand's animation controller.
  static constexpr const char* AnimDrag = "AnimDrag";
  // Key-frame event names.
  static constexpr const char* ANIMATION_TRIGGER = "AnimationTrigger";
  static constexpr const char* ANIMATION_DRAG_CALLBACK = "AnimationDragCallback";
  static constexpr const char* SOUND_CALLBACK = "SoundCallback";

  // (stroke 1 or 2, alternating; the negated isRight of the stroke).
  engine::Callback<int, bool> onAnimationDragCallback;

  // Key-frame events.
  void AnimationTrigger();
  void AnimationDragCallback(int isRight);

 protected:
  void BindAnimationEvents(engine::Animator& animator) override;
  // Playing from the start until stopped: the loop never plays it a second time.
  void OnAnimationStarted() override { SetPlaying(true); }

 private:
  int _callbackIndex = 0;
};

}  // namespace tulvi::game::guide
