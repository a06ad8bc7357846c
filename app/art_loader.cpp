/*
 * Decodes a PNG through SDL into 32-bit RGBA, copies it row by row into a new texture and wraps
 * that in a sprite.
 */
#include "app/art_loader.h"

#include <SDL_image.h>

#include <cstring>
#include <string>

#include "engine/core/application.h"
#include "engine/core/log.h"

namespace tulvi::app {

using namespace tulvi::engine;

SpritePtr LoadArtOrNull(std::string_view resourcePath) {
  std::string file = (Application::ResourcesPath() / (std::string(resourcePath) + ".png")).string();
  SDL_Surface* loaded = IMG_Load(file.c_str());
  SDL_Surface* rgba = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
  // The conversion made its own copy, so the decoded surface can go whether or not it succeeded; a
  // failure of either step falls into the one check below.
  if (loaded) SDL_FreeSurface(loaded);
  if (!rgba) {
    Log::Warning("placeholder art {} not loaded ({})", file, IMG_GetError());
    return nullptr;
  }
  auto tex = std::make_shared<Texture2D>(rgba->w, rgba->h);
  tex->name = std::string(resourcePath);
  // Files run top row first; textures bottom row first.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(tex->row(rgba->h - 1 - y),
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                static_cast<size_t>(rgba->w) * 4);
  SDL_FreeSurface(rgba);
  tex->Apply();
  return Sprite::Create(tex);
}

}  // namespace tulvi::app
