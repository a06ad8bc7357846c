/*
 * Scans a texture's alpha once into one opaque run per row, which Common intersects without
 * reading texels again.
 */
#include "engine/render/raster/opaque_texels.h"

#include <algorithm>

namespace tulvi::engine {

OpaqueTexels::OpaqueTexels(const Texture& texture) : _width(texture.width()), _height(texture.height()) {
  const auto& texels = texture.pixels();
  // A size mismatch leaves no rows, so Common's y1 check turns down every request.
  if (_width <= 0 || _height <= 0 || texels.size() != static_cast<size_t>(_width) * _height) {
    _width = _height = 0;
    return;
  }
  _rows.resize(static_cast<size_t>(_height));
  for (int y = 0; y < _height; ++y) {
    const Color32* row = texels.data() + static_cast<size_t>(y) * _width;
    Run best;
    for (int x = 0; x < _width;) {
      if (row[x].a != 255) {
        ++x;
        continue;
      }
      const int first = x;
      while (x < _width && row[x].a == 255) ++x;
      // Strictly longer, so the leftmost of equal runs stays.
      if (x - first > best.end - best.first) best = {first, x};
    }
    _rows[static_cast<size_t>(y)] = best;
    _any = _any || !best.IsEmpty();
  }
}

OpaqueTexels::Run OpaqueTexels::Common(int y0, int y1) const {
  if (y0 > y1 || y0 < 0 || y1 >= _height) return {};
  Run run{0, _width};
  for (int y = y0; y <= y1; ++y) {
    run.first = std::max(run.first, _rows[static_cast<size_t>(y)].first);
    run.end = std::min(run.end, _rows[static_cast<size_t>(y)].end);
  }
  // Disjoint runs cross: [0, 4) and [6, 9) give first 6, end 4, which IsEmpty counts as empty.
  return run;
}

}  // namespace tulvi::engine
