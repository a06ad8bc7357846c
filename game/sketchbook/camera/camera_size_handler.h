#pragma once
// CameraSizeHandler: the zoom and the position of the colouring canvas's screen camera. It letterboxes
// the cameras to 16:9, keeps the orthographic size between its limits (352 wide open, down to
// 352 / (camMaxZoomInPercent / 100)), eases the camera back towards the page centre while the view
// widens, and keeps the visible rectangle over the canvas and its margin. Every resize goes through
// SetCameraNewOrthoSize, so no size ever reaches zero or a non-finite value. Main thread; a plain object
// inside ScreenCameraController.
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/camera.h"
#include "game/sketchbook/brush/util/tween.h"

namespace tulvi::game::sketchbook {

class SketchbookController;

enum class CameraOrientation : int { Horizontal = 0, Horizontal180 = 1, Vertical90 = 2, VerticalMinus90 = 3 };

class CameraSizeHandler {
 public:
  static constexpr float HORIZONTAL_MAX_SIZE = 352;
  static constexpr float VERTICAL_MAX_SIZE = 498;
  // The point the camera drifts back to while the view widens.
  static constexpr engine::Vector3 HOME{0, 20, 0};
  static constexpr float DRIFT_FROM_SIZE = 250;
  static constexpr float DRIFT_SHARE = 0.3f;
  static constexpr float RESET_DURATION = 0.5f;

  // Rotation about the view axis (radians) of each orientation.
  static float Rotation(CameraOrientation orientation);

  CameraOrientation orientation = CameraOrientation::Horizontal;
  engine::Color backgroundColor{1, 1, 1, 1};
  // Insets of the camera's pixel rectangle: left, bottom, right, top.
  engine::Vector4 viewPortOffset{0, 0, 0, 0};
  // Room around the canvas the view may show.
  engine::Vector2 canvasMargin{130, 100};
  float movementTime = 0.25f;
  TweenType movementType = TweenType::EaseOutQuad;

  // Places the camera at its start, sets its rotation, clear colour and viewport; the capture camera is
  // fitted to the whole canvas and the tutorial camera letterboxed like the screen.
  void Init(engine::Camera* camera, engine::Camera* captureCamera, engine::Camera* tutorialCamera,
            SketchbookController* canvas);
  // Letterboxes the cameras and sets the default size.
  void ResetSize();
  // Letterboxes the cameras to the screen as it is now (every frame checks whether it changed).
  void ResetViewport();
  // Tweens the size and the position back to the default and the start (the zoom reset button).
  void Reset();
  // The default size and the start position at once.
  void ResetImmediately();
  void SetCameraNewOrthoSize(float newSize);
  // Keeps the visible rectangle inside the canvas enlarged by the margin; an axis on which the view is
  // larger than that area is centred on the canvas.
  void CheckBounds();
  // Stops and allows the eased drift (a two-finger pan holds it).
  void ForceDisableMove() { _enabled = false; }
  void ForceEnableMove() { _enabled = true; }
  engine::Vector3 GetCameraMoveVector() const;
  float GetDefaultOrthographic() const { return _defaultOrthographic; }
  float GetCurrentOrthographic() const;
  float MaxSize() const;
  float MinSize() const;
  // Follows a resized screen and advances the drift by dt seconds.
  void Update(float dt);

  engine::Camera* GetCamera() const { return _camera.Get(); }

 private:
  engine::Ref<engine::Camera> _camera, _captureCamera, _tutorialCamera;
  engine::Ref<SketchbookController> _canvas;
  engine::Vector3 _cameraMoveVector{0.0f};
  engine::Vector3 _moveFrom{0.0f};
  float _easeTime = 0;
  bool _moving = false;
  bool _enabled = true;
  engine::Vector3 _startPosition{0.0f};
  float _defaultOrthographic = HORIZONTAL_MAX_SIZE;
  engine::Vector2Int _viewportFor{0, 0};
};

}  // namespace tulvi::game::sketchbook
