/*
 * Turns a screen size into one canvas scale from its width and height ratios to the reference
 * resolution.
 */
#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

namespace tulvi::engine {

float CanvasScaler::ComputeScaleFactor(Vector2 screen) const {
  if (uiScaleMode == EScaleMode::ConstantPixelSize) return scaleFactor;
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
  const float sx = screen.x / referenceResolution.x, sy = screen.y / referenceResolution.y;
  switch (screenMatchMode) {
    case EScreenMatchMode::Expand:
      return std::min(sx, sy);
    case EScreenMatchMode::Shrink:
      return std::max(sx, sy);
    case EScreenMatchMode::MatchWidthOrHeight:
    default: {
      const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
      // Averaging logarithms lets doubling and halving cancel: ratios 2 and 0.5 with m 0.5 give 1,
      // where a plain mean would give 1.25.
      return std::exp2((1 - m) * std::log2(sx) + m * std::log2(sy));
    }
  }
}

}  // namespace tulvi::engine
