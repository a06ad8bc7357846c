/*
 * Scans a texture for one shared colour and, only if it finds one, compares alphas and packs them
 * into cells. ForOrNull hands back the summary kept on the texture while stamp and size match, and
 * otherwise builds and stores a new one.
 */
#include "engine/render/raster/texel_summary.h"

#include <algorithm>
#include <memory>

namespace tulvi::engine {

TexelSummary::TexelSummary(const Color32* texels, int w, int h) : _w(w), _h(h) {
  const size_t n = static_cast<size_t>(w) * h;
  _colour = {texels[0].r, texels[0].g, texels[0].b, 255};
  _oneColour = std::all_of(texels, texels + n, [&](Color32 c) {
    return c.r == _colour.r && c.g == _colour.g && c.b == _colour.b;
  });
  if (!_oneColour) return;
  _texel = texels[0];
  _oneTexel = std::all_of(texels, texels + n, [&](Color32 c) { return c.a == _texel.a; });
  // 256 x 256 still gets cells; a larger texture leaves alphaCells() null.
  if (n > static_cast<size_t>(MAX_TEXELS)) return;
  _alphaCells.resize(static_cast<size_t>(w - 1) * (h - 1));
  for (int y = 0; y + 1 < h; ++y)
    for (int x = 0; x + 1 < w; ++x) {
      const Color32* p = texels + static_cast<size_t>(y) * w + x;
      // Rows of cells are w - 1 long: in a 3 x 3 texture, cell (1, 1) lands at 1 * 2 + 1 = 3, the
      // last of four.
      _alphaCells[static_cast<size_t>(y) * (w - 1) + x] =
          uint32_t{p[0].a} | uint32_t{p[1].a} << 8 | uint32_t{p[w].a} << 16 | uint32_t{p[w + 1].a} << 24;
    }
}

const TexelSummary* TexelSummary::ForOrNull(const Texture& texture) {
  const int w = texture.width(), h = texture.height();
  if (!texture.HasPixels() || w < 2 || h < 2) return nullptr;
  const uint64_t stamp = texture.texelStamp();
  const std::shared_ptr<const TexelSummary>& kept = texture.texelSummary();
  if (kept && kept->_stamp == stamp && kept->_w == w && kept->_h == h) return kept.get();
  auto summary = std::make_shared<TexelSummary>(texture.pixels().data(), w, h);
  summary->_stamp = stamp;
  texture.KeepTexelSummary(summary);
  return summary.get();
}

}  // namespace tulvi::engine
