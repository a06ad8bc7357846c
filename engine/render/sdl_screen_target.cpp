/*
 * Draws a frame through SDL renderer calls: the target is blacked, then each camera's list and the
 * overlay's list go through Flush. Flush walks a list in batch order, moves vertices from
 * bottom-left to SDL's top-left pixels and hands them to the batch drawer. Clip, draw colour and
 * blend mode are state kept in the renderer between calls, so a step sets what it depends on
 * before drawing.
 */
#include "engine/render/sdl_screen_target.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/render/raster/rasterizer.h"

namespace tulvi::engine {

namespace {

// Alpha leaves the switch for the final return, so a value outside the enum blends by alpha too.
SDL_BlendMode ToSdl(EDrawBlend blend) {
  switch (blend) {
    case EDrawBlend::Additive:
      return SDL_BLENDMODE_ADD;
    case EDrawBlend::Multiply:
      return SDL_BLENDMODE_MOD;
    case EDrawBlend::Alpha:
      break;
  }
  return SDL_BLENDMODE_BLEND;
}

// Pixel rectangle (origin bottom-left) to SDL's (origin top-left), edges rounded to whole pixels.
SDL_Rect ToSdlRect(const Rect& r, int height) {
  // Rounding edges, not widths, lets neighbours meet without a gap: x 0 to 100.5 and 100.5 to 200
  // share edge 101, giving widths 101 and 99. With height 720, y 100 to 300 becomes top 420,
  // height 200.
  int x0 = static_cast<int>(std::lround(r.xMin())), x1 = static_cast<int>(std::lround(r.xMax()));
  int y0 = static_cast<int>(std::lround(r.yMin())), y1 = static_cast<int>(std::lround(r.yMax()));
  return {x0, height - y1, x1 - x0, y1 - y0};
}

}  // namespace

bool SdlScreenTarget::BeginFrame(Vector2Int, bool) {
  SDL_RenderSetClipRect(_renderer, nullptr);
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
  SDL_RenderClear(_renderer);
  return true;
}

void SdlScreenTarget::DrawCamera(const Camera& camera, const DrawList& list, const Rect& view,
                                 Vector2Int size, ScreenFrameStats& stats) {
  // SetClip also rejects an empty view. With other clear flags nothing is filled, so earlier
  // drawing stays under this camera.
  if (camera.clearFlags == ECameraClearFlags::SolidColor && SetClip(view, size)) {
    Color32 c = Color32::From(camera.backgroundColor);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
    SDL_Rect r = ToSdlRect(view, size.y);
    SDL_RenderFillRect(_renderer, &r);
  }
  Flush(list, camera.WorldToPixelMap(), view, size, stats);
}

void SdlScreenTarget::DrawOverlay(const DrawList& overlay, Vector2Int size, ScreenFrameStats& stats) {
  Flush(overlay, Camera::PixelMap{}, {0, 0, static_cast<float>(size.x), static_cast<float>(size.y)}, size,
        stats);
}

void SdlScreenTarget::EndFrame() {
  SDL_RenderSetClipRect(_renderer, nullptr);
  _textures->Sweep();
}

void SdlScreenTarget::Present() {
  SDL_RenderPresent(_renderer);
}

// On false the previous clip is still set, so the caller must skip its drawing.
bool SdlScreenTarget::SetClip(const Rect& pixels, Vector2Int size) {
  SDL_Rect r = ToSdlRect(pixels, size.y);
  if (r.w <= 0 || r.h <= 0) return false;
  SDL_RenderSetClipRect(_renderer, &r);
  return true;
}

void SdlScreenTarget::Flush(const DrawList& list, const Camera::PixelMap& map, const Rect& viewClip,
                            Vector2Int size, ScreenFrameStats& stats) {
  const float height = static_cast<float>(size.y);
  SdlBatchDrawer::Counts counts;
  for (const DrawList::Batch& b : list.Batches()) {
    Rect clip = b.state.clip ? Intersect(viewClip, *b.state.clip) : viewClip;
    if (!SetClip(clip, size)) continue;
    SDL_Texture* texture = nullptr;
    Vector2Int texSize{0, 0};
    bool opaque = false;
    const DrawVertex* src = list.Vertices().data() + b.firstVertex;
    if (b.state.texture) {
      texture = _textures->Get(b.state.texture, &opaque);
      // A batch whose texture cannot be had is dropped, not drawn in plain colours, and stays out
      // of the batch count.
      if (!texture) continue;
      texSize = {b.state.texture->width(), b.state.texture->height()};
      // Opaque texels under opaque vertex colours need no blending (a large backdrop copies much faster).
      for (uint32_t i = 0; opaque && i < b.vertexCount; ++i) opaque = src[i].color.a == 255;
      // Additive and multiply need the pixels beneath even when the source is opaque, so only
      // Alpha can become a plain overwrite.
      bool replace = opaque && b.state.blend == EDrawBlend::Alpha;
      // SDL keeps this mode on the texture, and batches sharing one may blend differently, so it
      // is set per batch.
      SDL_SetTextureBlendMode(texture, replace ? SDL_BLENDMODE_NONE : ToSdl(b.state.blend));
    } else {
      SDL_SetRenderDrawBlendMode(_renderer, ToSdl(b.state.blend));
    }
    // The scratch holds this batch alone, so its indices must count from its first vertex.
    _scratch.resize(b.vertexCount);
    for (uint32_t i = 0; i < b.vertexCount; ++i) {
      Vector2 p = map.Apply(src[i].position);
      SDL_Vertex& v = _scratch[i];
      v.position = {p.x, height - p.y};
      v.color = {src[i].color.r, src[i].color.g, src[i].color.b, src[i].color.a};
      v.tex_coord = {src[i].uv.x, 1.0f - src[i].uv.y};
    }
    _drawer.Draw(texture, texSize, _scratch.data(), list.Indices().data() + b.firstIndex,
                 static_cast<int>(b.indexCount), ToSdlRect(clip, size.y), counts);
    ++stats.batches;
  }
  stats.copies += counts.copies;
  stats.geometryCalls += counts.geometryCalls;
  stats.triangles += counts.triangles;
}

Texture2DPtr SdlScreenTarget::ReadPixels() const {
  Vector2Int out;
  if (_surface) {
    out = {_surface->w, _surface->h};
  } else {
    SDL_GetRendererOutputSize(_renderer, &out.x, &out.y);
  }
  if (out.x <= 0 || out.y <= 0) return nullptr;
  std::vector<Color32> top(static_cast<size_t>(out.x) * out.y);
  // The whole output in its own pixels, bars included: a logical size would clip the read to its viewport
  // (and scale it), so it is lifted for the read and put back.
  int lw = 0, lh = 0;
  SDL_RenderGetLogicalSize(_renderer, &lw, &lh);
  if (lw > 0) SDL_RenderSetLogicalSize(_renderer, 0, 0);
  const SDL_Rect all{0, 0, out.x, out.y};
  const int read = SDL_RenderReadPixels(_renderer, &all, SDL_PIXELFORMAT_RGBA32, top.data(), out.x * 4);
  // Restored before the result is checked, so a failed read keeps the logical size too.
  if (lw > 0) SDL_RenderSetLogicalSize(_renderer, lw, lh);
  if (read != 0) {
    Log::Error("ScreenRenderer: cannot read the frame ({})", SDL_GetError());
    return nullptr;
  }
  auto frame = std::make_shared<Texture2D>(out.x, out.y);
  frame->name = "screenshot";
  // SDL's first row is the top one: at height 720, frame row 0 takes row 719.
  for (int y = 0; y < out.y; ++y)
    std::copy_n(top.data() + static_cast<size_t>(out.y - 1 - y) * out.x, out.x, frame->row(y));
  frame->Apply();
  return frame;
}

}  // namespace tulvi::engine
