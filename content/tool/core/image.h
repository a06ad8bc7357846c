#pragma once
// A plain RGBA8 picture (straight alpha) that every step draws into and writes out.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tulvi::content {

struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Rgba&) const = default;
};

class Image {
 public:
  Image() = default;
  Image(int width, int height, Rgba fill = {});

  int Width() const { return _width; }
  int Height() const { return _height; }
  bool Empty() const { return _width == 0 || _height == 0; }
  Rgba& At(int x, int y) { return _pixels[static_cast<size_t>(y) * _width + x]; }
  const Rgba& At(int x, int y) const { return _pixels[static_cast<size_t>(y) * _width + x]; }
  std::vector<Rgba>& Pixels() { return _pixels; }
  const std::vector<Rgba>& Pixels() const { return _pixels; }

  // Source-over composition of `src` with its top-left corner at (x, y); pixels outside are clipped.
  void Draw(const Image& src, int x, int y, float opacity = 1.0f);
  // Copy of the rectangle (x, y, w, h); parts outside the picture come out transparent.
  Image Crop(int x, int y, int w, int h) const;
  // The picture turned left to right.
  Image Mirrored() const;
  // Smooth down-scale (box filter) or up-scale (bilinear) to the given size.
  Image Resized(int w, int h) const;

  // Bounding box of the pixels with alpha above `threshold`; false when there are none.
  bool OpaqueBounds(int& x, int& y, int& w, int& h, uint8_t threshold = 8) const;

 private:
  int _width = 0;
  int _height = 0;
  std::vector<Rgba> _pixels;
};

}  // namespace tulvi::content
