/*
 * Chooses the parent material for a stroke, finds or makes its cached copy and writes the stroke's
 * region and mask settings into it. One static deque serves all callers. The returned pointer is
 * the cached copy itself, so a change to it shows for everyone who holds it.
 */
#include "game/sketchbook/brush/render/material_cache.h"

#include <algorithm>

#include "game/sketchbook/brush/brush_context.h"
#include "game/sketchbook/brush/render/shader_ids.h"

namespace tulvi::game::sketchbook {

std::deque<MaterialCache::Entry>& MaterialCache::Cache() {
  static std::deque<Entry> cache;
  return cache;
}

size_t MaterialCache::Count() {
  return Cache().size();
}

void MaterialCache::Clear() {
  Cache().clear();
}

engine::MaterialPtr MaterialCache::GetMaterial(const BrushContext& context, const engine::MaterialPtr& normalMaterial,
                                               const engine::MaterialPtr& regionMaterial) {
  const CanvasSurface* canvas = context.Canvas();
  if (canvas && canvas->regionTexture && regionMaterial)
    return GetCachedMaterial(context, regionMaterial, canvas->regionTexture);
  return GetCachedMaterial(context, normalMaterial, nullptr);
}

engine::MaterialPtr MaterialCache::GetCachedMaterial(const BrushContext& context, const engine::MaterialPtr& parent,
                                                     const engine::TexturePtr& regionTexture) {
  if (!parent) return nullptr;
  auto& cache = Cache();
  // Without a region the copy is the same for every tool settings object.
  const engine::Ref<LineConfig> config = regionTexture ? engine::Ref<LineConfig>(context.GetLineConfig()) : nullptr;
  // A hit keeps its place in the deque, so age counts from creation and not from last use.
  auto it = std::find_if(cache.begin(), cache.end(), [&](const Entry& e) {
    return e.parent == parent && e.lineConfig == config && e.region == regionTexture;
  });
  if (it == cache.end()) {
    cache.push_back({parent, config, regionTexture, std::make_shared<engine::Material>(*parent)});
    // The sixth entry pushes out the front one. Points that hold the dropped copy keep it alive,
    // but the next request for its key makes a new one.
    if (cache.size() > MaterialCacheSize) cache.pop_front();
    // Taken afresh because push_back invalidates deque iterators.
    it = std::prev(cache.end());
  }
  engine::Material& m = *it->copy;
  if (regionTexture && (context.IsFirstPointInLine || context.IsLastPointInLine)) {
    m.SetTexture(ShaderIds::RegionTex(), regionTexture);
    m.SetFloat(ShaderIds::OriginX(), context.FirstPointUVPosition.x);
    m.SetFloat(ShaderIds::OriginY(), context.FirstPointUVPosition.y);
  }
  const engine::Vector2 offset = context.ClippingMaskOffset;
  // Compares the squared length, so offsets shorter than 0.00001 count as none: (0.001, 0) gives
  // 0.000001 and is applied.
  if (glm::dot(offset, offset) >= 1e-10f && m.HasProperty(ShaderIds::ClippingMask()))
    m.SetTextureOffset(ShaderIds::ClippingMask(), offset);
  return it->copy;
}

}  // namespace tulvi::game::sketchbook
