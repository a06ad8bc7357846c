#pragma once
// MaterialCache: the copies of brush materials that strokes draw with, one per (parent material, tool
// settings, region texture), at most MaterialCacheSize alive (the oldest goes first). A copy's region
// origin is refreshed at the first and the last point of every stroke; the brush shaders themselves test
// each swatch against its own stroke origin (UV set 3), so strokes sharing a copy never clip each other.
#include <deque>

#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "game/sketchbook/brush/line_config.h"

namespace tulvi::game::sketchbook {

class BrushContext;

class MaterialCache {
 public:
  static constexpr int MaterialCacheSize = 5;

  // The region material's copy when the canvas has a region texture and regionMaterial is set, else the
  // normal material's (without region). Null when the chosen parent is.
  static engine::MaterialPtr GetMaterial(const BrushContext& context, const engine::MaterialPtr& normalMaterial,
                                         const engine::MaterialPtr& regionMaterial);
  static engine::MaterialPtr GetCachedMaterial(const BrushContext& context, const engine::MaterialPtr& parent,
                                               const engine::TexturePtr& regionTexture);

  static size_t Count();
  static void Clear();

 private:
  struct Entry {
    engine::MaterialPtr parent;  // held, so that an address is never another material's
    engine::Ref<LineConfig> lineConfig;
    engine::TexturePtr region;
    engine::MaterialPtr copy;
  };
  static std::deque<Entry>& Cache();
};

}  // namespace tulvi::game::sketchbook
