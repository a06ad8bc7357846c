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
#include "engine/render/cpu_screen_target.h"
#include "engine/render/raster/rasterizer.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/sdl_screen_target.h"

namespace tulvi::engine {

namespace {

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
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (!renderer) {
    Log::Error("ScreenRenderer: no software renderer ({})", SDL_GetError());
    if (surface) SDL_FreeSurface(surface);
    return nullptr;
  }
  return std::unique_ptr<ScreenRenderer>(new ScreenRenderer(renderer, surface, path));
}

std::unique_ptr<ScreenRenderer> ScreenRenderer::CreateOrNull(SDL_Renderer* renderer, EDrawPath path) {
  if (!renderer) {
    Log::Error("ScreenRenderer: no renderer given");
    return nullptr;
  }
  return std::unique_ptr<ScreenRenderer>(new ScreenRenderer(renderer, nullptr, path));
}

ScreenRenderer::ScreenRenderer(SDL_Renderer* renderer, SDL_Surface* surface, EDrawPath path)
    : _renderer(renderer), _surface(surface), _textures(std::make_unique<SdlTextureCache>(renderer)) {
  if (path == EDrawPath::Auto) {
    SDL_RendererInfo info{};
    const bool software =
        surface || (SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0);
    path = software ? EDrawPath::Cpu : EDrawPath::Sdl;
  }
  if (path == EDrawPath::Cpu)
    _target = std::make_unique<CpuScreenTarget>(surface ? nullptr : renderer);
  else
    _target = std::make_unique<SdlScreenTarget>(renderer, surface, *_textures);
  ReportSize();
}

ScreenRenderer::~ScreenRenderer() {
  _target.reset();
  _textures.reset();
  if (_surface) {
    SDL_DestroyRenderer(_renderer);
    SDL_FreeSurface(_surface);
  }
}

Vector2Int ScreenRenderer::Size() const {
  int w = 0, h = 0;
  SDL_RenderGetLogicalSize(_renderer, &w, &h);
  if (w > 0 && h > 0) return {w, h};
  return OutputSize();
}

void ScreenRenderer::ApplyResolutionRequest() {
  auto request = Screen::TakeRequest();
  if (!request) return;
  if (request->size) {
    Vector2Int s = *request->size;
    if (_surface && (s.x != _surface->w || s.y != _surface->h)) {
      // Headless, the surface itself takes the new size; textures belong to the old renderer.
      SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, s.x, s.y, 32, SDL_PIXELFORMAT_ARGB8888);
      SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
      if (renderer) {
        // The CPU frame needs no renderer headless; SDL's drawing belongs to the old one.
        const bool sdl = !_target->OnCpu();
        if (sdl) _target.reset();
        _textures.reset();
        SDL_DestroyRenderer(_renderer);
        SDL_FreeSurface(_surface);
        _renderer = renderer;
        _surface = surface;
        _textures = std::make_unique<SdlTextureCache>(_renderer);
        if (sdl) _target = std::make_unique<SdlScreenTarget>(_renderer, _surface, *_textures);
      } else {
        Log::Warning("Screen: cannot change to {}x{} ({})", s.x, s.y, SDL_GetError());
        if (surface) SDL_FreeSurface(surface);
      }
    } else if (!_surface) {
      SDL_RenderSetLogicalSize(_renderer, s.x, s.y);
    }
  }
  SDL_Window* window = _surface ? nullptr : SDL_RenderGetWindow(_renderer);
  if (window && request->fullScreen != _fullScreen) {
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
  if (!_target->BeginFrame(size, CameraClearsFrame(size))) return;
  if (Engine* engine = Engine::Current()) _queue.Collect(engine->Scenes());
  std::vector<Camera*> cameras = Camera::allCameras();
  // Cameras with a target texture draw first, on the CPU, so the screen can show their textures.
  for (Camera* camera : cameras)
    if (camera->targetTexture()) CameraTextureRenderer::Render(*camera, _queue);
  const bool overlay = !_queue.Overlay().empty();
  const bool overlayFirst = overlay && _target->OverlayFirst();
  if (overlayFirst) {
    SubmitOverlay(size);
    _target->PrepareOverlay(_overlayList, size);
  }
  for (Camera* camera : cameras)
    if (!camera->targetTexture()) DrawCamera(*camera, size);
  if (overlay && !overlayFirst) SubmitOverlay(size);
  if (overlay) _target->DrawOverlay(_overlayList, size, _stats);
  _target->EndFrame();
}

void ScreenRenderer::DrawCamera(Camera& camera, Vector2Int size) {
  Rect view =
      Intersect(camera.pixelRect(), Rect{0, 0, static_cast<float>(size.x), static_cast<float>(size.y)});
  if (view.width <= 0 || view.height <= 0) return;
  ++_stats.cameras;
  _list.Clear();
  RenderView rv{&camera, size, camera.pixelRect()};
  for (Renderer* r : _queue.World()) {
    if (!r->IsVisibleTo(camera)) continue;
    r->Submit(_list, rv);
    ++_stats.renderers;
  }
  _target->DrawCamera(camera, _list, view, size, _stats);
}

void ScreenRenderer::SubmitOverlay(Vector2Int size) {
  _overlayList.Clear();
  RenderView rv{nullptr, size, {0, 0, static_cast<float>(size.x), static_cast<float>(size.y)}};
  for (Renderer* r : _queue.Overlay()) {
    r->Submit(_overlayList, rv);
    ++_stats.renderers;
  }
}

bool ScreenRenderer::CameraClearsFrame(Vector2Int size) const {
  const Rect whole{0, 0, static_cast<float>(size.x), static_cast<float>(size.y)};
  for (Camera* camera : Camera::allCameras()) {
    if (camera->targetTexture() || camera->clearFlags != ECameraClearFlags::SolidColor) continue;
    // Rounded as the fill rounds its edges.
    const Rect view = Intersect(camera->pixelRect(), whole);
    if (std::lround(view.xMin()) <= 0 && std::lround(view.yMin()) <= 0 &&
        std::lround(view.xMax()) >= size.x && std::lround(view.yMax()) >= size.y)
      return true;
  }
  return false;
}

void ScreenRenderer::Present() {
  _target->Present();
}

Texture2DPtr ScreenRenderer::ReadPixels() const {
  return _target->ReadPixels();
}

bool ScreenRenderer::SaveScreenshot(const std::filesystem::path& file) {
  DrawFrame();
  return WriteScreenshot(ReadPixels(), file);
}

void ScreenRenderer::RequestScreenshot(std::filesystem::path file) {
  _pendingShots.push_back(std::move(file));
}

}  // namespace tulvi::engine
