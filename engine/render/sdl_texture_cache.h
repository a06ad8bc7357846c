#pragma once
// SdlTextureCache: the SDL textures of one SDL renderer, one per engine Texture. A texture's texels are
// uploaded when it is first drawn and again only when its version moved; the SDL texture is freed once
// the engine texture is gone (entries are keyed by a weak handle, so a new texture at a reused address
// never meets an old upload). SDL textures are stored top row first: SDL texture coordinate
// (u, 1 - v) is engine (u, v).
#include <cstdint>
#include <map>
#include <memory>

#include "engine/render/texture.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace tulvi::engine {

class SdlTextureCache {
 public:
  explicit SdlTextureCache(SDL_Renderer* renderer) : _renderer(renderer) {}
  SdlTextureCache(const SdlTextureCache&) = delete;
  SdlTextureCache& operator=(const SdlTextureCache&) = delete;
  ~SdlTextureCache() { Clear(); }

  // The up-to-date SDL texture of texture, or null (logged once per texture) when it has no texels or
  // SDL refuses it. opaque, when given, tells whether every texel has full alpha (blending can be skipped).
  SDL_Texture* Get(const std::shared_ptr<const Texture>& texture, bool* opaque = nullptr);
  // Frees the SDL textures whose engine textures died.
  void Sweep();
  // Frees everything (the renderer is going away).
  void Clear();

  // Uploads done since creation: for tests that check nothing is uploaded twice.
  uint64_t UploadCount() const { return _uploads; }
  size_t Size() const { return _entries.size(); }

 private:
  struct Entry {
    SDL_Texture* sdl = nullptr;
    uint64_t version = 0;
    int width = 0, height = 0;
    bool failed = false;
    bool opaque = false;
  };
  bool Upload(const Texture& texture, Entry& entry);

  SDL_Renderer* _renderer;
  std::map<std::weak_ptr<const Texture>, Entry, std::owner_less<>> _entries;
  uint64_t _uploads = 0;
};

}  // namespace tulvi::engine
