#pragma once
// NativeEvent: base component of both bridge implementations, holding the one event the platform raises
// without a pending call: the end of the start-up video.
#include <cstdint>
#include <functional>

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace tulvi::game::native {

class NativeEvent : public engine::Component {
 public:
  engine::Event<> introVideoEvent;

  // Adds one listener; returns its id for RemoveIntroVideoListener. With an owner, the listener also goes
  // when the owner is destroyed.
  uint64_t AddIntroVideoListener(std::function<void()> listener);
  uint64_t AddIntroVideoListener(const engine::Object* owner, std::function<void()> listener);
  void RemoveIntroVideoListener(uint64_t id);

 protected:
  void RaiseIntroVideoFinished() { introVideoEvent.Invoke(); }
};

}  // namespace tulvi::game::native
