#pragma once
// CpuScreenTarget: frames drawn on the CPU rasterizer into one RGBA frame (DrawListRasterizer, the camera
// textures' player), which a window then gets as one texture upload and one copy; upright sprites drawn
// one texel per pixel land on whole pixels there. Headless, the pixels are the same on every machine.
#include "engine/render/raster/draw_list_rasterizer.h"
#include "engine/render/render_texture.h"
#include "engine/render/screen_target.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace tulvi::engine {

class CpuScreenTarget : public IScreenTarget {
 public:
  // renderer: a window's (the frame is copied there), or null headless.
  explicit CpuScreenTarget(SDL_Renderer* window) : _window(window) {}
  ~CpuScreenTarget() override;
  CpuScreenTarget(const CpuScreenTarget&) = delete;
  CpuScreenTarget& operator=(const CpuScreenTarget&) = delete;

  bool OnCpu() const override { return true; }
  bool BeginFrame(Vector2Int size, bool cameraFillsFrame) override;
  bool OverlayFirst() const override { return true; }
  void PrepareOverlay(const DrawList& overlay, Vector2Int size) override;
  void DrawCamera(const Camera& camera, const DrawList& list, const Rect& view, Vector2Int size,
                  ScreenFrameStats& stats) override;
  void DrawOverlay(const DrawList& overlay, Vector2Int size, ScreenFrameStats& stats) override;
  void EndFrame() override;
  void Present() override;
  Texture2DPtr ReadPixels() const override;

 private:
  void FillFrame(const Rect& pixels, Color32 color);
  static void Count(const DrawListRasterizer::Stats& played, ScreenFrameStats& stats);

  SDL_Renderer* _window;
  RenderTexturePtr _frame;               // row 0 at the bottom
  SDL_Texture* _frameTexture = nullptr;  // its copy on a window's renderer
  Vector2Int _frameTextureSize{0, 0};
  DrawListRasterizer _player;
  // The overlay: prepared before the cameras draw, so that they leave alone what it paints opaque, drawn
  // after them.
  DrawListRasterizer _overlayPlayer;
  bool _overlayPrepared = false;
};

}  // namespace tulvi::engine
