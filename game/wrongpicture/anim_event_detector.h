#pragma once
// AnimEventDetector: lets an animation's key-frame event reach code. Placed on an animated object, it
// answers the animator's "AnimationEventTrigger" events by raising onEventCallback (the count-down's end
// reaches the game controller this way).
#include "engine/core/component.h"
#include "engine/core/event.h"

namespace tulvi::game::wrongpicture {

class AnimEventDetector : public engine::Component {
 public:
  static constexpr const char* EVENT_NAME = "AnimationEventTrigger";

  engine::Event<> onEventCallback;

  void AnimationEventTrigger();

 protected:
  void Awake() override;
};

}  // namespace tulvi::game::wrongpicture
