#pragma once
// CameraScaler: on a scene's camera; when created it sets the drawing resolution to 1280 pixels wide at the
// screen's aspect and letterboxes the main camera to the 16:9 reference view (bars left and right on wider
// screens, above and below on narrower ones).
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace tulvi::game::common {

class CameraScaler : public engine::Component {
 public:
  static constexpr int OUTPUT_WIDTH = 1280;
  static constexpr float REFERENCE_ASPECT = 16.0f / 9.0f;

  // The normalised viewport that shows the reference aspect on a screen of width x height pixels.
  static engine::Rect LetterboxViewport(float width, float height);
  // Sets the drawing resolution to OUTPUT_WIDTH at the screen's aspect; false when the screen has no size.
  static bool SetOutputResolution();

 protected:
  void Awake() override;
};

}  // namespace tulvi::game::common
