/*
 * Packs the tip's alphas into footprints and, in the same pass, measures the two discs around its
 * centre. TipTable::For turns away textures it can't tabulate, then asks a cache shared by every
 * call, which runs Build only when the texel stamp has changed.
 */
#include "game/sketchbook/brush/render/tip_table.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/sketchbook/brush/render/texture_tables.h"

namespace tulvi::game::sketchbook {
namespace {

void Build(const engine::Texture& t, TipTable& table) {
  table.w = t.width(), table.h = t.height();
  const int stride = table.Stride(), rows = table.h + 2;
  auto alpha = [&](int x, int y) -> uint32_t {
    const size_t i = static_cast<size_t>(std::clamp(y, 0, table.h - 1)) * table.w + std::clamp(x, 0, table.w - 1);
    return t.pixels()[i].a;
  };
  // A rebuild may find old data here; the loop overwrites every word, so nothing needs clearing.
  table.footprints.resize(static_cast<size_t>(stride) * rows);
  // Half a texel for sampling at texel centres, with the border's one added: a tip 4 wide has its
  // centre at 2.5, midway between texels 1 and 2.
  table.centreX = table.w / 2.0 + 0.5, table.centreY = table.h / 2.0 + 0.5;
  double core = std::numeric_limits<double>::infinity(), hull = -1;
  for (int row = 0; row < rows; ++row) {
    for (int col = 0; col < stride; ++col) {
      const int x = col - 1, y = row - 1;
      const uint32_t f = alpha(x, y) | alpha(x + 1, y) << 8 | alpha(x, y + 1) << 16 | alpha(x + 1, y + 1) << 24;
      table.footprints[static_cast<size_t>(row) * stride + col] = f;
      // The footprint serves the coordinates [col, col + 1) x [row, row + 1).
      const double x0 = col - table.centreX, x1 = x0 + 1, y0 = row - table.centreY, y1 = y0 + 1;
      // Distance from the centre to the nearest point of this square, zero when the centre lies
      // inside. The smallest one bounds the core.
      if (f != 0xFFFFFFFFu) {
        const double nx = std::max({x0, -x1, 0.0}), ny = std::max({y0, -y1, 0.0});
        core = std::min(core, std::sqrt(nx * nx + ny * ny));
      }
      // The hull needs the farthest corner instead, so that no partly covered square sticks out of
      // it.
      if (f != 0) {
        const double fx = std::max(-x0, x1), fy = std::max(-y0, y1);
        hull = std::max(hull, std::sqrt(fx * fx + fy * fy));
      }
    }
  }
  // Core is still infinite only if no footprint fell short of full opacity.
  table.allOpaque = std::isinf(core);
  table.coreRadius = table.allOpaque ? -1 : core;
  table.hullRadius = hull;
}

}  // namespace

const TipTable* TipTable::For(const std::shared_ptr<const engine::Texture>& texture) {
  if (!texture || !texture->HasPixels() || texture->width() > MAX_SIDE || texture->height() > MAX_SIDE)
    return nullptr;
  static TextureTables<TipTable> tables;
  return &tables.For(texture, Build);
}

}  // namespace tulvi::game::sketchbook
