/*
 * Turns the drag animation's key frames into the "AnimDrag" trigger, a numbered stroke callback
 * for the scene, and the guide sound.
 */
#include "game/guide/hand_guide_drag.h"

#include "engine/animation/animator.h"

namespace tulvi::game::guide {

void HandGuideDrag::AnimationTrigger() {
  if (engine::Animator* animator = GetAnimator()) animator->SetTrigger(AnimDrag);
}

void HandGuideDrag::AnimationDragCallback(int isRight) {
  // Counts 0, 1, 2 give strokes 1, 2, 1. The count carries over between starts. A first stroke
  // with isRight 1 reports (1, false).
  const int stroke = _callbackIndex % 2 + 1;
  ++_callbackIndex;
  onAnimationDragCallback(stroke, isRight == 0);
}

void HandGuideDrag::BindAnimationEvents(engine::Animator& animator) {
  animator.AddEventListener(ANIMATION_TRIGGER, this,
                            [this](const engine::AnimationEvent&) { AnimationTrigger(); });
  animator.AddEventListener(ANIMATION_DRAG_CALLBACK, this, [this](const engine::AnimationEvent& e) {
    AnimationDragCallback(e.intParameter);
  });
  animator.AddEventListener(SOUND_CALLBACK, this, [this](const engine::AnimationEvent&) { SoundCallback(); });
}

}  // namespace tulvi::game::guide
