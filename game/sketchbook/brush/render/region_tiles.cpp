#include "game/sketchbook/brush/render/region_tiles.h"

#include <algorithm>
#include <cstring>

#include "game/sketchbook/brush/render/texture_tables.h"

namespace tulvi::game::sketchbook {

bool RegionTiles::AllAre(const engine::Texture& region, int x0, int y0, int x1, int y1, uint32_t value) {
  const int w = region.width(), h = region.height();
  for (int ty = y0 / SIZE; ty <= (y1 - 1) / SIZE; ++ty) {
    for (int tx = x0 / SIZE; tx <= (x1 - 1) / SIZE; ++tx) {
      uint8_t& state = state_[static_cast<size_t>(ty) * cols_ + tx];
      const int left = tx * SIZE, top = ty * SIZE;
      uint32_t first;
      std::memcpy(&first, region.row(top) + left, sizeof(first));
      if (state == UNKNOWN) {
        const int right = std::min(w, left + SIZE), bottom = std::min(h, top + SIZE);
        state = UNIFORM;
        for (int y = top; y < bottom && state == UNIFORM; ++y) {
          const engine::Color32* row = region.row(y);
          for (int x = left; x < right; ++x) {
            uint32_t bits;
            std::memcpy(&bits, row + x, sizeof(bits));
            if (bits != first) {
              state = MIXED;
              break;
            }
          }
        }
      }
      if (state == MIXED || first != value) return false;
    }
  }
  return true;
}

RegionTiles* RegionTiles::For(const std::shared_ptr<const engine::Texture>& region) {
  if (!region || !region->HasPixels()) return nullptr;
  static TextureTables<RegionTiles> tables;
  return &tables.For(region, [](const engine::Texture& t, RegionTiles& tiles) {
    tiles.cols_ = (t.width() + SIZE - 1) / SIZE;
    tiles.state_.assign(static_cast<size_t>(tiles.cols_) * ((t.height() + SIZE - 1) / SIZE), UNKNOWN);
  });
}

}  // namespace tulvi::game::sketchbook
