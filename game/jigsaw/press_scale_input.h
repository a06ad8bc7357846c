#pragma once
// PressScaleInput: the jigsaw's touch buttons (the piece-count button, the hint toggle). They are game
// objects with a UserInput: a press swells the object to PRESSED_SCALE, a release shrinks it back, and
// when it is back the button's own notification follows. Main thread.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace tulvi::game::input {
class UserInput;
}

namespace tulvi::game::jigsaw {

class PressScaleInput : public engine::Component {
 public:
  static constexpr float PRESSED_SCALE = 1.1f;

  engine::Ref<input::UserInput> input;

  // Whether presses are taken (enables or disables the input component).
  void SetInteractable(bool interactable);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // At the release, before the shrinking.
  virtual void OnReleased() {}
  // Once the object is back at its size.
  virtual void OnScaledBack() = 0;

 private:
  engine::Connection _press;
  engine::Connection _release;
};

}  // namespace tulvi::game::jigsaw
