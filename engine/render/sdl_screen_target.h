#pragma once
// SdlScreenTarget: frames drawn through SDL_Renderer calls (an accelerated window): textures reach SDL
// through an SdlTextureCache (uploaded only when changed), triangles through an SdlBatchDrawer.
#include <vector>

#include <SDL.h>

#include "engine/render/screen_target.h"
#include "engine/render/sdl_batch_drawer.h"
#include "engine/render/sdl_texture_cache.h"

namespace tulvi::engine {

class SdlScreenTarget : public IScreenTarget {
 public:
  // surface: the headless renderer's memory surface, or null for a window's renderer.
  SdlScreenTarget(SDL_Renderer* renderer, SDL_Surface* surface, SdlTextureCache& textures)
      : _renderer(renderer), _surface(surface), _textures(&textures), _drawer(renderer) {}

  bool OnCpu() const override { return false; }
  bool BeginFrame(Vector2Int size, bool cameraFillsFrame) override;
  bool OverlayFirst() const override { return false; }
  void PrepareOverlay(const DrawList&, Vector2Int) override {}
  void DrawCamera(const Camera& camera, const DrawList& list, const Rect& view, Vector2Int size,
                  ScreenFrameStats& stats) override;
  void DrawOverlay(const DrawList& overlay, Vector2Int size, ScreenFrameStats& stats) override;
  void EndFrame() override;
  void Present() override;
  Texture2DPtr ReadPixels() const override;

 private:
  // Plays the list back; positions go through map (world -> pixels, origin bottom-left).
  void Flush(const DrawList& list, const Camera::PixelMap& map, const Rect& viewClip, Vector2Int size,
             ScreenFrameStats& stats);
  bool SetClip(const Rect& pixels, Vector2Int size);

  SDL_Renderer* _renderer;
  SDL_Surface* _surface;
  SdlTextureCache* _textures;
  SdlBatchDrawer _drawer;
  std::vector<SDL_Vertex> _scratch;
};

}  // namespace tulvi::engine
