#pragma once
// CPU-side textures: RGBA8 texels that the screen backend uploads when their version changes.
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace tulvi::engine {

class TexelSummary;

enum class FilterMode { Point, Bilinear };

// floor(c) as a texel coordinate that wrapping or clamping can take: NaN gives 0 and magnitudes stop at
// 2^30, so that no coordinate, however far out, makes the conversion undefined.
inline int FloorToTexel(float c) {
  constexpr float LIMIT = 0x1p30f;
  if (!(c > -LIMIT)) return c < 0 ? -(1 << 30) : 0;
  if (!(c < LIMIT)) return 1 << 30;
  return static_cast<int>(std::floor(c));
}
enum class TextureWrapMode { Clamp, Repeat };

// Shared base of Texture2D and RenderTexture. Row 0 is the bottom row (texture space, v up).
class Texture {
 public:
  Texture() = default;
  Texture(int width, int height, Color32 fill = {0, 0, 0, 0});
  virtual ~Texture() = default;

  std::string name;
  FilterMode filterMode = FilterMode::Bilinear;
  TextureWrapMode wrapMode = TextureWrapMode::Clamp;

  int width() const { return _width; }
  int height() const { return _height; }
  // Reallocates to a new size; every texel becomes fill.
  void Reinitialize(int width, int height, Color32 fill = {0, 0, 0, 0});

  // False while a render texture is released: reads give transparent black, writes are ignored.
  bool HasPixels() const { return !_pixels.empty(); }

  Color32 GetPixel(int x, int y) const;    // clamped or wrapped by wrapMode
  void SetPixel(int x, int y, Color32 c);  // ignored outside the texture
  // Whole-texture copies, rows bottom first. Setting from a vector of the wrong size logs and changes
  // nothing.
  std::vector<Color> GetPixels() const;
  std::vector<Color32> GetPixels32() const { return _pixels; }
  bool SetPixels(const std::vector<Color>& colors);
  bool SetPixels32(const std::vector<Color32>& colors);
  // A block of texels; the block is clipped to the texture.
  std::vector<Color32> GetPixels32(int x, int y, int blockWidth, int blockHeight) const;
  // Sample at normalised coordinates (0..1) with this texture's filter and wrap modes.
  Color Sample(float u, float v) const;
  Color SampleBilinear(float u, float v) const;
  Color SamplePoint(float u, float v) const;

  std::vector<Color32>& pixels() {
    _texelsTouched = true;
    return _pixels;
  }
  const std::vector<Color32>& pixels() const { return _pixels; }
  Color32* row(int y) {
    _texelsTouched = true;
    return _pixels.data() + static_cast<size_t>(y) * _width;
  }
  const Color32* row(int y) const { return _pixels.data() + static_cast<size_t>(y) * _width; }

  // Marks the texels changed so that the screen uploads them again.
  void Apply() { ++_version; }
  uint64_t version() const { return _version; }
  // Moves with every possible change of the texels, applied or not (writes through pixels() and row()
  // included), and is never the same for two different contents: a key for data derived from them.
  uint64_t texelStamp() const;
  // What the pixel loop derived from the texels (TexelSummary::ForOrNull), kept with them.
  const std::shared_ptr<const TexelSummary>& texelSummary() const { return _texelSummary; }
  void KeepTexelSummary(std::shared_ptr<const TexelSummary> summary) const {
    _texelSummary = std::move(summary);
  }

 protected:
  int WrapX(int x) const;
  int WrapY(int y) const;

  int _width = 0;
  int _height = 0;
  std::vector<Color32> _pixels;
  uint64_t _version = 1;
  mutable uint64_t _texelStamp = 0;
  mutable bool _texelsTouched = true;
  mutable std::shared_ptr<const TexelSummary> _texelSummary;
};

// A texture loaded from an image or filled by code.
class Texture2D : public Texture {
 public:
  using Texture::Texture;

  // Copies the texels of source's rectangle (x, y, w, h in texels) to (destX, destY) of this texture;
  // parts outside either texture are skipped. Marks this texture changed. False when nothing was copied.
  bool ReadPixels(const Texture& source, int x, int y, int w, int h, int destX = 0, int destY = 0);
};

using Texture2DPtr = std::shared_ptr<Texture2D>;

}  // namespace tulvi::engine
