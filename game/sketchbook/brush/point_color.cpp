/*
 * Keeps the RGB and HSV forms of a point's colour in step. Each channel setter goes through
 * SetChannel, which stores the value and then rebuilds the other form from all three channels of
 * the edited one.
 */
#include "game/sketchbook/brush/point_color.h"

#include "game/sketchbook/brush/util/color_util.h"

namespace tulvi::game::sketchbook {

PointColor PointColor::White() {
  PointColor c;
  // The default HSV members do not describe white, so they must be computed here.
  c.UpdateHSVBaseOnRGB();
  return c;
}

PointColor PointColor::Black() {
  PointColor c;
  c.r = c.g = c.b = 0;
  c.UpdateHSVBaseOnRGB();
  return c;
}

void PointColor::SetSelfWhite() {
  alpha = r = g = b = 1;
  h = s = 0;
  v = 1;
}

namespace {
// Stores value into field and runs update when it differs.
template <class F>
void SetChannel(float& field, float value, F&& update) {
  // Exact comparison: on a default-constructed colour SetH(0.5) leaves RGB white, while SetH(0.25)
  // rebuilds it from 0.25, 0.97, 0.97.
  if (field == value) return;
  field = value;
  update();
}
}  // namespace

void PointColor::SetR(float value) {
  SetChannel(r, value, [this] { UpdateHSVBaseOnRGB(); });
}
void PointColor::SetG(float value) {
  SetChannel(g, value, [this] { UpdateHSVBaseOnRGB(); });
}
void PointColor::SetB(float value) {
  SetChannel(b, value, [this] { UpdateHSVBaseOnRGB(); });
}
void PointColor::SetH(float value) {
  SetChannel(h, value, [this] { UpdateRGBBaseOnHSV(); });
}
void PointColor::SetS(float value) {
  SetChannel(s, value, [this] { UpdateRGBBaseOnHSV(); });
}
void PointColor::SetV(float value) {
  SetChannel(v, value, [this] { UpdateRGBBaseOnHSV(); });
}

void PointColor::SetColor(const engine::Color& c) {
  r = c.r, g = c.g, b = c.b, alpha = c.a;
  UpdateHSVBaseOnRGB();
}

void PointColor::UpdateRGBBaseOnHSV() {
  ColorUtil::HsvToRgb(h, s, v, r, g, b);
}

void PointColor::UpdateHSVBaseOnRGB() {
  ColorUtil::RgbToHsv(r, g, b, h, s, v);
}

}  // namespace tulvi::game::sketchbook
