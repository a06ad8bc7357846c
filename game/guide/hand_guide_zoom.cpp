/*
 * Runs the pinching hand without the replay loop: starting shows it and plays at once, stopping
 * rewinds and hides it. In between, key frames drive the zoom trigger and the numbered pinch
 * callback, while the sound event lands in an empty handler.
 */
#include "game/guide/hand_guide_zoom.h"

#include "engine/animation/animator.h"
#include "engine/render/sprite_renderer.h"

namespace tulvi::game::guide {

void HandGuideZoom::StartHandGuide() {
  Show();
  RestartAnimation();
}

void HandGuideZoom::StopHandGuide() {
  RewindAnimation();
  Hide();
}

void HandGuideZoom::SetAnimationType(EAnim type) {
  if (engine::SpriteRenderer* arrow = sprArrow.Get())
    arrow->SetSprite(type == EAnim::ZoomOut ? sprZoomOut : sprZoomIn);
}

void HandGuideZoom::EndAnimator(int index) {
  // Just an event carrying 0 fires the trigger; one carrying 1, say, changes nothing.
  if (index != 0) return;
  if (engine::Animator* animator = GetAnimator()) animator->SetTrigger(AnimZoom);
}

void HandGuideZoom::AnimationZoomCallback(int isZoomIn) {
  // Counts 0, 1, 2 give 1, 2, 1; a first pinch with isZoomIn 0 reports (1, true).
  const int pinch = _callbackIndex % 2 + 1;
  ++_callbackIndex;
  onAnimationZoomCallback(pinch, isZoomIn == 0);
}

void HandGuideZoom::BindAnimationEvents(engine::Animator& animator) {
  animator.AddEventListener(END_ANIMATOR, this,
                            [this](const engine::AnimationEvent& e) { EndAnimator(e.intParameter); });
  animator.AddEventListener(ANIMATION_ZOOM_CALLBACK, this, [this](const engine::AnimationEvent& e) {
    AnimationZoomCallback(e.intParameter);
  });
  animator.AddEventListener(SOUND_CALLBACK, this, [this](const engine::AnimationEvent&) { SoundCallback(); });
}

}  // namespace tulvi::game::guide
