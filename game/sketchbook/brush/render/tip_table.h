#pragma once
// TipTable: a brush tip's alpha as the swatch loop reads it, made once per tip texture (and again when
// its texels change): for every texel (x, y) of the tip and a border of one texel (the clamped edge),
// the four alphas (0..1) of the bilinear footprint whose lower-left texel it is, (x, y), (x + 1, y),
// (x, y + 1), (x + 1, y + 1), side by side, so that one load fetches a pixel's footprint; and whether
// the footprint is all clear or all opaque, so that most groups of pixels need no filtering.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/raster/simd.h"
#include "engine/render/texture.h"

namespace tulvi::game::sketchbook {

struct TipTable {
  static constexpr uint8_t CLEAR = 1, OPAQUE = 2;

  int w = 0, h = 0;  // the tip's size; the tables are (w + 2) x (h + 2), index (x + 1, y + 1)
  std::vector<engine::simd::FloatV> footprints;
  std::vector<uint8_t> kinds;  // CLEAR: the footprint's four alphas are 0; OPAQUE: they are 1

  int Stride() const { return w + 2; }

  // The table of texture (held by the caller while it is used); null for a texture without texels.
  static const TipTable* For(const std::shared_ptr<const engine::Texture>& texture);
};

}  // namespace tulvi::game::sketchbook
