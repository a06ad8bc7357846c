/*
 * Draws the frame in one of two ways: the CPU path rasterizes into _frame, which a window then
 * receives as one texture, and the SDL path hands each batch to an SdlBatchDrawer. Both apply
 * pending resolution requests first, then collect the render queue, draw the cameras with target
 * textures, the screen cameras and last the overlay. _list is refilled for each camera, and _stats
 * adds up over the whole frame. Engine pixels count from the bottom-left and SDL's from the
 * top-left, so rows and y coordinates are flipped wherever the two meet.
 */
#include "engine/render/screen_renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/camera_texture_renderer.h"
#include "engine/render/raster/rasterizer.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"

namespace tulvi::engine {

namespace {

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

// Rectangles that do not overlap give a width or height of zero, never a negative one, so callers
// can test for emptiness with <= 0.
Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Pixel rectangle (origin bottom-left) to SDL's (origin top-left), edges rounded to whole pixels.
SDL_Rect ToSdlRect(const Rect& r, int height) {
  // Rounds the edges rather than the size, so two rectangles sharing an edge neither overlap nor
  // leave a gap. The top edge becomes SDL's y: with height 720, y from 100 to 300 gives y = 420
  // and h = 200.
  int x0 = static_cast<int>(std::lround(r.xMin())), x1 = static_cast<int>(std::lround(r.xMax()));
  int y0 = static_cast<int>(std::lround(r.yMin())), y1 = static_cast<int>(std::lround(r.yMax()));
  return {x0, height - y1, x1 - x0, y1 - y0};
}

// Copies row by row because the surface stores its top row first and its pitch may be larger than
// width * 4.
bool WritePng(const Texture& t, const std::filesystem::path& file) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, t.width(), t.height(), 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  for (int y = 0; y < t.height(); ++y)
    std::memcpy(static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(t.height() - 1 - y) * s->pitch,
                t.row(y), static_cast<size_t>(t.width()) * 4);
  bool ok = IMG_SavePNG(s, file.string().c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

// Writes the frame as a PNG file, logged either way. A folder that does not exist is not created: it is
// more likely mistyped than wanted.
bool WriteScreenshot(const Texture2DPtr& frame, const std::filesystem::path& file) {
  // The error code overload keeps is_directory from throwing; a failed query counts as a missing
  // folder. A bare file name has no parent path and skips the check.
  std::error_code ec;
  if (file.has_parent_path() && !std::filesystem::is_directory(file.parent_path(), ec)) {
    Log::Error("screenshot {} not written: the folder {} does not exist", file.string(),
               file.parent_path().string());
    return false;
  }
  if (!frame || !WritePng(*frame, file)) {
    Log::Error("screenshot {} could not be written ({})", file.string(), SDL_GetError());
    return false;
  }
  Log::Info("screenshot written to {}", file.string());
  return true;
}

}  // namespace

std::unique_ptr<ScreenRenderer> ScreenRenderer::CreateHeadlessOrNull(Vector2Int size, EDrawPath path) {
  if (size.x < 1 || size.y < 1) {
    Log::Error("ScreenRenderer: headless size {}x{} refused", size.x, size.y);
    return nullptr;
  }
  // The surface passes to the ScreenRenderer together with its renderer. Until then it is freed
  // here on failure, after the log line has read SDL's error.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (!renderer) {
    Log::Error("ScreenRenderer: no software renderer ({})", SDL_GetError());
    if (surface) SDL_FreeSurface(surface);
    return nullptr;
  }
  return std::unique_ptr<ScreenRenderer>(new ScreenRenderer(renderer, surface, path));
}

// The null surface marks the renderer as borrowed: the destructor leaves it alive, and the caller
// must keep it alive for as long as this object uses it.
std::unique_ptr<ScreenRenderer> ScreenRenderer::CreateOrNull(SDL_Renderer* renderer, EDrawPath path) {
  if (!renderer) {
    Log::Error("ScreenRenderer: no renderer given");
    return nullptr;
  }
  return std::unique_ptr<ScreenRenderer>(new ScreenRenderer(renderer, nullptr, path));
}

ScreenRenderer::ScreenRenderer(SDL_Renderer* renderer, SDL_Surface* surface, EDrawPath path)
    : _renderer(renderer),
      _surface(surface),
      _textures(std::make_unique<SdlTextureCache>(renderer)),
      _drawer(renderer) {
  // Auto picks the CPU path when SDL would draw in software anyway: for a headless surface, or a
  // renderer that carries the software flag. If the info query fails, the SDL path is taken.
  if (path == EDrawPath::Auto) {
    SDL_RendererInfo info{};
    const bool software =
        surface || (SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0);
    path = software ? EDrawPath::Cpu : EDrawPath::Sdl;
  }
  _cpu = path == EDrawPath::Cpu;
  ReportSize();
}

// Textures go before the renderer, because destroying an SDL renderer also frees its textures and
// would leave the pointers held here dangling. The software renderer in turn goes before the
// surface it draws into.
ScreenRenderer::~ScreenRenderer() {
  _textures.reset();
  if (_frameTexture) SDL_DestroyTexture(_frameTexture);
  if (_surface) {
    SDL_DestroyRenderer(_renderer);
    SDL_FreeSurface(_surface);
  }
}

// SDL reports a logical size of 0 x 0 when none is set, and the output size then stands in. A 1920
// x 1080 window with a logical size of 1280 x 720 gives 1280 x 720.
Vector2Int ScreenRenderer::Size() const {
  int w = 0, h = 0;
  SDL_RenderGetLogicalSize(_renderer, &w, &h);
  if (w > 0 && h > 0) return {w, h};
  return OutputSize();
}

void ScreenRenderer::ApplyResolutionRequest() {
  // Taking the request also clears it, so one that cannot be applied is logged and dropped rather
  // than tried again every frame.
  auto request = Screen::TakeRequest();
  if (!request) return;
  if (request->size) {
    Vector2Int s = *request->size;
    if (_surface && (s.x != _surface->w || s.y != _surface->h)) {
      // Headless, the surface itself takes the new size; textures belong to the old renderer.
      SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, s.x, s.y, 32, SDL_PIXELFORMAT_ARGB8888);
      // The new surface and renderer are made before the old ones are torn down, so a failure
      // leaves the current pair working.
      SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
      if (renderer) {
        _textures.reset();
        if (_frameTexture) SDL_DestroyTexture(_frameTexture);
        _frameTexture = nullptr;
        SDL_DestroyRenderer(_renderer);
        SDL_FreeSurface(_surface);
        _renderer = renderer;
        _surface = surface;
        // The cache and the drawer were built on the renderer just destroyed, so both are made
        // anew.
        _textures = std::make_unique<SdlTextureCache>(_renderer);
        _drawer = SdlBatchDrawer(_renderer);
      } else {
        Log::Warning("Screen: cannot change to {}x{} ({})", s.x, s.y, SDL_GetError());
        if (surface) SDL_FreeSurface(surface);
      }
    } else if (!_surface) {
      // For a window only the logical size changes; SDL then scales the drawing to the output and
      // adds bars where the proportions differ.
      SDL_RenderSetLogicalSize(_renderer, s.x, s.y);
    }
  }
  SDL_Window* window = _surface ? nullptr : SDL_RenderGetWindow(_renderer);
  if (window && request->fullScreen != _fullScreen) {
    // The desktop flavour of full screen keeps the display's own mode, so the drawing resolution
    // still depends on the logical size alone. _fullScreen changes only on success.
    if (SDL_SetWindowFullscreen(window, request->fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) {
      _fullScreen = request->fullScreen;
    } else {
      Log::Warning("Screen: full screen {} refused ({})", request->fullScreen, SDL_GetError());
    }
  }
  Log::Info("Screen: {}x{}{}", Size().x, Size().y, _fullScreen ? ", full screen" : "");
}

Vector2Int ScreenRenderer::OutputSize() const {
  if (_surface) return {_surface->w, _surface->h};
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(_renderer, &w, &h);
  return {w, h};
}

Vector2Int ScreenRenderer::ReportSize() {
  // The window may change mode without a request of ours (the window manager's own full-screen key).
  SDL_Window* window = _surface ? nullptr : SDL_RenderGetWindow(_renderer);
  _fullScreen = window && (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
  const Vector2Int size = Size();
  Screen::Report(size, _fullScreen, OutputSize());
  return size;
}

// Called both at FrameStart and from DrawFrame, so a request made between the two still takes
// effect before that frame is drawn. The listener hears only of changes; its second argument is
// true when a window has a logical size set.
void ScreenRenderer::Sync() {
  ApplyResolutionRequest();
  const Vector2Int size = ReportSize();
  if (size != _reportedSize) {
    _reportedSize = size;
    int lw = 0, lh = 0;
    SDL_RenderGetLogicalSize(_renderer, &lw, &lh);
    if (_sizeListener) _sizeListener(size, !_surface && lw > 0);
  }
}

void ScreenRenderer::Tick(EFramePhase phase) {
  if (phase == EFramePhase::FrameStart) Sync();
  if (phase != EFramePhase::Render) return;
  DrawFrame();
  if (!_pendingShots.empty()) {
    // The pixels must be read before Present, since SDL does not keep the back buffer's contents
    // after presenting. One read serves all the pending files.
    Texture2DPtr frame = ReadPixels();
    for (const auto& file : _pendingShots) WriteScreenshot(frame, file);
    _pendingShots.clear();
  }
  Present();
}

void ScreenRenderer::DrawFrame() {
  Sync();
  Vector2Int size = Size();
  _stats = {};

  if (_cpu) {
    // A size change replaces the frame. If no frame can be made, _frame stays null, and
    // UploadFrame and ReadPixels then have nothing to work on.
    if (!_frame || _frame->width() != size.x || _frame->height() != size.y) {
      _frame = RenderTexture::CreateOrNull(size.x, size.y, "screen");
      if (!_frame) return;
    }
    _frame->Create();
    // The black fill is skipped when a camera's own clear will cover every pixel, which saves
    // writing the whole frame twice.
    if (!CameraClearsFrame(size))
      FillFrame({0, 0, static_cast<float>(size.x), static_cast<float>(size.y)}, {0, 0, 0, 255});
  } else {
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    SDL_RenderClear(_renderer);
  }

  if (Engine* engine = Engine::Current()) _queue.Collect(engine->Scenes());
  std::vector<Camera*> cameras = Camera::allCameras();
  // Cameras with a target texture draw first, on the CPU, so the screen can show their textures.
  for (Camera* camera : cameras)
    if (camera->targetTexture()) CameraTextureRenderer::Render(*camera, _queue);
  // Reset every frame because PrepareOverlay returns early when there is no overlay; a flag left
  // set would make the cameras use the cover of an earlier overlay.
  _overlayPrepared = false;
  if (_cpu) PrepareOverlay(size);
  for (Camera* camera : cameras)
    if (!camera->targetTexture()) DrawCamera(*camera, size);
  DrawOverlay(size);
  if (_cpu) {
    _frame->MarkDirty();
    return;
  }
  SDL_RenderSetClipRect(_renderer, nullptr);
  _textures->Sweep();
}

void ScreenRenderer::DrawCamera(Camera& camera, Vector2Int size) {
  // The view is cut to the screen for clearing and clipping, while the RenderView below carries
  // the camera's uncut rectangle. A camera entirely off the screen is neither drawn nor counted.
  Rect view =
      Intersect(camera.pixelRect(), Rect{0, 0, static_cast<float>(size.x), static_cast<float>(size.y)});
  if (view.width <= 0 || view.height <= 0) return;
  ++_stats.cameras;
  // The CPU frame is filled as the list plays, except under what it paints opaque.
  if (!_cpu && camera.clearFlags == ECameraClearFlags::SolidColor && SetClip(view, size)) {
    Color32 c = Color32::From(camera.backgroundColor);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
    SDL_Rect r = ToSdlRect(view, size.y);
    SDL_RenderFillRect(_renderer, &r);
  }
  _list.Clear();
  RenderView rv{&camera, size, camera.pixelRect()};
  for (Renderer* r : _queue.World()) {
    if (!r->IsVisibleTo(camera)) continue;
    r->Submit(_list, rv);
    ++_stats.renderers;
  }
  Camera::PixelMap map = camera.WorldToPixelMap();
  if (_cpu && camera.clearFlags == ECameraClearFlags::SolidColor)
    PlayOnCpu(_list, map, view, Color32::From(camera.backgroundColor));
  else if (_cpu)
    PlayOnCpu(_list, map, view);
  else
    Flush(_list, map.origin, map.axisX, map.axisY, view, size);
}

void ScreenRenderer::SubmitOverlay(DrawList& list, Vector2Int size) {
  list.Clear();
  RenderView rv{nullptr, size, {0, 0, static_cast<float>(size.x), static_cast<float>(size.y)}};
  for (Renderer* r : _queue.Overlay()) {
    r->Submit(list, rv);
    ++_stats.renderers;
  }
}

// On the CPU the overlay is prepared before the cameras draw, so that what it paints opaque hides the
// world under it.
void ScreenRenderer::PrepareOverlay(Vector2Int size) {
  if (_queue.Overlay().empty()) return;
  // The overlay has its own list because each camera clears _list between this Prepare and the
  // Draw in DrawOverlay that plays it.
  SubmitOverlay(_overlayList, size);
  _overlayPlayer.Prepare(*_frame, _overlayList, Camera::PixelMap{},
                         {0, 0, static_cast<float>(size.x), static_cast<float>(size.y)}, true);
  _overlayPrepared = true;
}

void ScreenRenderer::DrawOverlay(Vector2Int size) {
  const Rect whole{0, 0, static_cast<float>(size.x), static_cast<float>(size.y)};
  if (_overlayPrepared) {
    _overlayPlayer.Draw(*_frame, _overlayList, whole, std::nullopt);
    CountPlay(_overlayPlayer.LastPlay());
  } else if (!_cpu && !_queue.Overlay().empty()) {
    SubmitOverlay(_list, size);
    // Overlay positions are already screen pixels, so the axes passed leave them unchanged. _list
    // is free to reuse here, as the cameras have finished with it.
    Flush(_list, {0, 0}, {1, 0}, {0, 1}, whole, size);
  }
}

void ScreenRenderer::FillFrame(const Rect& pixels, Color32 color) {
  // Edges rounded to whole pixels, as the renderer's own fill does.
  const auto [x0, y0, x1, y1] = PixelRect::Rounded(pixels, _frame->width(), _frame->height());
  // An empty span must stop here: x1 - x0 would be negative, and its cast to size_t would turn
  // into a huge count.
  if (x0 >= x1) return;
  for (int y = y0; y < y1; ++y) FillPixels(_frame->row(y) + x0, static_cast<size_t>(x1 - x0), color);
}

// True when one camera alone clears the whole frame. Two cameras that each clear half of it do not
// count, and the black fill then runs although they cover everything together.
bool ScreenRenderer::CameraClearsFrame(Vector2Int size) const {
  const Rect whole{0, 0, static_cast<float>(size.x), static_cast<float>(size.y)};
  for (Camera* camera : Camera::allCameras()) {
    if (camera->targetTexture() || camera->clearFlags != ECameraClearFlags::SolidColor) continue;
    // Rounded as the fill rounds its edges.
    const Rect view = Intersect(camera->pixelRect(), whole);
    // In a frame 1280 wide, a view from x = 0.4 to 1279.6 rounds to 0 and 1280 and so covers the
    // full width; one ending at 1279.4 leaves the last column uncovered.
    if (std::lround(view.xMin()) <= 0 && std::lround(view.yMin()) <= 0 &&
        std::lround(view.xMax()) >= size.x && std::lround(view.yMax()) >= size.y)
      return true;
  }
  return false;
}

void ScreenRenderer::PlayOnCpu(const DrawList& list, const Camera::PixelMap& map, const Rect& view,
                               std::optional<Color32> clear) {
  // The overlay's cover is passed only if it was prepared for this frame; a null pointer means
  // nothing is hidden.
  _player.Play(*_frame, list, map, view, true, clear, _overlayPrepared ? &_overlayPlayer.Cover() : nullptr);
  CountPlay(_player.LastPlay());
}

// The player reports one play at a time, so the counts are added after each camera and after the
// overlay.
void ScreenRenderer::CountPlay(const DrawListRasterizer::Stats& played) {
  _stats.batches += played.batches;
  _stats.triangles += played.triangles;
  _stats.copies += played.copies;
  _stats.occluders += played.occluders;
}

// A window's renderer gets the frame as one streaming texture in its own layout (ARGB8888, top row
// first) and one copy.
void ScreenRenderer::UploadFrame() {
  if (!_frame || !_frame->HasPixels()) return;
  const Vector2Int size{_frame->width(), _frame->height()};
  if (!_frameTexture || _frameTextureSize != size) {
    if (_frameTexture) SDL_DestroyTexture(_frameTexture);
    _frameTexture =
        SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, size.x, size.y);
    _frameTextureSize = size;
    // The size is stored even when creation fails; the null texture alone makes the next upload
    // try again.
    if (!_frameTexture) {
      Log::Error("ScreenRenderer: no frame texture ({})", SDL_GetError());
      return;
    }
    // The frame replaces what is on the target, so its alpha must not blend with what was there
    // before.
    SDL_SetTextureBlendMode(_frameTexture, SDL_BLENDMODE_NONE);
  }
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(_frameTexture, nullptr, &pixels, &pitch) != 0) return;
  for (int y = 0; y < size.y; ++y) {
    const Color32* src = _frame->row(y);
    // Rows go in from the last to the first, stepping by the pitch SDL returns, which may be more
    // than size.x * 4 bytes.
    uint32_t* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) +
                                                static_cast<size_t>(size.y - 1 - y) * pitch);
    for (int x = 0; x < size.x; ++x) {
      const Color32 c = src[x];
      // Packs the channels as one ARGB word: r = 1, g = 2, b = 3, a = 255 gives 0xFF010203.
      dst[x] = (uint32_t{c.a} << 24) | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
    }
  }
  SDL_UnlockTexture(_frameTexture);
  SDL_RenderSetClipRect(_renderer, nullptr);
  SDL_RenderCopy(_renderer, _frameTexture, nullptr, nullptr);
}

// Returns false when rounding leaves no pixel, and the previous clip then stays set, so the caller
// must skip its drawing.
bool ScreenRenderer::SetClip(const Rect& pixels, Vector2Int size) {
  SDL_Rect r = ToSdlRect(pixels, size.y);
  if (r.w <= 0 || r.h <= 0) return false;
  SDL_RenderSetClipRect(_renderer, &r);
  return true;
}

void ScreenRenderer::Flush(const DrawList& list, const Vector2& origin, const Vector2& axisX,
                           const Vector2& axisY, const Rect& viewClip, Vector2Int size) {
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
      // Sets opaque from the texture; the loop below then lowers it at the first vertex whose
      // alpha is under 255.
      texture = _textures->Get(b.state.texture, &opaque);
      if (!texture) continue;
      texSize = {b.state.texture->width(), b.state.texture->height()};
      // Opaque texels under opaque vertex colours need no blending (a large backdrop copies much faster).
      for (uint32_t i = 0; opaque && i < b.vertexCount; ++i) opaque = src[i].color.a == 255;
      // Only alpha blending can become a plain copy. Additive and multiply need the pixels
      // underneath even when the source is opaque.
      bool replace = opaque && b.state.blend == EDrawBlend::Alpha;
      // SDL keeps the blend mode on the texture, and batches sharing a cached texture may blend
      // differently, so it is set for each batch. Geometry without a texture takes the renderer's
      // draw blend mode instead.
      SDL_SetTextureBlendMode(texture, replace ? SDL_BLENDMODE_NONE : ToSdl(b.state.blend));
    } else {
      SDL_SetRenderDrawBlendMode(_renderer, ToSdl(b.state.blend));
    }
    _scratch.resize(b.vertexCount);
    for (uint32_t i = 0; i < b.vertexCount; ++i) {
      // The map turns list positions into pixels from the bottom-left; y is flipped after that, so
      // with height 720 a pixel y of 100 becomes 620. The v coordinate is flipped as well, 0
      // becoming 1.
      Vector2 p = origin + axisX * src[i].position.x + axisY * src[i].position.y;
      SDL_Vertex& v = _scratch[i];
      v.position = {p.x, height - p.y};
      v.color = {src[i].color.r, src[i].color.g, src[i].color.b, src[i].color.a};
      v.tex_coord = {src[i].uv.x, 1.0f - src[i].uv.y};
    }
    // _scratch holds this batch's vertices alone, so the indices must count from the batch's first
    // vertex, not from the start of the list.
    _drawer.Draw(texture, texSize, _scratch.data(), list.Indices().data() + b.firstIndex,
                 static_cast<int>(b.indexCount), ToSdlRect(clip, size.y), counts);
    ++_stats.batches;
  }
  _stats.copies += counts.copies;
  _stats.geometryCalls += counts.geometryCalls;
  _stats.triangles += counts.triangles;
}

void ScreenRenderer::Present() {
  if (_cpu && _surface) return;  // headless: the frame is read from the CPU copy
  if (_cpu) UploadFrame();
  SDL_RenderPresent(_renderer);
}

Texture2DPtr ScreenRenderer::ReadPixels() const {
  if (_cpu) {
    if (!_frame || !_frame->HasPixels()) return nullptr;
    auto frame = std::make_shared<Texture2D>(_frame->width(), _frame->height());
    frame->name = "screenshot";
    // Both textures store their bottom row first, so the pixels are copied without the flip that
    // the SDL path needs below.
    frame->pixels() = _frame->pixels();
    frame->Apply();
    return frame;
  }
  Vector2Int out;
  if (_surface) {
    out = {_surface->w, _surface->h};
  } else {
    SDL_GetRendererOutputSize(_renderer, &out.x, &out.y);
  }
  if (out.x <= 0 || out.y <= 0) return nullptr;
  std::vector<Color32> top(static_cast<size_t>(out.x) * out.y);
  // Read the whole output, bars included, whatever logical size is set.
  SDL_Rect all{0, 0, out.x, out.y};
  int lw = 0, lh = 0;
  SDL_RenderGetLogicalSize(_renderer, &lw, &lh);
  SDL_Rect* area = lw > 0 ? nullptr : &all;
  if (lw > 0) {
    out = {lw, lh};
    top.resize(static_cast<size_t>(lw) * lh);
  }
  if (SDL_RenderReadPixels(_renderer, area, SDL_PIXELFORMAT_RGBA32, top.data(), out.x * 4) != 0) {
    Log::Error("ScreenRenderer: cannot read the frame ({})", SDL_GetError());
    return nullptr;
  }
  auto frame = std::make_shared<Texture2D>(out.x, out.y);
  frame->name = "screenshot";
  // SDL returns the top row first, so the rows are turned over to match the texture.
  for (int y = 0; y < out.y; ++y)
    std::copy_n(top.data() + static_cast<size_t>(out.y - 1 - y) * out.x, out.x, frame->row(y));
  frame->Apply();
  return frame;
}

// Draws a new frame without presenting it, so it works outside Tick and the window keeps showing
// its last picture.
bool ScreenRenderer::SaveScreenshot(const std::filesystem::path& file) {
  DrawFrame();
  return WriteScreenshot(ReadPixels(), file);
}

// Only queues the file: the next Render tick writes it from the frame it has just drawn. A missing
// folder is found out then, and the failure appears in the log, not to the caller.
void ScreenRenderer::RequestScreenshot(std::filesystem::path file) {
  _pendingShots.push_back(std::move(file));
}

}  // namespace tulvi::engine
