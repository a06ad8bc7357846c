// Any bytes as a picture address: the cache's file name is always one plain name inside the cache folder.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/server/web_texture_cache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view url(reinterpret_cast<const char*>(data), size);
  const std::string name = tulvi::game::server::WebTextureCache::GetImageName(url);
  if (name.empty()) return 0;
  if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
      name.find('\0') != std::string::npos || name == "." || name == "..")
    __builtin_trap();
  // The name is the address's tail and holds ".png".
  if (!url.ends_with(name) || name.find(".png") == std::string::npos) __builtin_trap();
  return 0;
}
