/*
 * Keeps the screen as one CPU frame that cameras and overlay draw into, then shows it in a window
 * or hands out a copy. A frame runs BeginFrame, PrepareOverlay, DrawCamera for each camera,
 * DrawOverlay, EndFrame and Present; BeginFrame must succeed first, as the drawing calls use the
 * frame unchecked. Preparing the overlay early yields a cover that lets the cameras skip pixels it
 * will hide.
 */
#include "engine/render/cpu_screen_target.h"

#include <SDL.h>

#include "engine/core/log.h"
#include "engine/render/raster/rasterizer.h"

namespace tulvi::engine {

namespace {

Rect Whole(Vector2Int size) {
  return {0, 0, static_cast<float>(size.x), static_cast<float>(size.y)};
}

}  // namespace

CpuScreenTarget::~CpuScreenTarget() {
  // The texture belongs to the window's renderer, so this must run before that renderer is
  // destroyed.
  if (_frameTexture) SDL_DestroyTexture(_frameTexture);
}

bool CpuScreenTarget::BeginFrame(Vector2Int size, bool cameraFillsFrame) {
  if (!_frame || _frame->width() != size.x || _frame->height() != size.y) {
    _frame = RenderTexture::CreateOrNull(size.x, size.y, "screen");
    if (!_frame) return false;
  }
  _frame->Create();
  // The frame is reused, so where no camera fills it the previous picture would show through; it
  // starts opaque black instead.
  if (!cameraFillsFrame) FillFrame(Whole(size), {0, 0, 0, 255});
  // Last frame's cover must not mask this frame's cameras.
  _overlayPrepared = false;
  return true;
}

// Prepared before the cameras draw, so that what the overlay paints opaque hides the world under it.
void CpuScreenTarget::PrepareOverlay(const DrawList& overlay, Vector2Int size) {
  // Overlay positions are already screen pixels, so the default map leaves them unchanged.
  _overlayPlayer.Prepare(*_frame, overlay, Camera::PixelMap{}, Whole(size), true);
  _overlayPrepared = true;
}

void CpuScreenTarget::DrawCamera(const Camera& camera, const DrawList& list, const Rect& view, Vector2Int,
                                 ScreenFrameStats& stats) {
  // The frame is filled as the list plays, except under what it paints opaque.
  std::optional<Color32> clear;
  if (camera.clearFlags == ECameraClearFlags::SolidColor) clear = Color32::From(camera.backgroundColor);
  _player.Play(*_frame, list, camera.WorldToPixelMap(), view, true, clear,
               _overlayPrepared ? &_overlayPlayer.Cover() : nullptr);
  Count(_player.LastPlay(), stats);
}

void CpuScreenTarget::DrawOverlay(const DrawList& overlay, Vector2Int size, ScreenFrameStats& stats) {
  if (!_overlayPrepared) return;
  // No clear colour here: the cameras' pixels must stay under the overlay.
  _overlayPlayer.Draw(*_frame, overlay, Whole(size), std::nullopt);
  Count(_overlayPlayer.LastPlay(), stats);
}

void CpuScreenTarget::EndFrame() {
  if (_frame) _frame->MarkDirty();
}

void CpuScreenTarget::FillFrame(const Rect& pixels, Color32 color) {
  // Edges rounded to whole pixels, as the renderer's own fill does.
  const auto [x0, y0, x1, y1] = PixelRect::Rounded(pixels, _frame->width(), _frame->height());
  // An empty span must stop here, as a negative x1 - x0 would become a huge size_t count; an empty
  // y range just skips the loop.
  if (x0 >= x1) return;
  for (int y = y0; y < y1; ++y) FillPixels(_frame->row(y) + x0, static_cast<size_t>(x1 - x0), color);
}

void CpuScreenTarget::Count(const DrawListRasterizer::Stats& played, ScreenFrameStats& stats) {
  stats.batches += played.batches;
  stats.triangles += played.triangles;
  stats.copies += played.copies;
  stats.occluders += played.occluders;
}

// A window's renderer gets the frame as one streaming texture in its own layout (ARGB8888, top row
// first) and one copy.
void CpuScreenTarget::Present() {
  if (!_window || !_frame || !_frame->HasPixels()) return;
  const Vector2Int size{_frame->width(), _frame->height()};
  if (!_frameTexture || _frameTextureSize != size) {
    if (_frameTexture) SDL_DestroyTexture(_frameTexture);
    _frameTexture =
        SDL_CreateTexture(_window, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, size.x, size.y);
    // Noted even when creation fails; the null texture makes the next Present try again.
    _frameTextureSize = size;
    if (!_frameTexture) {
      Log::Error("ScreenRenderer: no frame texture ({})", SDL_GetError());
      return;
    }
    // The frame's alpha must not mix with what the window already holds.
    SDL_SetTextureBlendMode(_frameTexture, SDL_BLENDMODE_NONE);
  }
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(_frameTexture, nullptr, &pixels, &pitch) != 0) return;
  for (int y = 0; y < size.y; ++y) {
    const Color32* src = _frame->row(y);
    uint32_t* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) +
                                                static_cast<size_t>(size.y - 1 - y) * pitch);
    for (int x = 0; x < size.x; ++x) {
      const Color32 c = src[x];
      dst[x] = (uint32_t{c.a} << 24) | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
    }
  }
  SDL_UnlockTexture(_frameTexture);
  // A clip rectangle left on the renderer would cut the copy.
  SDL_RenderSetClipRect(_window, nullptr);
  SDL_RenderCopy(_window, _frameTexture, nullptr, nullptr);
  SDL_RenderPresent(_window);
}

Texture2DPtr CpuScreenTarget::ReadPixels() const {
  if (!_frame || !_frame->HasPixels()) return nullptr;
  auto frame = std::make_shared<Texture2D>(_frame->width(), _frame->height());
  frame->name = "screenshot";
  frame->pixels() = _frame->pixels();
  frame->Apply();
  return frame;
}

}  // namespace tulvi::engine
