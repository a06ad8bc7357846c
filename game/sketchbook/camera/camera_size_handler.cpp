/*
 * Controls the view size and position of the screen camera. Init records the start position and
 * applies the viewport and default size. After that, SetCameraNewOrthoSize clamps each requested
 * size and, when the view widens far enough, starts a drift that Update advances frame by frame.
 * Resizes and drift steps both end in CheckBounds, which pulls the position back over the canvas
 * area. The two resets cancel the drift and running tweens before they restore the defaults.
 */
#include "game/sketchbook/camera/camera_size_handler.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/tween/component_tweens.h"
#include "engine/tween/transform_tweens.h"
#include "game/common/camera_scaler.h"
#include "game/common/game_data.h"
#include "game/sketchbook/brush/canvas_surface.h"
#include "game/sketchbook/canvas/sketchbook_controller.h"

namespace tulvi::game::sketchbook {

using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float CAMERA_Z = -500;

bool IsVertical(CameraOrientation o) {
  return o == CameraOrientation::Vertical90 || o == CameraOrientation::VerticalMinus90;
}

bool IsFinite(const Vector3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The normalised viewport that letterboxes the screen of w x h pixels to 16:9, less the pixel insets.
engine::Rect Viewport(engine::Vector2Int screen, const engine::Vector4& insets) {
  const float w = static_cast<float>(screen.x), h = static_cast<float>(screen.y);
  engine::Rect rect = common::CameraScaler::LetterboxViewport(w, h);
  if (w <= 0 || h <= 0) return rect;
  rect.x += insets.x / w;
  rect.y += insets.y / h;
  // The origin has already moved by the left and bottom insets, so the size loses both sides'
  // insets; large insets stop at an empty rectangle.
  rect.width = std::max(0.0f, rect.width - (insets.x + insets.z) / w);
  rect.height = std::max(0.0f, rect.height - (insets.y + insets.w) / h);
  return rect;
}

}  // namespace

float CameraSizeHandler::Rotation(CameraOrientation orientation) {
  // In the order of CameraOrientation's values: 0, 180, 90 and -90 degrees. Anything else counts
  // as unrotated.
  static constexpr float TABLE[] = {0, std::numbers::pi_v<float>, std::numbers::pi_v<float> / 2,
                                    -std::numbers::pi_v<float> / 2};
  const int i = static_cast<int>(orientation);
  return i >= 0 && i < 4 ? TABLE[i] : 0.0f;
}

void CameraSizeHandler::Init(engine::Camera* camera, engine::Camera* captureCamera,
                             engine::Camera* tutorialCamera, SketchbookController* canvas) {
  _camera = camera;
  _captureCamera = captureCamera;
  _tutorialCamera = tutorialCamera;
  _canvas = canvas;
  if (!camera) return;
  const Vector3 centre = canvas ? canvas->GetTransform()->Position() : Vector3(0.0f);
  // The start lies HOME.y = 20 above the canvas centre. It is computed once here, and both resets
  // return to it.
  _startPosition = {centre.x + HOME.x, centre.y + HOME.y, centre.z + CAMERA_Z};
  engine::Transform* t = camera->GetTransform();
  t->SetPosition(_startPosition);
  t->SetRotation(glm::angleAxis(Rotation(orientation), Vector3(0, 0, 1)));
  camera->backgroundColor = backgroundColor;
  if (engine::Camera* capture = _captureCamera.Get()) {
    capture->backgroundColor = backgroundColor;
    // The orthographic size is half the visible height, so half the canvas height shows it from
    // top to bottom.
    capture->orthographicSize = CanvasSurface::HEIGHT / 2;
    capture->GetTransform()->SetPosition({centre.x, centre.y, centre.z + CAMERA_Z});
  }
  ResetSize();
}

void CameraSizeHandler::ResetSize() {
  ResetViewport();
  if (engine::Camera* camera = _camera.Get()) {
    _defaultOrthographic = MaxSize();
    camera->orthographicSize = _defaultOrthographic;
  }
}

void CameraSizeHandler::ResetViewport() {
  const engine::Vector2Int screen = common::CameraScaler::SetOutputResolution();
  // Without a usable screen size the previous viewports stay, and _viewportFor is left alone so
  // that Update tries again.
  if (screen.x <= 0 || screen.y <= 0) return;
  _viewportFor = screen;
  if (engine::Camera* camera = _camera.Get()) camera->SetRect(Viewport(screen, viewPortOffset));
  if (engine::Camera* tutorial = _tutorialCamera.Get()) tutorial->SetRect(Viewport(screen, {0, 0, 0, 0}));
}

float CameraSizeHandler::MaxSize() const {
  return IsVertical(orientation) ? VERTICAL_MAX_SIZE : HORIZONTAL_MAX_SIZE;
}

// A zoom of 200 percent gives 352 / 2 = 176. Percentages below 100 count as 100, so the minimum
// never exceeds the maximum, as std::clamp requires.
float CameraSizeHandler::MinSize() const {
  const SketchbookController* canvas = _canvas.Get();
  const float percent = canvas ? std::max(canvas->camMaxZoomInPercent, 100.0f) : 100.0f;
  return MaxSize() / (percent / 100.0f);
}

float CameraSizeHandler::GetCurrentOrthographic() const {
  const engine::Camera* camera = _camera.Get();
  return camera ? camera->orthographicSize : _defaultOrthographic;
}

// The share of the way home grows with the view size: at the default size f is 0.5 and the move
// covers 0.3 * 0.5 = 15 percent of the distance. Home takes the camera's own z, so the depth
// doesn't change.
Vector3 CameraSizeHandler::GetCameraMoveVector() const {
  const engine::Camera* camera = _camera.Get();
  if (!camera || _defaultOrthographic <= 0) return Vector3(0.0f);
  const Vector3 p = camera->GetTransform()->Position();
  const Vector3 home = {_startPosition.x, _startPosition.y, p.z};
  const float f = camera->orthographicSize * 0.5f / _defaultOrthographic;
  return (home - p) * (DRIFT_SHARE * f);
}

void CameraSizeHandler::SetCameraNewOrthoSize(float newSize) {
  engine::Camera* camera = _camera.Get();
  if (!camera) return;
  if (!std::isfinite(newSize)) {
    engine::Log::Warning("camera size {} ignored", newSize);
    return;
  }
  const float current = camera->orthographicSize;
  // Whole units are compared, so 300.2 to 300.8 starts no drift but 300.8 to 301.1 does. The
  // requested size is tested before clamping, and each further widening restarts the drift from
  // the present position.
  if (std::trunc(current) < std::trunc(newSize) && newSize >= DRIFT_FROM_SIZE) {
    common::GameData::ScreenZoomInOut = true;
    _cameraMoveVector = GetCameraMoveVector();
    _moveFrom = camera->GetTransform()->Position();
    _easeTime = 0;
    _moving = true;
  } else if (std::trunc(current) > std::trunc(newSize)) {
    common::GameData::ScreenZoomInOut = false;
  }
  camera->orthographicSize = std::clamp(newSize, MinSize(), MaxSize());
  // A wider view leaves less room to move, so a position that was in bounds may now be outside.
  CheckBounds();
}

void CameraSizeHandler::Update(float dt) {
  if (engine::Screen::outputSize() != _viewportFor) ResetViewport();
  engine::Camera* camera = _camera.Get();
  // A held drift keeps its elapsed time and goes on from there once it is enabled again.
  if (!camera || !_moving || !_enabled) return;
  _easeTime += dt;
  // Keeps the easing from dividing by a zero duration; capping t below makes the last step end
  // exactly at the full move.
  const float duration = std::max(movementTime, 1e-4f);
  const float t = std::min(_easeTime, duration);
  // The position is computed from _moveFrom and not added to the last one, so every step has to be
  // brought back in bounds afterwards.
  camera->GetTransform()->SetPosition(
      Tween::ChangeVector(t, _moveFrom, _cameraMoveVector, duration, movementType));
  if (_easeTime >= duration) _moving = false;
  CheckBounds();
}

void CameraSizeHandler::CheckBounds() {
  engine::Camera* camera = _camera.Get();
  if (!camera) return;
  engine::Transform* t = camera->GetTransform();
  Vector3 p = t->Position();
  // NaN would pass through std::clamp unchanged, so a broken position is replaced before the
  // clamping.
  if (!IsFinite(p)) p = _startPosition;
  const SketchbookController* canvas = _canvas.Get();
  const Vector3 centre = canvas ? canvas->GetTransform()->Position() : Vector3(0.0f);
  Vector2 half{camera->orthographicSize * camera->aspect(), camera->orthographicSize};
  // A quarter turn makes the view's width run along the canvas's height.
  if (IsVertical(orientation)) std::swap(half.x, half.y);
  const Vector2 allowed{CanvasSurface::WIDTH / 2 + canvasMargin.x,
                        CanvasSurface::HEIGHT / 2 + canvasMargin.y};
  for (int axis = 0; axis < 2; ++axis) {
    const float lo = centre[axis] - allowed[axis] + half[axis];
    const float hi = centre[axis] + allowed[axis] - half[axis];
    // With the centre at 0, 600 allowed and a half view of 400, the position stays in -200..200. A
    // half view of 700 gives lo = 100 and hi = -100, a range std::clamp must not be given, so the
    // axis is centred.
    p[axis] = lo > hi ? centre[axis] : std::clamp(p[axis], lo, hi);
  }
  t->SetPosition(p);
}

void CameraSizeHandler::Reset() {
  engine::Camera* camera = _camera.Get();
  if (!camera) return;
  // Update would otherwise keep writing the drift's position over the tween's.
  _moving = false;
  common::GameData::ScreenZoomInOut = false;
  // The size tween targets the camera and the move targets its transform, so both are cancelled
  // before new ones start; repeated resets then don't compete.
  engine::TweenManager::Default().KillTarget(camera);
  engine::DOKill(*camera->GetTransform());
  engine::TweenProperty<float>(
      *camera, [](engine::Camera& c) { return c.orthographicSize; },
      [](engine::Camera& c, const float& size) { c.orthographicSize = size; }, _defaultOrthographic,
      RESET_DURATION);
  engine::DOMove(*camera->GetTransform(), _startPosition, RESET_DURATION);
}

void CameraSizeHandler::ResetImmediately() {
  engine::Camera* camera = _camera.Get();
  if (!camera) return;
  _moving = false;
  // A reset tween still running would overwrite the values set below on its next step.
  engine::TweenManager::Default().KillTarget(camera);
  engine::DOKill(*camera->GetTransform());
  camera->orthographicSize = _defaultOrthographic;
  camera->GetTransform()->SetPosition(_startPosition);
}

}  // namespace tulvi::game::sketchbook
