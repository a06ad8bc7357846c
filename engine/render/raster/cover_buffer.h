#pragma once
// CoverBuffer: the rows of a RasterCover for one target, filled span by span with the numbers of the
// opaque draws of a frame in drawing order, so that each pixel ends up with the last one covering it.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/render/raster/raster_cover.h"

namespace tulvi::engine {

class CoverBuffer {
 public:
  // Sizes the buffer to a target and empties it.
  void Reset(int width, int height);

  int width() const { return _width; }
  int height() const { return _height; }

  // Marks pixels x0..x1 of row y (clipped to the buffer) as covered by draw number (1 or more); numbers
  // must not decrease from one call to the next.
  void Fill(int y, int x0, int x1, uint16_t number);
  // The last number filled in since Reset, 0 for none.
  uint16_t Last() const { return _last; }
  // The number covering pixel (x, y), 0 for none.
  uint16_t Cell(int x, int y) const;
  const std::vector<CoverSpan>& Row(int y) const { return _rows[static_cast<size_t>(y)]; }

  // The cover for draw number, of a target whose first pixel is pixels.
  RasterCover For(uint16_t number, const Color32* pixels) const {
    return {_rows.data(), _rowLast.data(), pixels, _width, 1.0 / std::max(_width, 1), number};
  }

 private:
  std::vector<std::vector<CoverSpan>> _rows;
  std::vector<uint16_t> _rowLast;
  int _width = 0, _height = 0;
  uint16_t _last = 0;
};

}  // namespace tulvi::engine
