#pragma once
// BaseInputModule: turns one frame of device input into UI events for the event system on the same
// object. StandaloneInputModule handles the mouse and touches.
#include "engine/core/component.h"

namespace tulvi::engine {

class EventSystem;

class BaseInputModule : public Component {
 public:
  // Called by the current event system once per frame.
  virtual void Process() = 0;
  EventSystem* GetEventSystem() const;
};

}  // namespace tulvi::engine
