/*
 * Subscribes to the animator on the same object at wake-up; without one, onEvent fires only
 * through direct CallAnimationEvent() calls.
 */
#include "game/jigsaw/animation_ended_event.h"

#include "engine/animation/animator.h"

namespace tulvi::game::jigsaw {

void AnimationEndedEvent::Awake() {
  if (auto* animator = GetComponent<engine::Animator>())
    animator->AddEventListener(EVENT_NAME, this,
                               [this](const engine::AnimationEvent&) { CallAnimationEvent(); });
}

}  // namespace tulvi::game::jigsaw
