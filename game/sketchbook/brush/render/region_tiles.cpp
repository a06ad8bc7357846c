/*
 * Answers whether a box of a region texture holds a single value by checking whole tiles instead
 * of texels. For sets up a table with no tile surveyed yet; AllAre surveys a tile when it first
 * meets it and reads the kept answer from then on.
 */
#include "game/sketchbook/brush/render/region_tiles.h"

#include <algorithm>
#include <cstring>

#include "game/sketchbook/brush/render/texture_tables.h"

namespace tulvi::game::sketchbook {

bool RegionTiles::AllAre(const engine::Texture& region, int x0, int y0, int x1, int y1, uint32_t value) {
  // x1 and y1 are exclusive, so the last tile is that of x1 - 1: for x0 = 10 and x1 = 32 the
  // columns are 0 and 1, not 2.
  for (int ty = y0 / SIZE; ty <= (y1 - 1) / SIZE; ++ty) {
    for (int tx = x0 / SIZE; tx <= (x1 - 1) / SIZE; ++tx) {
      const size_t i = static_cast<size_t>(ty) * cols_ + tx;
      if (!known_[i]) Survey(region, tx, ty);
      if (!uniform_[i] || value_[i] != value) return false;
    }
  }
  return true;
}

void RegionTiles::Survey(const engine::Texture& region, int tx, int ty) {
  const size_t i = static_cast<size_t>(ty) * cols_ + tx;
  const int left = tx * SIZE, top = ty * SIZE;
  const int right = std::min(region.width(), left + SIZE), bottom = std::min(region.height(), top + SIZE);
  uint32_t first;
  std::memcpy(&first, region.row(top) + left, sizeof(first));
  bool uniform = true;
  for (int y = top; y < bottom && uniform; ++y) {
    const engine::Color32* row = region.row(y);
    for (int x = left; x < right; ++x) {
      uint32_t bits;
      std::memcpy(&bits, row + x, sizeof(bits));
      uniform &= bits == first;
    }
  }
  known_[i] = 1, uniform_[i] = uniform, value_[i] = first;
}

RegionTiles* RegionTiles::For(const std::shared_ptr<const engine::Texture>& region) {
  if (!region || !region->HasPixels()) return nullptr;
  static TextureTables<RegionTiles> tables;
  return &tables.For(region, [](const engine::Texture& t, RegionTiles& tiles) {
    // Rounded up so that a partial last tile counts: a width of 100 gives 7 columns, the last 4
    // texels wide.
    tiles.cols_ = (t.width() + SIZE - 1) / SIZE;
    const size_t n = static_cast<size_t>(tiles.cols_) * ((t.height() + SIZE - 1) / SIZE);
    tiles.known_.assign(n, 0), tiles.uniform_.assign(n, 0), tiles.value_.assign(n, 0);
  });
}

}  // namespace tulvi::game::sketchbook
