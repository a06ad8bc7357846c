#pragma once
// RegionTiles: a region texture cut into tiles of 16 x 16 texels, each found to hold one texel value
// throughout, or not, the first time a dab asks about it. A dab whose pixels all lie in tiles of its
// stroke's own area needs no region test per pixel.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/texture.h"

namespace tulvi::game::sketchbook {

class RegionTiles {
 public:
  static constexpr int SIZE = 16;

  // Whether every texel of region in [x0, x1) x [y0, y1) (inside it, not empty) has the bits value, seen
  // tile by tile: false also where a tile the box touches holds another value outside the box.
  bool AllAre(const engine::Texture& region, int x0, int y0, int x1, int y1, uint32_t value);

  // The tiles of region (held by the caller while they are used); null for a texture without texels.
  static RegionTiles* For(const std::shared_ptr<const engine::Texture>& region);

 private:
  void Survey(const engine::Texture& region, int tx, int ty);

  int cols_ = 0;
  std::vector<uint8_t> known_, uniform_;
  std::vector<uint32_t> value_;  // of a uniform tile
};

}  // namespace tulvi::game::sketchbook
