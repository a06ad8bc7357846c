/*
 * Fits the picture to the output screen: Apply sets the drawing resolution, then gives the camera
 * a letterbox viewport computed from the same output size. LateUpdate compares that size with the
 * one last applied and repeats the work only on a change.
 */
#include "game/common/camera_scaler.h"

#include "engine/render/camera.h"
#include "engine/render/screen.h"

namespace tulvi::game::common {

using engine::Screen;

engine::Rect CameraScaler::LetterboxViewport(float width, float height) {
  if (width <= 0 || height <= 0) return {0, 0, 1, 1};
  const float b = width / height;
  const float r = REFERENCE_ASPECT;
  // 2400 x 1080 gives r / b = 0.8, so the view is 0.8 wide with a bar of 0.1 on each side.
  if (b > r) return {(1 - r / b) / 2, 0, r / b, 1};
  return {0, (1 - b / r) / 2, 1, b / r};
}

void CameraScaler::Awake() {
  Apply();
}

void CameraScaler::LateUpdate() {
  if (Screen::outputSize() != _appliedFor) Apply();
}

engine::Vector2Int CameraScaler::SetOutputResolution() {
  const engine::Vector2Int output = Screen::outputSize();
  if (output.x <= 0 || output.y <= 0) return {0, 0};
  // Widened to 64 bits before multiplying so the product cannot overflow; 2400 x 1080 gives 576.
  const int height = static_cast<int>(static_cast<int64_t>(OUTPUT_WIDTH) * output.y / output.x);
#ifdef __ANDROID__
  Screen::SetResolution(OUTPUT_WIDTH, height, true);
#else
  // A desktop window keeps the mode its user chose.
  Screen::SetResolution(OUTPUT_WIDTH, height);
#endif
  return output;
}

void CameraScaler::Apply() {
  const engine::Vector2Int output = SetOutputResolution();
  const int w = output.x;
  const int h = output.y;
  if (w <= 0 || h <= 0) return;
  _appliedFor = output;
  engine::Camera* camera = engine::Camera::main();
  if (!camera) camera = GetComponent<engine::Camera>();
  if (camera) camera->SetRect(LetterboxViewport(static_cast<float>(w), static_cast<float>(h)));
}

}  // namespace tulvi::game::common
