#pragma once
// A texture the CPU rasterizer draws into: RGBA8, any size. Its version (Texture::version) moves on every
// change so that the screen uploads it again only when it changed.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "engine/render/texture.h"

namespace tulvi::engine {

// Size and sampling of a render texture; the pool and the undo history copy it to make look-alikes.
struct RenderTextureDescriptor {
  int width = 0;
  int height = 0;
  FilterMode filterMode = FilterMode::Point;
  TextureWrapMode wrapMode = TextureWrapMode::Clamp;
  constexpr bool operator==(const RenderTextureDescriptor&) const = default;
};

// count pixels from p set to c, as whole words (which the compiler stores many at a time; a fill of the
// four-byte struct goes a pixel at a time).
inline void FillPixels(Color32* p, size_t count, Color32 c) {
  uint32_t word;
  std::memcpy(&word, &c, sizeof word);
  uint32_t* words = reinterpret_cast<uint32_t*>(p);
  std::fill(words, words + count, word);
}

class RenderTexture : public Texture {
 public:
  RenderTexture() = default;
  // Describes the texture; texels exist once Create() runs (drawing into it creates it too).
  RenderTexture(int width, int height, FilterMode filter = FilterMode::Point);
  explicit RenderTexture(const RenderTextureDescriptor& descriptor);

  // A created texture of that size, or nullptr (logged) when a side is not positive.
  static std::shared_ptr<RenderTexture> CreateOrNull(int width, int height, std::string name = {},
                                                     FilterMode filter = FilterMode::Point);
  static std::shared_ptr<RenderTexture> CreateOrNull(const RenderTextureDescriptor& descriptor,
                                                     std::string name = {});

  // Allocates the texels (transparent black). True when created (also when it already was).
  bool Create();
  // Frees the texels; the size stays and Create() or the next draw brings them back (cleared).
  void Release();
  bool IsCreated() const { return HasPixels(); }
  // Releases and describes a new size; created again on Create() or the next draw.
  void SetSize(int width, int height);

  RenderTextureDescriptor descriptor() const { return {_width, _height, filterMode, wrapMode}; }
  // Marks the texels changed (same as Apply; the rasterizer calls it after every command that draws).
  void MarkDirty() { Apply(); }
};

using RenderTexturePtr = std::shared_ptr<RenderTexture>;

}  // namespace tulvi::engine
