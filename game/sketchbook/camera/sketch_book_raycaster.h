#pragma once
// SketchBookRaycaster: on the canvas's input object. Every pointer inside its camera's view hits the
// object at the pointer's position on the canvas plane, so the canvas receives every touch that no UI
// element in front takes. Main thread.
#include "engine/core/ref.h"
#include "engine/ui/base_raycaster.h"

namespace tulvi::engine {
class Camera;
}

namespace tulvi::game::sketchbook {

class CanvasSurface;

class SketchBookRaycaster : public engine::BaseRaycaster {
 public:
  engine::Ref<engine::Camera> camera;
  engine::Ref<CanvasSurface> canvas;

  void Raycast(const engine::PointerEventData& eventData,
               std::vector<engine::RaycastResult>& results) override;
  engine::Camera* EventCamera() const override { return camera.Get(); }
};

}  // namespace tulvi::game::sketchbook
