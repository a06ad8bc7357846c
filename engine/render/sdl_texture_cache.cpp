/*
 * Mirrors engine textures as SDL textures and refreshes them on demand. Get finds or makes the
 * entry, has Upload fill it when it is missing or out of date, and remembers a failure until the
 * version changes. The entries own their SDL textures by raw pointer, so Sweep and Clear destroy
 * each one before dropping its entry.
 */
#include "engine/render/sdl_texture_cache.h"

#include <SDL.h>

#include <cstring>

#include "engine/core/log.h"

namespace tulvi::engine {

namespace {

// Texels are kept as ARGB8888, the software renderer's native layout, so drawing needs no conversion.
constexpr Uint32 TEXTURE_FORMAT = SDL_PIXELFORMAT_ARGB8888;

// Returns whether every texel is opaque.
bool CopyAsArgb(const Texture& t, uint8_t* out, int pitch) {
  // A running AND stays 255 only while every alpha is 255; a single 254 clears the lowest bit for
  // good.
  uint8_t alpha = 255;
  for (int y = 0; y < t.height(); ++y) {
    const Color32* src = t.row(y);
    // The pitch is in bytes and may exceed width * 4, so the row is found on the byte pointer
    // before the cast.
    uint32_t* dst = reinterpret_cast<uint32_t*>(out + static_cast<size_t>(t.height() - 1 - y) * pitch);
    for (int x = 0; x < t.width(); ++x) {
      const Color32 c = src[x];
      dst[x] = (uint32_t{c.a} << 24) | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
      alpha &= c.a;
    }
  }
  return alpha == 255;
}

}  // namespace

SDL_Texture* SdlTextureCache::Get(const std::shared_ptr<const Texture>& texture, bool* opaque) {
  if (!texture) return nullptr;
  Entry& e = _entries[texture];
  // A texture that failed is neither retried nor logged again on each draw; a new version gets
  // another try.
  if (e.failed && e.version == texture->version()) return nullptr;
  if (!e.sdl || e.version != texture->version()) {
    if (!Upload(*texture, e)) {
      if (!e.failed) Log::Warning("texture \"{}\" cannot be shown ({})", texture->name, SDL_GetError());
      e.failed = true;
      e.version = texture->version();
      return nullptr;
    }
    e.failed = false;
  }
  if (opaque) *opaque = e.opaque;
  // Set on every call, so a changed filterMode takes effect without an upload.
  SDL_SetTextureScaleMode(
      e.sdl, texture->filterMode == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  return e.sdl;
}

bool SdlTextureCache::Upload(const Texture& t, Entry& e) {
  if (t.width() <= 0 || t.height() <= 0 || t.pixels().size() != static_cast<size_t>(t.width()) * t.height()) {
    SDL_SetError("no texels");
    return false;
  }
  // New texels of the same size reuse the SDL texture; a new size needs a new one. A failed
  // creation leaves sdl null, so the next upload comes through here again.
  if (!e.sdl || e.width != t.width() || e.height != t.height()) {
    if (e.sdl) SDL_DestroyTexture(e.sdl);
    e.sdl = SDL_CreateTexture(_renderer, TEXTURE_FORMAT, SDL_TEXTUREACCESS_STREAMING, t.width(), t.height());
    if (!e.sdl) return false;
    e.width = t.width();
    e.height = t.height();
  }
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(e.sdl, nullptr, &pixels, &pitch) != 0) return false;
  // Row 0 is the bottom row: it becomes the SDL texture's last row, so pictures copy upright.
  e.opaque = CopyAsArgb(t, static_cast<uint8_t*>(pixels), pitch);
  SDL_UnlockTexture(e.sdl);
  e.version = t.version();
  ++_uploads;
  return true;
}

void SdlTextureCache::Sweep() {
  for (auto it = _entries.begin(); it != _entries.end();) {
    if (it->first.expired()) {
      if (it->second.sdl) SDL_DestroyTexture(it->second.sdl);
      it = _entries.erase(it);
    } else {
      ++it;
    }
  }
}

void SdlTextureCache::Clear() {
  for (auto& [key, e] : _entries)
    if (e.sdl) SDL_DestroyTexture(e.sdl);
  _entries.clear();
}

}  // namespace tulvi::engine
