#pragma once
// Colour conversions of the drawing engine; hue is a fraction of a full turn, [0, 1).
#include "engine/core/math.h"

namespace tulvi::game::sketchbook {

class ColorUtil {
 public:
  // v = max, s = (max - min) / max (0 for black), hue by sextant.
  static void RgbToHsv(float r, float g, float b, float& h, float& s, float& v);
  // Sextant floor(h * 6); a sextant outside 0..5 (h = 1, or negative) gives black.
  static void HsvToRgb(float h, float s, float v, float& r, float& g, float& b);
  // A strong colour whose hue moves on by 0.2..0.8 of a turn from the previous call's.
  static engine::Color32 GetRandomColor();
};

}  // namespace tulvi::game::sketchbook
