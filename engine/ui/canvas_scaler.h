#pragma once
// CanvasScaler: sets the scale factor of the canvas on its object from the screen size, so that a layout
// made for a reference resolution fills other screens.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace tulvi::engine {

enum class EScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class EScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

class CanvasScaler : public Component {
 public:
  EScaleMode uiScaleMode = EScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution{1280, 720};
  EScreenMatchMode screenMatchMode = EScreenMatchMode::MatchWidthOrHeight;
  // 0 matches the width, 1 the height (in between: a weighted mean on a log scale).
  float matchWidthOrHeight = 0;
  // The factor in ConstantPixelSize mode.
  float scaleFactor = 1;

  // The canvas scale for a screen (or camera view) of this size in pixels.
  float ComputeScaleFactor(Vector2 screen) const;
};

}  // namespace tulvi::engine
