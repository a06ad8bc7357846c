#pragma once
// TexelRecord: what the rasterizer knows about a texture's texels, worked out once per change of them
// (Texture::texelStamp) rather than once per draw, and kept with the texture: whether they are one colour
// or one texel value, the alphas of each bilinear cell of one-colour textures up to MAX_CELL_TEXELS (brush
// tips, sprites), and, when an occluder first asks, the opaque run of each texel row.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/raster/opaque_texels.h"
#include "engine/render/texture.h"

namespace tulvi::engine {

class TexelRecord {
 public:
  // Textures up to this many texels keep alpha cells.
  static constexpr int MAX_CELL_TEXELS = 256 * 256;

  // The record of texture's current texels, or null (no texels). Valid while the texture lives and its
  // texels stay as they are.
  static const TexelRecord* ForOrNull(const Texture& texture);
  // Where texture's texels are opaque (TexelRecord::ForOrNull's, worked out on first asking); null
  // without texels.
  static const OpaqueTexels* OpaqueTexelsOrNull(const Texture& texture);

  // Built from the texels directly (w x h, rows bottom first); w and h at least 1.
  TexelRecord(const Color32* texels, int w, int h);

  // Whether every texel has the same red, green and blue (a brush tip, a mask): color().
  bool IsOneColor() const { return _oneColor; }
  Color32 color() const { return _color; }
  // Whether every texel is the same, alpha too (a plain panel): texel(). Filtering such a texture gives
  // that texel wherever it is read.
  bool IsOneTexel() const { return _oneTexel; }
  Color32 texel() const { return _texel; }
  // For one-colour textures of at least 2 x 2 and up to MAX_CELL_TEXELS (else null), per bilinear cell (the
  // 2 x 2 texels from (x, y); (w - 1) x (h - 1) of them, rows bottom first) the alphas of (x, y), (x + 1,
  // y), (x, y + 1), (x + 1, y + 1) from the low byte up.
  const uint32_t* alphaCells() const { return _alphaCells.empty() ? nullptr : _alphaCells.data(); }

 private:
  uint64_t _stamp = 0;
  int _w = 0, _h = 0;
  bool _oneColor = false, _oneTexel = false;
  Color32 _color = {0, 0, 0, 0}, _texel = {0, 0, 0, 0};
  std::vector<uint32_t> _alphaCells;
  mutable std::unique_ptr<OpaqueTexels> _opaque;
};

}  // namespace tulvi::engine
