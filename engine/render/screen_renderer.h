#pragma once
// ScreenRenderer: draws the frame onto an SDL renderer in the Render phase: the screen is cleared black
// (what no camera covers stays black: letterbox bars), every camera without a target texture draws its
// renderers in depth order into its pixel rectangle, then the overlay renderers draw over everything.
// Textures reach SDL through an SdlTextureCache (uploaded only when changed).
//
//   auto screen = ScreenRenderer::CreateHeadlessOrNull({1280, 720});   // software renderer, no display
//   engine.AddSystem(screen.get(), {EFramePhase::FrameStart, EFramePhase::Render});
//   ...
//   screen->SaveScreenshot("/tmp/frame.png");
//
// Software drawing (headless, or a window whose renderer is SDL's software one) runs on the CPU
// rasterizer into one RGBA frame (DrawListRasterizer, the camera textures' player), which a window then
// gets as one texture upload and one copy; upright sprites drawn one texel per pixel land on whole pixels
// there. An accelerated renderer draws through SDL_Renderer (SdlBatchDrawer), textures reaching it through
// an SdlTextureCache (uploaded only when changed). Headless pixels are the same on every machine.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/frame_phase.h"
#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/raster/draw_list_rasterizer.h"
#include "engine/render/render_queue.h"
#include "engine/render/render_texture.h"
#include "engine/render/sdl_batch_drawer.h"
#include "engine/render/sdl_texture_cache.h"
#include "engine/render/texture.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace tulvi::engine {

class ScreenRenderer : public ISystem {
 public:
  // How the frame is drawn: Auto picks the CPU for SDL's software renderer (and headless), SDL_Renderer
  // calls otherwise. Sdl forces the SDL_Renderer path (tests of it on the software renderer).
  enum class EDrawPath { Auto, Cpu, Sdl };

  // A software renderer on a memory surface of size pixels; needs no video driver. Null (logged) when
  // SDL cannot make one.
  static std::unique_ptr<ScreenRenderer> CreateHeadlessOrNull(Vector2Int size = {1280, 720},
                                                              EDrawPath path = EDrawPath::Auto);
  // Draws through an existing renderer (a window's), which the caller keeps alive and destroys.
  static std::unique_ptr<ScreenRenderer> CreateOrNull(SDL_Renderer* renderer,
                                                      EDrawPath path = EDrawPath::Auto);
  ScreenRenderer(const ScreenRenderer&) = delete;
  ScreenRenderer& operator=(const ScreenRenderer&) = delete;
  ~ScreenRenderer() override;

  // FrameStart: applies a resolution request and reports the size (so Update sees this frame's size).
  // Render: draws the frame, takes the screenshots asked for, presents.
  void Tick(EFramePhase phase) override;
  // What Tick does at FrameStart; also run at the start of every DrawFrame.
  void Sync();

  // Draws the current state of the scenes without presenting (the pixels can then be read).
  void DrawFrame();
  void Present();
  // The pixels of the drawing surface as a texture (row 0 at the bottom); null when reading fails.
  // Headless, the last frame stays readable; with a window, read between DrawFrame and Present.
  Texture2DPtr ReadPixels() const;
  // Draws the current state and writes it as PNG; false (logged) when it cannot be written, or when its
  // folder does not exist (it is not created).
  bool SaveScreenshot(const std::filesystem::path& file);
  // Writes the next frame drawn by Tick as PNG (scripts and the harness use it).
  void RequestScreenshot(std::filesystem::path file);

  // Called from Sync whenever the drawing size changes (and on the first Sync): the size, and whether it
  // is a logical size that SDL scales to the window (pointer positions then arrive in that size).
  void SetSizeListener(std::function<void(Vector2Int size, bool logical)> listener) {
    _sizeListener = std::move(listener);
    _reportedSize = {-1, -1};
  }

  // Drawing surface size in pixels (the logical size after Screen::SetResolution).
  Vector2Int Size() const;
  // The pixels the frame is shown on: the window's drawing area, or the surface headless.
  Vector2Int OutputSize() const;
  bool IsHeadless() const { return _surface != nullptr; }
  // Whether frames are drawn on the CPU rasterizer (then Textures() stays empty).
  bool DrawsOnCpu() const { return _cpu; }
  SDL_Renderer* SdlRenderer() const { return _renderer; }
  SdlTextureCache& Textures() { return *_textures; }

  struct FrameStats {
    int cameras = 0;
    int renderers = 0;  // submits, summed over cameras and the overlay
    int batches = 0;    // draw-list batches played
    int copies = 0;     // quads drawn as texture copies (one texel per pixel on the CPU)
    int occluders = 0;  // batches hiding pixels of earlier ones (CPU frames)
    int geometryCalls = 0;
    int triangles = 0;
  };
  const FrameStats& LastFrame() const { return _stats; }

 private:
  ScreenRenderer(SDL_Renderer* renderer, SDL_Surface* surface, EDrawPath path);
  void ApplyResolutionRequest();
  // Reports the drawing size, the mode and the output size to Screen; returns the drawing size.
  Vector2Int ReportSize();
  void DrawCamera(Camera& camera, Vector2Int size);
  void DrawOverlay(Vector2Int size);
  void PrepareOverlay(Vector2Int size);
  void SubmitOverlay(DrawList& list, Vector2Int size);
  void CountPlay(const DrawListRasterizer::Stats& played);
  // Plays the list back; positions go through map (world -> pixels, origin bottom-left).
  void Flush(const DrawList& list, const Vector2& origin, const Vector2& axisX, const Vector2& axisY,
             const Rect& viewClip, Vector2Int size);
  bool SetClip(const Rect& pixels, Vector2Int size);
  // The CPU frame: a fill of the whole or part of it, a list played into it, the upload to a window.
  void FillFrame(const Rect& pixels, Color32 color);
  void PlayOnCpu(const DrawList& list, const Camera::PixelMap& map, const Rect& view,
                 std::optional<Color32> clear = std::nullopt);
  // Whether a camera fills the whole CPU frame with its background, so no black is needed under it.
  bool CameraClearsFrame(Vector2Int size) const;
  void UploadFrame();

  SDL_Renderer* _renderer = nullptr;
  SDL_Surface* _surface = nullptr;  // headless only; the renderer is then owned
  std::unique_ptr<SdlTextureCache> _textures;
  RenderQueue _queue;
  DrawList _list;
  std::vector<SDL_Vertex> _scratch;
  SdlBatchDrawer _drawer;
  bool _cpu = false;
  RenderTexturePtr _frame;               // the CPU frame, row 0 at the bottom
  SDL_Texture* _frameTexture = nullptr;  // its copy on a window's renderer
  Vector2Int _frameTextureSize{0, 0};
  DrawListRasterizer _player;
  // The overlay on the CPU: prepared before the cameras draw, so that they leave alone what it paints
  // opaque, drawn after them.
  DrawListRasterizer _overlayPlayer;
  DrawList _overlayList;
  bool _overlayPrepared = false;
  std::vector<std::filesystem::path> _pendingShots;
  FrameStats _stats;
  bool _fullScreen = false;
  std::function<void(Vector2Int, bool)> _sizeListener;
  Vector2Int _reportedSize{-1, -1};
};

}  // namespace tulvi::engine
