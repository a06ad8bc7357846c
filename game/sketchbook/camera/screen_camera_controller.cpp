/*
 * Connects the screen camera to its inputs: mouse wheel, touch zoom, direct moves and page
 * changes. Each of them goes through cameraSize, which owns the limits, and the resulting size
 * sets the brush scale. Update compares the size with the last one seen and raises onSizeChanged,
 * so changes made by tweens or by other callers are reported too.
 */
#include "game/sketchbook/camera/screen_camera_controller.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "game/sketchbook/brush/line_config.h"
#include "game/sketchbook/canvas/sketchbook_controller.h"

namespace tulvi::game::sketchbook {

void ScreenCameraController::Start() {
  if (!canvas) engine::Log::Error("you have to provide link to the Canvas for this component");
  _camera = GetComponent<engine::Camera>();
  // Without a camera Init never runs, and Update returns at once because _camera stays null.
  if (!_camera) {
    engine::Log::Error("you have to add camera component to this object");
    return;
  }
  cameraSize.Init(_camera.Get(), captureCamera.Get(), tutorialCamera.Get(), canvas.Get());
  if (SketchbookController* c = canvas.Get()) {
    c->OnPageLoaded.AddListener(this, [this](IPageConfig* page) { OnPageChangeHandler(page); });
  }
  // Taken after Init, so setting the default size isn't reported as a change.
  _lastSize = cameraSize.GetCurrentOrthographic();
}

void ScreenCameraController::Update() {
  if (!_camera) return;
  // The wheel comes first, so the brush scale and the event below already use this frame's size.
  HandleZoomOnScroll();
  cameraSize.Update(engine::Time::DeltaTime());
  ChangeBrushSize();
  if (const float size = cameraSize.GetCurrentOrthographic(); size != _lastSize) {
    _lastSize = size;
    onSizeChanged.Invoke();
  }
}

// A positive distance shrinks the view and so zooms in, a negative one widens it. Steps above
// MAX_ZOOM_STEP are dropped whole, not shortened.
void ScreenCameraController::HandleZoomOnTouch(float distance) {
  if (distance == 0 || distance > MAX_ZOOM_STEP) return;
  cameraSize.SetCameraNewOrthoSize(cameraSize.GetCurrentOrthographic() - distance);
  ChangeBrushSize();
}

void ScreenCameraController::MoveCanvas(engine::Vector3 vector) {
  engine::Camera* camera = _camera.Get();
  if (!camera) return;
  engine::Transform* t = camera->GetTransform();
  t->SetPosition(t->Position() + vector);
  cameraSize.CheckBounds();
}

// Exact comparison works because the resets store the default itself, and the clamp returns the
// same constant at the widest size.
bool ScreenCameraController::IsDefaultCameraSize() const {
  return cameraSize.GetCurrentOrthographic() == cameraSize.GetDefaultOrthographic();
}

void ScreenCameraController::ResetScreenPosition() {
  cameraSize.Reset();
}

void ScreenCameraController::ChangeBrushSize() {
  LineConfig* config = lineConfig.Get();
  const float defaultSize = cameraSize.GetDefaultOrthographic();
  if (!config || defaultSize <= 0) return;
  // Zooming in thins the brush in proportion: 176 of a default 352 gives 0.5. The scale never
  // drops below MIN_BRUSH_SCALE.
  config->scale = std::clamp(cameraSize.GetCurrentOrthographic() / defaultSize, MIN_BRUSH_SCALE, 1.0f);
}

void ScreenCameraController::HandleZoomOnScroll() {
  engine::Camera* camera = _camera.Get();
  if (!zoomOnMouseScroll || !camera || !engine::Input::MousePresent()) return;
  const float wheel = engine::Input::MouseScrollDelta().y;
  if (wheel == 0) return;
  const engine::Vector3 mouse = engine::Input::MousePosition();
  // The camera's pixel rectangle leaves out the letterbox bars, so scrolling over them does
  // nothing.
  if (!camera->pixelRect().Contains({mouse.x, mouse.y})) return;
  cameraSize.SetCameraNewOrthoSize(cameraSize.GetCurrentOrthographic() - wheel * WHEEL_STEP);
}

// The brush scale is updated at once, while onSizeChanged follows in the next Update if the size
// differs.
void ScreenCameraController::OnPageChangeHandler(IPageConfig* /*page*/) {
  cameraSize.ResetImmediately();
  ChangeBrushSize();
}

}  // namespace tulvi::game::sketchbook
