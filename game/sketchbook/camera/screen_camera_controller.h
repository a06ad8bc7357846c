#pragma once
// ScreenCameraController: on the colouring canvas's screen camera. Zooms on a pinch step or the mouse
// wheel, moves the view, and keeps the brush the same size on screen however far the child zooms in (the
// tool settings' scale follows the camera's size, 0.2 at the least). Main thread.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/sketchbook/camera/camera_size_handler.h"

namespace tulvi::engine {
class Camera;
}

namespace tulvi::game::sketchbook {

class IPageConfig;
class LineConfig;
class SketchbookController;

class ScreenCameraController : public engine::Component {
 public:
  static constexpr float MAX_ZOOM_STEP = 40;
  static constexpr float WHEEL_STEP = 100;
  static constexpr float MIN_BRUSH_SCALE = 0.2f;

  // The wheel zooms (a desktop extra; a phone has none).
  bool zoomOnMouseScroll = true;
  CameraSizeHandler cameraSize;
  engine::Ref<engine::Camera> captureCamera, tutorialCamera;
  engine::Ref<SketchbookController> canvas;
  // The tool settings whose scale follows the zoom.
  engine::Ref<LineConfig> lineConfig;
  // Raised whenever the camera's size changed (the zoom reset button follows it).
  engine::Event<> onSizeChanged;

  engine::Camera* Camera() const { return _camera.Get(); }

  // One pinch step: ignored when 0 or above 40, else the size shrinks by distance (spreading zooms in).
  void HandleZoomOnTouch(float distance);
  // Moves the view by vector (world units), within its bounds.
  void MoveCanvas(engine::Vector3 vector);
  bool IsDefaultCameraSize() const;
  // Eases back to the default size and the start position (the zoom reset button).
  void ResetScreenPosition();
  void ChangeBrushSize();
  void HandleZoomOnScroll();
  // A new page starts at the default view.
  void OnPageChangeHandler(IPageConfig* page);

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Ref<engine::Camera> _camera;
  float _lastSize = 0;
};

}  // namespace tulvi::game::sketchbook
