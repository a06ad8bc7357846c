#pragma once
// SketchBookInputModule: the scene's pointer module. A finger that rests while drawing on the canvas
// still sends a drag every frame (its movement counts as (1, 1)), so a stroke's time goes on. Main thread.
#include "engine/core/ref.h"
#include "engine/ui/standalone_input_module.h"

namespace tulvi::game::sketchbook {

class SketchBookInputModule : public engine::StandaloneInputModule {
 public:
  // The object that receives the canvas's pointer events.
  engine::Ref<engine::GameObject> canvas;

 protected:
  void ProcessDrag(engine::PointerEventData& data) override;
};

}  // namespace tulvi::game::sketchbook
