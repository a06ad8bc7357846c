#pragma once
// DrawingGameObjectController: draws with its own object's position (scripted strokes). While enabled
// its line is open: it begins when isEnabled turns true, follows the object every frame and ends when
// isEnabled turns false. It waits for the application's 20th frame.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/sketchbook/brush/input_controller.h"

namespace tulvi::game::sketchbook {

class DrawingGameObjectController : public engine::Component {
 public:
  static constexpr int FIRST_FRAME = 20;

  int lineId = 0;
  engine::Ref<LineConfig> lineConfig;
  engine::Ref<InputController> inputController;
  bool isEnabled = true;
  engine::Ref<engine::Camera> sketchBookCamera;

  void SetStatus(bool status) { isEnabled = status; }

 protected:
  void Update() override;

 private:
  bool _previousStatus = false;
};

}  // namespace tulvi::game::sketchbook
