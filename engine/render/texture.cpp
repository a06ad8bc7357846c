#include "engine/render/texture.h"

#include <cmath>

namespace tulvi::engine {

Texture::Texture(int width, int height, Color32 fill) { Reinitialize(width, height, fill); }

void Texture::Reinitialize(int width, int height, Color32 fill) {
  _width = std::max(0, width);
  _height = std::max(0, height);
  _pixels.assign(static_cast<size_t>(_width) * _height, fill);
  Apply();
}

int Texture::WrapX(int x) const {
  if (wrapMode == TextureWrapMode::Repeat) return ((x % _width) + _width) % _width;
  return std::clamp(x, 0, _width - 1);
}

int Texture::WrapY(int y) const {
  if (wrapMode == TextureWrapMode::Repeat) return ((y % _height) + _height) % _height;
  return std::clamp(y, 0, _height - 1);
}

Color32 Texture::GetPixel(int x, int y) const {
  if (_width == 0 || _height == 0) return {0, 0, 0, 0};
  return _pixels[static_cast<size_t>(WrapY(y)) * _width + WrapX(x)];
}

void Texture::SetPixel(int x, int y, Color32 c) {
  if (x < 0 || y < 0 || x >= _width || y >= _height) return;
  _pixels[static_cast<size_t>(y) * _width + x] = c;
}

Color Texture::Sample(float u, float v) const {
  return filterMode == FilterMode::Point ? SamplePoint(u, v) : SampleBilinear(u, v);
}

Color Texture::SamplePoint(float u, float v) const {
  if (_width == 0 || _height == 0) return Color::Clear();
  int x = static_cast<int>(std::floor(u * _width));
  int y = static_cast<int>(std::floor(v * _height));
  return GetPixel(x, y).ToColor();
}

Color Texture::SampleBilinear(float u, float v) const {
  if (_width == 0 || _height == 0) return Color::Clear();
  float fx = u * _width - 0.5f;
  float fy = v * _height - 0.5f;
  int x0 = static_cast<int>(std::floor(fx));
  int y0 = static_cast<int>(std::floor(fy));
  float tx = fx - x0;
  float ty = fy - y0;
  Color c00 = GetPixel(x0, y0).ToColor(), c10 = GetPixel(x0 + 1, y0).ToColor();
  Color c01 = GetPixel(x0, y0 + 1).ToColor(), c11 = GetPixel(x0 + 1, y0 + 1).ToColor();
  return Color::Lerp(Color::Lerp(c00, c10, tx), Color::Lerp(c01, c11, tx), ty);
}

}  // namespace tulvi::engine
