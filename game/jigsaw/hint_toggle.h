#pragma once
// HintToggle: switches the faded hint picture on and off. It shows its "on" or "off" face by the stored
// flag, flips the flag when released and then tells the new value.
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "game/jigsaw/press_scale_input.h"

namespace tulvi::engine {
class GameObject;
}

namespace tulvi::game::jigsaw {

class HintToggle : public PressScaleInput {
 public:
  engine::Ref<engine::GameObject> on;
  engine::Ref<engine::GameObject> off;
  // The new flag: true when the hint is shown.
  engine::Event<bool> onToggle;

 protected:
  void Awake() override;
  void OnReleased() override;
  void OnScaledBack() override;

 private:
  void ShowFace(bool shown);
};

}  // namespace tulvi::game::jigsaw
