#pragma once
// TipTable: a brush tip's alpha as the swatch loop reads it, made once per tip texture (and again when
// its texels change). For every texel (x, y) of the tip and a border of one texel (the clamped edge), the
// bilinear footprint whose lower-left texel it is: the alphas of (x, y), (x + 1, y), (x, y + 1),
// (x + 1, y + 1) as the four bytes of one word (low byte first), so that one load fetches a pixel's
// footprint. Footprint (x, y) sits at column x + 1, row y + 1: a tip coordinate t (texels, plus one for the
// border) reads the footprint at floor(t).
//
// Two discs around the tip's centre (in those coordinates) sort whole runs of pixels without reading the
// table: every footprint reached from inside the core disc is fully opaque, every one reached from outside
// the hull disc fully clear.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/texture.h"

namespace tulvi::game::sketchbook {

struct TipTable {
  static constexpr int MAX_SIDE = 4096;  // larger tips are left to the general loops

  int w = 0, h = 0;  // the tip's size; the table is (w + 2) x (h + 2)
  std::vector<uint32_t> footprints;
  double centreX = 0, centreY = 0;
  double coreRadius = -1;  // < 0: no opaque core (or allOpaque)
  double hullRadius = -1;  // < 0: the tip is clear
  bool allOpaque = false;  // every footprint is opaque: the core is the whole plane

  int Stride() const { return w + 2; }

  // The table of texture (held by the caller while it is used); null for a texture without texels or
  // larger than MAX_SIDE.
  static const TipTable* For(const std::shared_ptr<const engine::Texture>& texture);
};

}  // namespace tulvi::game::sketchbook
