/*
 * Blends, crops, mirrors, scales and measures pictures pixel by pixel. Colours are stored
 * unmultiplied, so blending and scaling weight each colour by its alpha and divide the weight out
 * again at the end. Draw changes the picture in place; the other operations leave it alone and
 * return a new picture or a box.
 */
#include "content/tool/core/image.h"

#include <algorithm>
#include <cmath>

namespace tulvi::content {

Image::Image(int width, int height, Rgba fill)
    : _width(width), _height(height), _pixels(static_cast<size_t>(width) * height, fill) {}

void Image::Draw(const Image& src, int x, int y, float opacity) {
  // Clips to the overlap of both pictures, so px - x and py - y stay inside src even for negative
  // x or y; with no overlap the loops do not run.
  const int x0 = std::max(0, x), y0 = std::max(0, y);
  const int x1 = std::min(_width, x + src.Width()), y1 = std::min(_height, y + src.Height());
  for (int py = y0; py < y1; ++py) {
    for (int px = x0; px < x1; ++px) {
      const Rgba s = src.At(px - x, py - y);
      const float sa = s.a / 255.0f * opacity;
      // Besides saving work, this keeps oa above zero for the division in mix.
      if (sa <= 0.0f) continue;
      Rgba& d = At(px, py);
      const float da = d.a / 255.0f;
      // Half-opaque over half-opaque gives 0.5 + 0.5 × 0.5 = 0.75.
      const float oa = sa + da * (1.0f - sa);
      auto mix = [&](uint8_t sc, uint8_t dc) {
        const float v = (sc * sa + dc * da * (1.0f - sa)) / oa;
        return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
      };
      d = {mix(s.r, d.r), mix(s.g, d.g), mix(s.b, d.b), static_cast<uint8_t>(std::lround(oa * 255.0f))};
    }
  }
}

Image Image::Mirrored() const {
  Image out(_width, _height);
  for (int y = 0; y < _height; ++y) {
    for (int x = 0; x < _width; ++x) out.At(x, y) = At(_width - 1 - x, y);
  }
  return out;
}

Image Image::Crop(int x, int y, int w, int h) const {
  Image out(w, h);
  for (int py = 0; py < h; ++py) {
    const int sy = y + py;
    if (sy < 0 || sy >= _height) continue;
    for (int px = 0; px < w; ++px) {
      const int sx = x + px;
      if (sx >= 0 && sx < _width) out.At(px, py) = At(sx, sy);
    }
  }
  return out;
}

Image Image::Resized(int w, int h) const {
  Image out(w, h);
  if (Empty() || w <= 0 || h <= 0) return out;
  const double fx = static_cast<double>(_width) / w, fy = static_cast<double>(_height) / h;
  for (int py = 0; py < h; ++py) {
    for (int px = 0; px < w; ++px) {
      // Premultiplied box average over the source footprint (at least one texel).
      const double sx0 = px * fx, sy0 = py * fy;
      // Touched texels count in full: shrinking 3 texels to 2, the ranges are 0 to 1.5 and 1.5 to
      // 3, so the middle texel enters both averages.
      const double sx1 = std::max(sx0 + 1.0, (px + 1) * fx), sy1 = std::max(sy0 + 1.0, (py + 1) * fy);
      double r = 0, g = 0, b = 0, a = 0, n = 0;
      for (int sy = static_cast<int>(sy0); sy < std::min<int>(_height, static_cast<int>(std::ceil(sy1)));
           ++sy) {
        for (int sx = static_cast<int>(sx0); sx < std::min<int>(_width, static_cast<int>(std::ceil(sx1)));
             ++sx) {
          const Rgba& s = At(sx, sy);
          const double al = s.a / 255.0;
          r += s.r * al;
          g += s.g * al;
          b += s.b * al;
          a += al;
          n += 1;
        }
      }
      if (n == 0 || a <= 0) continue;
      // Colour is divided by the alpha sum but alpha by the texel count, so an opaque red texel
      // averaged with a clear one stays pure red at alpha 128 instead of darkening.
      out.At(px, py) = {static_cast<uint8_t>(std::lround(r / a)), static_cast<uint8_t>(std::lround(g / a)),
                        static_cast<uint8_t>(std::lround(b / a)),
                        static_cast<uint8_t>(std::lround(a / n * 255.0))};
    }
  }
  return out;
}

bool Image::OpaqueBounds(int& x, int& y, int& w, int& h, uint8_t threshold) const {
  int minX = _width, minY = _height, maxX = -1, maxY = -1;
  for (int py = 0; py < _height; ++py) {
    for (int px = 0; px < _width; ++px) {
      if (At(px, py).a > threshold) {
        minX = std::min(minX, px);
        maxX = std::max(maxX, px);
        minY = std::min(minY, py);
        maxY = std::max(maxY, py);
      }
    }
  }
  // No pixel passed the threshold; the caller's variables keep their old values.
  if (maxX < 0) return false;
  x = minX;
  y = minY;
  w = maxX - minX + 1;
  h = maxY - minY + 1;
  return true;
}

}  // namespace tulvi::content
