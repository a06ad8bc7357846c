#pragma once
// PointColor: the colour of one stroke point, kept both as RGB and as HSV (h a fraction of a turn). The
// setters keep the two in step: an RGB channel set to a new value recomputes HSV, an HSV channel
// recomputes RGB, an equal value changes nothing, alpha is stored alone.
#include "engine/core/math.h"

namespace tulvi::game::sketchbook {

class PointColor {
 public:
  // Alpha 1, white RGB and h 0.5, s 0.97, v 0.97 (not derived from white).
  PointColor() = default;

  // White (or black) with HSV computed from it.
  static PointColor White();
  static PointColor Black();

  // Alpha = r = g = b = 1, h = 0, s = 0, v = 1.
  void SetSelfWhite();

  float Alpha() const { return alpha; }
  float R() const { return r; }
  float G() const { return g; }
  float B() const { return b; }
  float H() const { return h; }
  float S() const { return s; }
  float V() const { return v; }
  void SetAlpha(float value) { alpha = value; }
  void SetR(float value);
  void SetG(float value);
  void SetB(float value);
  void SetH(float value);
  void SetS(float value);
  void SetV(float value);
  // r, g, b, alpha.
  engine::Color Color() const { return {r, g, b, alpha}; }
  // Stores all four and recomputes HSV.
  void SetColor(const engine::Color& c);

  void UpdateRGBBaseOnHSV();
  void UpdateHSVBaseOnRGB();
  void CopyFrom(const PointColor& other) { *this = other; }

  bool operator==(const PointColor&) const = default;

  float alpha = 1, r = 1, g = 1, b = 1, h = 0.5f, s = 0.97f, v = 0.97f;
};

}  // namespace tulvi::game::sketchbook
