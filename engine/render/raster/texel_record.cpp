/*
 * Works out facts about a texture's texels in one scan and keeps them on the texture, so later
 * draws reuse them until the stamp or size changes. The opaque rows hang on the same record, so a
 * rebuilt record starts without them.
 */
#include "engine/render/raster/texel_record.h"

#include <algorithm>

namespace tulvi::engine {

TexelRecord::TexelRecord(const Color32* texels, int w, int h) : _w(w), _h(h) {
  const size_t n = static_cast<size_t>(w) * h;
  _color = {texels[0].r, texels[0].g, texels[0].b, 255};
  _oneColor = std::all_of(texels, texels + n,
                          [&](Color32 c) { return c.r == _color.r && c.g == _color.g && c.b == _color.b; });
  // Textures of mixed colours leave here with both flags false and no cells.
  if (!_oneColor) return;
  _texel = texels[0];
  _oneTexel = std::all_of(texels, texels + n, [&](Color32 c) { return c.a == _texel.a; });
  if (w < 2 || h < 2 || n > static_cast<size_t>(MAX_CELL_TEXELS)) return;
  _alphaCells.resize(static_cast<size_t>(w - 1) * (h - 1));
  for (int y = 0; y + 1 < h; ++y)
    for (int x = 0; x + 1 < w; ++x) {
      const Color32* p = texels + static_cast<size_t>(y) * w + x;
      // Alphas 255, 0, 0 and 128 pack to 0x800000FF.
      _alphaCells[static_cast<size_t>(y) * (w - 1) + x] =
          uint32_t{p[0].a} | uint32_t{p[1].a} << 8 | uint32_t{p[w].a} << 16 | uint32_t{p[w + 1].a} << 24;
    }
}

const TexelRecord* TexelRecord::ForOrNull(const Texture& texture) {
  const int w = texture.width(), h = texture.height();
  // The constructor reads w * h texels unchecked, so a pixel array of another size is refused
  // here.
  if (!texture.HasPixels() || w < 1 || h < 1 || texture.pixels().size() != static_cast<size_t>(w) * h)
    return nullptr;
  const uint64_t stamp = texture.texelStamp();
  const std::shared_ptr<const TexelRecord>& kept = texture.texelRecord();
  if (kept && kept->_stamp == stamp && kept->_w == w && kept->_h == h) return kept.get();
  auto record = std::make_shared<TexelRecord>(texture.pixels().data(), w, h);
  record->_stamp = stamp;
  texture.KeepTexelRecord(record);
  return record.get();
}

const OpaqueTexels* TexelRecord::OpaqueTexelsOrNull(const Texture& texture) {
  const TexelRecord* record = ForOrNull(texture);
  if (!record) return nullptr;
  if (!record->_opaque) record->_opaque = std::make_unique<OpaqueTexels>(texture);
  return record->_opaque.get();
}

}  // namespace tulvi::engine
