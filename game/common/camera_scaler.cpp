#include "game/common/camera_scaler.h"

#include "engine/render/camera.h"
#include "engine/render/screen.h"

namespace tulvi::game::common {

using engine::Screen;

engine::Rect CameraScaler::LetterboxViewport(float width, float height) {
  if (width <= 0 || height <= 0) return {0, 0, 1, 1};
  const float b = width / height;
  const float r = REFERENCE_ASPECT;
  if (b > r) return {(1 - r / b) / 2, 0, r / b, 1};
  return {0, (1 - b / r) / 2, 1, b / r};
}

bool CameraScaler::SetOutputResolution() {
  const int w = Screen::width();
  const int h = Screen::height();
  if (w <= 0 || h <= 0) return false;
#ifdef __ANDROID__
  constexpr bool fullScreen = true;
#else
  // A desktop window keeps the mode its user chose.
  const bool fullScreen = Screen::fullScreen();
#endif
  Screen::SetResolution(OUTPUT_WIDTH, static_cast<int>(static_cast<int64_t>(OUTPUT_WIDTH) * h / w),
                        fullScreen);
  return true;
}

void CameraScaler::Awake() {
  const int w = Screen::width();
  const int h = Screen::height();
  if (!SetOutputResolution()) return;
  engine::Camera* camera = engine::Camera::main();
  if (!camera) camera = GetComponent<engine::Camera>();
  if (camera) camera->SetRect(LetterboxViewport(static_cast<float>(w), static_cast<float>(h)));
}

}  // namespace tulvi::game::common
