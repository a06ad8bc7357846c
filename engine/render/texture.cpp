/*
 * Keeps RGBA8 texels in one row-major vector and reads them singly, filtered or in blocks.
 * Sampling goes through GetPixel, which clamps or wraps coordinates, so a filter may ask for
 * neighbours beyond the edge. Two change marks are kept apart: Apply moves the version that
 * triggers an upload, while writes set a flag that texelStamp later turns into a fresh number.
 * SetPixel and the SetPixels functions leave Apply to the caller; Reinitialize and ReadPixels call
 * it themselves.
 */
#include "engine/render/texture.h"

#include <atomic>
#include <cmath>

#include "engine/core/log.h"

namespace tulvi::engine {

Texture::Texture(int width, int height, Color32 fill) {
  Reinitialize(width, height, fill);
}

// A negative size counts as 0 and leaves the texture without texels.
void Texture::Reinitialize(int width, int height, Color32 fill) {
  _width = std::max(0, width);
  _height = std::max(0, height);
  _pixels.assign(static_cast<size_t>(_width) * _height, fill);
  _texelsTouched = true;
  Apply();
}

// The second modulo is needed because % keeps the sign: at width 4, x = -1 gives -1, then 3. The
// width must not be 0, hence GetPixel's early return.
int Texture::WrapX(int x) const {
  if (wrapMode == TextureWrapMode::Repeat) return ((x % _width) + _width) % _width;
  return std::clamp(x, 0, _width - 1);
}

int Texture::WrapY(int y) const {
  if (wrapMode == TextureWrapMode::Repeat) return ((y % _height) + _height) % _height;
  return std::clamp(y, 0, _height - 1);
}

Color32 Texture::GetPixel(int x, int y) const {
  if (_pixels.empty()) return {0, 0, 0, 0};
  return _pixels[static_cast<size_t>(WrapY(y)) * _width + WrapX(x)];
}

void Texture::SetPixel(int x, int y, Color32 c) {
  if (x < 0 || y < 0 || x >= _width || y >= _height || _pixels.empty()) return;
  _pixels[static_cast<size_t>(y) * _width + x] = c;
  _texelsTouched = true;
}

// The counter is shared by all textures, so no two draw the same number. Several writes between
// two calls cost one new stamp.
uint64_t Texture::texelStamp() const {
  static std::atomic<uint64_t> next{1};
  if (_texelsTouched) {
    _texelStamp = next.fetch_add(1);
    _texelsTouched = false;
  }
  return _texelStamp;
}

Color Texture::Sample(float u, float v) const {
  return filterMode == FilterMode::Point ? SamplePoint(u, v) : SampleBilinear(u, v);
}

Color Texture::SamplePoint(float u, float v) const {
  if (_pixels.empty()) return Color::Clear();
  int x = FloorToTexel(u * static_cast<float>(_width));
  int y = FloorToTexel(v * static_cast<float>(_height));
  return GetPixel(x, y).ToColor();
}

Color Texture::SampleBilinear(float u, float v) const {
  if (_pixels.empty()) return Color::Clear();
  // Texel centres lie at half coordinates: at width 4, u = 0.5 gives fx = 1.5, an equal mix of
  // texels 1 and 2. At u = 0, x0 is -1, which clamps to texel 0 or wraps to 3.
  float fx = u * _width - 0.5f;
  float fy = v * _height - 0.5f;
  int x0 = FloorToTexel(fx);
  int y0 = FloorToTexel(fy);
  float tx = fx - static_cast<float>(x0);
  float ty = fy - static_cast<float>(y0);
  Color c00 = GetPixel(x0, y0).ToColor(), c10 = GetPixel(x0 + 1, y0).ToColor();
  Color c01 = GetPixel(x0, y0 + 1).ToColor(), c11 = GetPixel(x0 + 1, y0 + 1).ToColor();
  return Color::Lerp(Color::Lerp(c00, c10, tx), Color::Lerp(c01, c11, tx), ty);
}

std::vector<Color> Texture::GetPixels() const {
  std::vector<Color> out;
  out.reserve(_pixels.size());
  for (Color32 c : _pixels) out.push_back(c.ToColor());
  return out;
}

bool Texture::SetPixels(const std::vector<Color>& colors) {
  if (colors.size() != _pixels.size() || _pixels.empty()) {
    Log::Error("SetPixels on '{0}': {1} colours for {2} texels", name, colors.size(), _pixels.size());
    return false;
  }
  for (size_t i = 0; i < colors.size(); ++i) _pixels[i] = Color32::From(colors[i]);
  _texelsTouched = true;
  return true;
}

bool Texture::SetPixels32(const std::vector<Color32>& colors) {
  if (colors.size() != _pixels.size() || _pixels.empty()) {
    Log::Error("SetPixels32 on '{0}': {1} colours for {2} texels", name, colors.size(), _pixels.size());
    return false;
  }
  _pixels = colors;
  _texelsTouched = true;
  return true;
}

// Rows of a clipped block are x1 - x0 texels long, not blockWidth.
std::vector<Color32> Texture::GetPixels32(int x, int y, int blockWidth, int blockHeight) const {
  int x0 = std::max(x, 0), y0 = std::max(y, 0);
  int x1 = std::min(x + blockWidth, _pixels.empty() ? 0 : _width);
  int y1 = std::min(y + blockHeight, _pixels.empty() ? 0 : _height);
  std::vector<Color32> out;
  if (x1 <= x0 || y1 <= y0) return out;
  out.reserve(static_cast<size_t>(x1 - x0) * (y1 - y0));
  for (int yy = y0; yy < y1; ++yy) out.insert(out.end(), row(yy) + x0, row(yy) + x1);
  return out;
}

bool Texture2D::ReadPixels(const Texture& source, int x, int y, int w, int h, int destX, int destY) {
  if (!source.HasPixels() || !HasPixels()) return false;
  // Clip the block against the source, then against this texture, moving the destination with it.
  int sx0 = std::max(x, 0), sy0 = std::max(y, 0);
  int sx1 = std::min(x + w, source.width()), sy1 = std::min(y + h, source.height());
  // Texels cut off at the source's left shift the destination: x = -2 with destX = 0 starts at
  // column 2.
  int dx0 = destX + (sx0 - x), dy0 = destY + (sy0 - y);
  // A destination still left of this texture skips source texels instead: dx0 = -3 raises sx0 by
  // 3.
  if (dx0 < 0) sx0 -= dx0, dx0 = 0;
  if (dy0 < 0) sy0 -= dy0, dy0 = 0;
  sx1 = std::min(sx1, sx0 + (_width - dx0));
  sy1 = std::min(sy1, sy0 + (_height - dy0));
  if (sx1 <= sx0 || sy1 <= sy0) return false;
  for (int sy = sy0; sy < sy1; ++sy) {
    const Color32* src = source.row(sy) + sx0;
    std::copy(src, src + (sx1 - sx0), row(dy0 + (sy - sy0)) + dx0);
  }
  Apply();
  return true;
}

}  // namespace tulvi::engine
