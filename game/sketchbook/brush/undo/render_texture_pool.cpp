/*
 * Lends textures out by handing over ownership: Fetch takes from the front of the queue and
 * Release appends to the back. The pool keeps no record of what is lent.
 */
#include "game/sketchbook/brush/undo/render_texture_pool.h"

#include <string>

#include "engine/core/log.h"

namespace tulvi::game::sketchbook {

RenderTexturePool::RenderTexturePool(int poolSize, const engine::RenderTextureDescriptor& d) : descriptor(d) {
  for (int i = 0; i < poolSize; ++i) AddNewTextureToPool();
}

void RenderTexturePool::AddNewTextureToPool() {
  auto texture = engine::RenderTexture::CreateOrNull(descriptor, "RTPoolItem_" + std::to_string(texturePool.size()));
  // A failed creation adds nothing, so the pool can start with fewer textures than poolSize.
  if (texture) texturePool.push_back(std::move(texture));
}

engine::RenderTexturePtr RenderTexturePool::Fetch() {
  if (texturePool.empty()) {
    engine::Log::Error(
        "Don't have textures in pool, something did wrong. Will create new texture but it can lead to the "
        "memory leak");
    AddNewTextureToPool();
    // Still empty means creation failed; callers must handle the null.
    if (texturePool.empty()) return nullptr;
  }
  engine::RenderTexturePtr texture = std::move(texturePool.front());
  texturePool.pop_front();
  return texture;
}

void RenderTexturePool::Release(engine::RenderTexturePtr texture) {
  if (texture) texturePool.push_back(std::move(texture));
}

}  // namespace tulvi::game::sketchbook
