/*
 * Passes the animator's EVENT_NAME events on to onEventCallback, without their data; the Animator
 * must sit on the same object when Awake runs.
 */
#include "game/wrongpicture/anim_event_detector.h"

#include "engine/animation/animator.h"

namespace tulvi::game::wrongpicture {

void AnimEventDetector::Awake() {
  if (auto* animator = GetComponent<engine::Animator>()) {
    animator->AddEventListener(EVENT_NAME, this,
                               [this](const engine::AnimationEvent&) { AnimationEventTrigger(); });
  }
}

void AnimEventDetector::AnimationEventTrigger() {
  onEventCallback.Invoke();
}

}  // namespace tulvi::game::wrongpicture
