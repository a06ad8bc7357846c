#pragma once
// CameraScaler: on a scene's camera; sets the drawing resolution to 1280 pixels wide at the aspect of the
// screen the frame is shown on and letterboxes the main camera to the 16:9 reference view (bars left and
// right on wider screens, above and below on narrower ones). Done when created and again whenever that
// screen changes size (a window resized, or switched to or from full screen).
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace tulvi::game::common {

class CameraScaler : public engine::Component {
 public:
  static constexpr int OUTPUT_WIDTH = 1280;
  static constexpr float REFERENCE_ASPECT = 16.0f / 9.0f;

  // The normalised viewport that shows the reference aspect on a screen of width x height pixels.
  static engine::Rect LetterboxViewport(float width, float height);
  // Sets the drawing resolution to OUTPUT_WIDTH at the aspect of the screen the frame is shown on; the
  // screen size it was set for, (0, 0) when the screen has no size yet.
  static engine::Vector2Int SetOutputResolution();

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  void Apply();

  engine::Vector2Int _appliedFor{0, 0};
};

}  // namespace tulvi::game::common
