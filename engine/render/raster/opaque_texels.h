#pragma once
// OpaqueTexels: where a texture is fully opaque (alpha 255), as the longest run of such texels in each
// texel row. Draws that paint these texels untinted hide whatever lies under them, which lets the CPU
// rasterizer leave such pixels of earlier draws alone.
#include <vector>

#include "engine/render/texture.h"

namespace tulvi::engine {

class OpaqueTexels {
 public:
  // Texels [first, end) of a texel row, all opaque; empty when first >= end.
  struct Run {
    int first = 0, end = 0;
    bool IsEmpty() const { return first >= end; }
  };

  explicit OpaqueTexels(const Texture& texture);

  int width() const { return _width; }
  int height() const { return _height; }
  bool IsEmpty() const { return !_any; }
  // The texels opaque in every row from y0 to y1 (inclusive, inside the texture) within the rows' runs.
  Run Common(int y0, int y1) const;

 private:
  std::vector<Run> _rows;
  int _width = 0, _height = 0;
  bool _any = false;
};

}  // namespace tulvi::engine
