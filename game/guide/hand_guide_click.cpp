/*
 * Hooks the tap animation's key frames to the guide's handlers. The end event clears the playing
 * flag and disables the player, so the hand stays still until RestartAnimation enables it again.
 */
#include "game/guide/hand_guide_click.h"

#include "engine/animation/animator.h"

namespace tulvi::game::guide {

void HandGuideClick::EndAnimator() {
  SetPlaying(false);
  PausePlayer();
}

void HandGuideClick::BindAnimationEvents(engine::Animator& animator) {
  animator.AddEventListener(ANIMATION_HOLDING, this,
                            [this](const engine::AnimationEvent&) { AnimationHolding(); });
  animator.AddEventListener(END_ANIMATOR, this, [this](const engine::AnimationEvent&) { EndAnimator(); });
  animator.AddEventListener(SOUND_CALLBACK, this, [this](const engine::AnimationEvent&) { SoundCallback(); });
}

}  // namespace tulvi::game::guide
