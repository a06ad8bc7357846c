#pragma once
// AnimationEndedEvent: lets an animation's last key frame call back. Placed on an animated object, it
// answers the animator's "CallAnimationEvent" events by raising onEvent (the jigsaw's board-change
// animation reaches the game controller this way).
#include "engine/core/component.h"
#include "engine/core/event.h"

namespace tulvi::game::jigsaw {

class AnimationEndedEvent : public engine::Component {
 public:
  static constexpr const char* EVENT_NAME = "CallAnimationEvent";

  engine::Event<> onEvent;

  void CallAnimationEvent() { onEvent.Invoke(); }

 protected:
  void Awake() override;
};

}  // namespace tulvi::game::jigsaw
