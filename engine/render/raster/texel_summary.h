#pragma once
// TexelSummary: what the textured pixel loop learns about a texture once per change of its texels
// (Texture::texelStamp) rather than once per draw, kept with the texture. Alpha cells only for small
// textures (brush tips, sprites); larger ones (backdrops) only say whether they are one colour or one
// texel.
#include <cstdint>
#include <vector>

#include "engine/render/texture.h"

namespace tulvi::engine {

class TexelSummary {
 public:
  // Textures up to this many texels keep alpha cells.
  static constexpr int MAX_TEXELS = 256 * 256;

  // The summary of texture's current texels, or null (under 2 x 2, no texels). Valid while the texture
  // lives and its texels stay as they are.
  static const TexelSummary* ForOrNull(const Texture& texture);

  // Built from the texels directly (w x h, rows bottom first); w and h at least 2.
  TexelSummary(const Color32* texels, int w, int h);

  // Whether every texel has the same red, green and blue (a brush tip, a mask): colour().
  bool oneColour() const { return _oneColour; }
  Color32 colour() const { return _colour; }
  // Whether every texel is the same, alpha too (a plain panel): texel(). Filtering such a texture gives
  // that texel wherever it is read.
  bool oneTexel() const { return _oneTexel; }
  Color32 texel() const { return _texel; }
  // For one-colour textures up to MAX_TEXELS (else null), per bilinear cell (the 2 x 2 texels from (x, y); (w
  // - 1) x (h - 1) of them, rows bottom first) the alphas of (x, y), (x + 1, y), (x, y + 1), (x + 1, y + 1)
  // from the low byte up.
  const uint32_t* alphaCells() const { return _alphaCells.empty() ? nullptr : _alphaCells.data(); }

 private:
  uint64_t _stamp = 0;
  int _w = 0, _h = 0;
  bool _oneColour = false, _oneTexel = false;
  Color32 _colour = {0, 0, 0, 0}, _texel = {0, 0, 0, 0};
  std::vector<uint32_t> _alphaCells;
};

}  // namespace tulvi::engine
