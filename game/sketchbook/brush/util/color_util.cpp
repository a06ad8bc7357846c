/*
 * Converts colours between RGB and HSV by 60-degree sextants, and makes random strong colours by
 * stepping a hue kept between calls and passing it through HsvToRgb.
 */
#include "game/sketchbook/brush/util/color_util.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"

namespace tulvi::game::sketchbook {

void ColorUtil::RgbToHsv(float r, float g, float b, float& h, float& s, float& v) {
  const float max = std::max({r, g, b}), min = std::min({r, g, b}), delta = max - min;
  v = max;
  s = max == 0 ? 0 : delta / max;
  if (delta == 0) {
    h = 0;
    return;
  }
  float degrees;
  if (max == r)
    degrees = 60 * std::fmod((g - b) / delta, 6.0f);
  else if (max == g)
    degrees = 60 * ((b - r) / delta + 2);
  else
    degrees = 60 * ((r - g) / delta + 4);
  // Between magenta and red the first branch is negative: (1, 0, 0.5) gives -30, lifted to 330, so
  // h is about 0.917.
  if (degrees < 0) degrees += 360;
  // A tiny negative angle can round to exactly 360 above; folding it to 0 keeps h below 1, which
  // HsvToRgb needs.
  if (degrees >= 360) degrees -= 360;
  h = degrees / 360;
}

void ColorUtil::HsvToRgb(float h, float s, float v, float& r, float& g, float& b) {
  const float scaled = h * 6;
  const int i = static_cast<int>(std::floor(scaled));
  const float f = scaled - static_cast<float>(i);
  const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (i) {
    case 0: r = v, g = t, b = p; break;
    case 1: r = q, g = v, b = p; break;
    case 2: r = p, g = v, b = t; break;
    case 3: r = p, g = q, b = v; break;
    case 4: r = t, g = p, b = v; break;
    case 5: r = v, g = p, b = q; break;
    default: r = g = b = 0; break;
  }
}

engine::Color32 ColorUtil::GetRandomColor() {
  static float lastHue = 0;
  // The fold keeps the hue in [0, 1), so HsvToRgb never falls into its black default here.
  lastHue = std::fmod(lastHue + engine::Random::Range(0.2f, 0.8f), 1.0f);
  float r, g, b;
  HsvToRgb(lastHue, engine::Random::Range(0.8f, 1.0f), 1, r, g, b);
  return engine::Color32::From({r, g, b, 1});
}

}  // namespace tulvi::game::sketchbook
