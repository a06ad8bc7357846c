#include "game/sketchbook/brush/render/tip_table.h"

#include <algorithm>

namespace tulvi::game::sketchbook {
namespace {

struct Entry {
  std::weak_ptr<const engine::Texture> texture;
  const engine::Texture* key = nullptr;
  uint64_t version = 0;
  TipTable table;
};

void Build(const engine::Texture& t, TipTable& table) {
  table.w = t.width(), table.h = t.height();
  const int stride = table.Stride(), rows = table.h + 2;
  auto alpha = [&](int x, int y) {
    const size_t i = static_cast<size_t>(std::clamp(y, 0, table.h - 1)) * table.w + std::clamp(x, 0, table.w - 1);
    return t.pixels()[i].a / 255.0f;
  };
  table.footprints.resize(static_cast<size_t>(stride) * rows);
  table.kinds.resize(table.footprints.size());
  for (int y = -1; y <= table.h; ++y) {
    for (int x = -1; x <= table.w; ++x) {
      const float a[4] = {alpha(x, y), alpha(x + 1, y), alpha(x, y + 1), alpha(x + 1, y + 1)};
      const size_t i = static_cast<size_t>(y + 1) * stride + (x + 1);
      table.footprints[i] = engine::simd::FloatV{a[0], a[1], a[2], a[3]};
      const bool clear = std::all_of(a, a + 4, [](float v) { return v == 0.0f; });
      const bool opaque = std::all_of(a, a + 4, [](float v) { return v == 1.0f; });
      table.kinds[i] = (clear ? TipTable::CLEAR : 0) | (opaque ? TipTable::OPAQUE : 0);
    }
  }
}

}  // namespace

const TipTable* TipTable::For(const std::shared_ptr<const engine::Texture>& texture) {
  if (!texture || !texture->HasPixels()) return nullptr;
  static std::vector<Entry> entries;
  // A texture made where a dead one lay has another texel stamp, so a stale entry is never taken for it.
  auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.key == texture.get(); });
  if (it == entries.end()) {
    std::erase_if(entries, [](const Entry& e) { return e.texture.expired(); });
    entries.push_back({texture, texture.get(), 0, {}});
    it = std::prev(entries.end());
  }
  if (it->version != texture->texelStamp() || it->table.w != texture->width() || it->table.h != texture->height()) {
    Build(*texture, it->table);
    it->texture = texture;
    it->version = texture->texelStamp();
  }
  return &it->table;
}

}  // namespace tulvi::game::sketchbook
