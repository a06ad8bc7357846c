/*
 * Keeps a texture's size apart from its pixel storage: constructors and SetSize only record
 * dimensions, while Create allocates and Release frees. CreateOrNull runs construction and
 * allocation together, returning null for a size that is not positive.
 */
#include "engine/render/render_texture.h"

#include "engine/core/log.h"

namespace tulvi::engine {

// Negative sizes become 0, which Create later refuses.
RenderTexture::RenderTexture(int width, int height, FilterMode filter) {
  _width = std::max(0, width);
  _height = std::max(0, height);
  filterMode = filter;
}

RenderTexture::RenderTexture(const RenderTextureDescriptor& d)
    : RenderTexture(d.width, d.height, d.filterMode) {
  wrapMode = d.wrapMode;
}

std::shared_ptr<RenderTexture> RenderTexture::CreateOrNull(int width, int height, std::string name,
                                                           FilterMode filter) {
  return CreateOrNull(RenderTextureDescriptor{width, height, filter}, std::move(name));
}

std::shared_ptr<RenderTexture> RenderTexture::CreateOrNull(const RenderTextureDescriptor& d,
                                                           std::string name) {
  if (d.width <= 0 || d.height <= 0) {
    Log::Error("RenderTexture '{0}': invalid size {1} x {2}", name, d.width, d.height);
    return nullptr;
  }
  auto rt = std::make_shared<RenderTexture>(d);
  rt->name = std::move(name);
  rt->Create();
  return rt;
}

bool RenderTexture::Create() {
  // A repeated call succeeds and leaves the existing pixels untouched.
  if (HasPixels()) return true;
  if (_width <= 0 || _height <= 0) {
    Log::Error("RenderTexture '{0}': cannot create a texture of {1} x {2}", name, _width, _height);
    return false;
  }
  Reinitialize(_width, _height, {0, 0, 0, 0});
  return true;
}

void RenderTexture::Release() {
  if (!HasPixels()) return;
  // Swapping with an empty temporary gives the memory back; clear() would keep the capacity.
  std::vector<Color32>().swap(_pixels);
  _texelsTouched = true;
  Apply();
}

void RenderTexture::SetSize(int width, int height) {
  // Old pixels go first so they never sit under new dimensions. Even an unchanged size loses its
  // contents, and Create must run again.
  Release();
  _width = std::max(0, width);
  _height = std::max(0, height);
}

}  // namespace tulvi::engine
