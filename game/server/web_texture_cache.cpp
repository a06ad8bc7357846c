/*
 * Finds a picture by trying the disk file, then the memory map, then one download shared by all
 * fetches of that address. The first fetch to miss registers a PendingRequest and awaits
 * CDownload; later ones wait for its done flag. Both then read textureCacheDict, so a failed
 * download reaches callbacks as a missing entry, hence nullptr. The Ref to the cache is checked
 * again after each wait, since the cache may have been destroyed meanwhile.
 */
#include "game/server/web_texture_cache.h"

#include <filesystem>
#include <span>
#include <utility>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/image_codec.h"
#include "game/server/web_request_wait.h"

namespace tulvi::game::server {

using engine::Log;

namespace {

// A name that stays one file inside the cache folder.
bool IsSafeFileName(std::string_view name) {
  if (name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos ||
      name.find('\0') != std::string_view::npos)
    return false;
  return name != "." && name != "..";
}

}  // namespace

std::string WebTextureCache::GetImageName(std::string_view url) {
  const size_t png = url.find(".png");
  if (png == std::string_view::npos) return {};
  const size_t slash = url.rfind('/', png);
  if (slash == std::string_view::npos) return {};
  std::string_view name = url.substr(slash + 1);
  if (!IsSafeFileName(name)) return {};
  return std::string(name);
}

engine::Texture2DPtr WebTextureCache::GetLoadTexture(const std::string& path) {
  return engine::ImageCodec::LoadFileOrNull(path);
}

engine::Texture2DPtr WebTextureCache::CachedTexture(std::string_view url) const {
  auto it = textureCacheDict.find(url);
  return it == textureCacheDict.end() ? nullptr : it->second;
}

bool WebTextureCache::IsDownloading(std::string_view url) const {
  return requestCacheDict.find(url) != requestCacheDict.end();
}

void WebTextureCache::GetTexture(std::string url, TextureCallback callback) {
  StartCoroutine(CGetTexture(std::move(url), std::move(callback)));
}

void WebTextureCache::GetSprite(std::string url, SpriteCallback callback) {
  // Only textures are kept in the maps; a sprite is created anew for each call.
  GetTexture(std::move(url), [callback = std::move(callback)](bool, engine::Texture2DPtr texture) {
    if (callback) callback(texture ? engine::Sprite::Create(std::move(texture)) : nullptr);
  });
}

engine::Task WebTextureCache::CGetTexture(std::string url, TextureCallback callback) {
  // Capturing callback by reference holds across the waits because the parameter lives in this
  // coroutine's frame, as the lambda does.
  auto report = [&callback](bool usedCache, engine::Texture2DPtr texture) {
    if (callback) callback(usedCache, std::move(texture));
  };
  const std::string name = GetImageName(url);
  const std::filesystem::path path = engine::Application::PersistentDataPath() / name;
  // With an empty name, path is the data folder itself, so the name must be tested before the file
  // is looked for.
  if (!name.empty() && engine::Files::Exists(path)) {
    // A texture loaded here is not added to textureCacheDict, so each fetch that finds the file
    // decodes it again.
    if (engine::Texture2DPtr texture = GetLoadTexture(path.string())) {
      report(true, std::move(texture));
      co_return;
    }
    // A damaged copy would hide the picture for good: drop it and fetch the picture again.
    Log::Warning("{} : the kept copy {} cannot be read; it is downloaded again", url, path.string());
    engine::Files::Delete(path);
  }
  // Reached without a readable file, for instance when the address gives no file name or the write
  // failed; the memory copy then still answers.
  if (url.empty() || textureCacheDict.contains(url)) {
    report(true, url.empty() ? nullptr : CachedTexture(url));
    co_return;
  }

  engine::Ref<WebTextureCache> self(this);
  if (auto it = requestCacheDict.find(url); it != requestCacheDict.end()) {
    // Another fetch is downloading this address: share its result. (The wait's condition holds a plain
    // pointer to what this frame keeps alive: owning captures in a co_await expression are destroyed twice
    // by GCC 12.)
    std::shared_ptr<PendingRequest> pending = it->second;
    co_await engine::WaitUntil([p = pending.get()] { return p->done; });
    report(false, self ? self->CachedTexture(url) : nullptr);
    co_return;
  }
  auto pending = std::make_shared<PendingRequest>();
  // Registered before the first suspension, so a second fetch in the same frame finds the entry
  // and waits instead of downloading too.
  requestCacheDict.emplace(url, pending);
  // The step is made before it is awaited, so no temporary of the call spans the suspension.
  engine::Task download = CDownload(url, path.string(), pending);
  co_await std::move(download);
  report(false, self ? self->CachedTexture(url) : nullptr);
}

engine::Task WebTextureCache::CDownload(std::string url, std::string path,
                                        std::shared_ptr<PendingRequest> pending) {
  engine::Ref<WebTextureCache> self(this);
  // However this step ends (answered, or stopped with its owner), waiting fetches are released.
  struct Release {
    engine::Ref<WebTextureCache> cache;
    std::string url;
    std::shared_ptr<PendingRequest> pending;
    ~Release() {
      // Set even when the cache is gone, because waiting fetches share ownership of pending and
      // look only at this flag.
      pending->done = true;
      if (WebTextureCache* c = cache.Get()) {
        auto it = c->requestCacheDict.find(url);
        // The pointer comparison makes sure that only this download's own entry is erased, not one
        // registered later for the same address.
        if (it != c->requestCacheDict.end() && it->second == pending) c->requestCacheDict.erase(it);
      }
    }
  } release{self, url, pending};

  co_await engine::WaitForNextFrame();
  if (!self || self->textureCacheDict.contains(url)) co_return;

  WebRequestWait wait;
  wait.Start([&url](engine::HttpClient& client, engine::WebCallback done) {
    return client.GetTexture(url, std::move(done));
  });
  co_await engine::WaitUntil(wait.Condition());
  if (!self) co_return;
  engine::WebResponse& response = wait.Response();
  // Nothing is stored on failure, and Release drops the pending entry, so the next fetch of this
  // address tries again.
  if (!response.Succeeded() || !response.texture) {
    Log::Error("{} : {}", url, response.error);
    co_return;
  }
  // Memory comes before disk, so a failed write still delivers the picture. The file gets the
  // answer's bytes as received, which GetLoadTexture decodes later.
  self->textureCacheDict[url] = response.texture;
  if (GetImageName(url).empty()) {
    Log::Error("{} : cannot be kept on disk: the address gives no file name", url);
  } else if (!engine::Files::WriteBytes(path, std::span<const uint8_t>(response.body))) {
    Log::Error("{} : cannot write {}", url, path);
  }
}

}  // namespace tulvi::game::server
