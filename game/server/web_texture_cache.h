#pragma once
// WebTextureCache: pictures named by web addresses (the server's promotional pictures), kept in memory for
// the life of the process and as files in the persistent data folder, so that a picture is downloaded once
// per install. The disk copy never expires; two addresses with the same file name share one copy.
// Main thread.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "game/common/persistent_singleton.h"

namespace tulvi::game::server {

class WebTextureCache : public common::PersistentSingleton<WebTextureCache> {
 public:
  // Instance(): the live cache, else a new persistent object "WebTextureCache" carrying one.

  // usedCache: the picture came from the disk or memory copy rather than a download.
  using TextureCallback = std::function<void(bool usedCache, engine::Texture2DPtr texture)>;
  using SpriteCallback = std::function<void(engine::SpritePtr sprite)>;

  // Fetches url (below) as a timed sequence on the cache.
  void GetTexture(std::string url, TextureCallback callback);
  // The fetch itself, for callers that run it on their own object:
  // 1. a file of the address's name in the data folder is loaded from there (usedCache true);
  // 2. an empty address, or one in memory already, is answered from memory (usedCache true);
  // 3. otherwise the picture is downloaded once, kept in memory and written to the data folder (usedCache
  //    false). Fetches of an address being downloaded wait for that download instead of starting another.
  engine::Task CGetTexture(std::string url, TextureCallback callback);
  // Fetches, then makes a sprite of the whole texture with a centred pivot (nullptr without a texture).
  void GetSprite(std::string url, SpriteCallback callback);

  // The file name under which the picture of url is kept: from the nearest '/' before the first ".png" to
  // the end of the address (query included). Empty (memory only) without ".png" or a '/' before it, and
  // for names that could leave the cache folder ('/', '\\', a ".." part, NUL).
  static std::string GetImageName(std::string_view url);
  // Reads and decodes a picture file into a new RGBA texture; nullptr (logged) when it cannot.
  static engine::Texture2DPtr GetLoadTexture(const std::string& path);

  // The memory copy of url; nullptr when there is none.
  engine::Texture2DPtr CachedTexture(std::string_view url) const;
  // True while a download of url is under way.
  bool IsDownloading(std::string_view url) const;

 private:
  struct PendingRequest {
    bool done = false;
  };
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
  };
  template <class V>
  using UrlMap = std::unordered_map<std::string, V, Hash, std::equal_to<>>;

  engine::Task CDownload(std::string url, std::string path, std::shared_ptr<PendingRequest> pending);

  UrlMap<engine::Texture2DPtr> textureCacheDict;
  UrlMap<std::shared_ptr<PendingRequest>> requestCacheDict;
};

}  // namespace tulvi::game::server
