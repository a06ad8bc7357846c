#pragma once
// Spare render textures for undo snapshots, all made with one description.
#include <deque>

#include "engine/render/render_texture.h"

namespace tulvi::game::sketchbook {

class RenderTexturePool {
 public:
  RenderTexturePool(int poolSize, const engine::RenderTextureDescriptor& descriptor);

  bool HasItems() const { return !texturePool.empty(); }
  // Makes one texture ("RTPoolItem_" + how many wait before it) and queues it.
  void AddNewTextureToPool();
  // The oldest waiting texture; when none waits, one is made (logged as an error).
  engine::RenderTexturePtr Fetch();
  void Release(engine::RenderTexturePtr texture);
  size_t Count() const { return texturePool.size(); }

  engine::RenderTextureDescriptor descriptor;
  std::deque<engine::RenderTexturePtr> texturePool;
};

}  // namespace tulvi::game::sketchbook
