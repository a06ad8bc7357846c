#pragma once
// CameraTextureRenderer: plays one camera's draw list into its target render texture on the CPU
// rasterizer (the sketchbook's capture: chosen layers into a texture that is then saved) through a
// DrawListRasterizer, so pixels land where the screen puts them.
#include "engine/render/draw_list.h"
#include "engine/render/raster/draw_list_rasterizer.h"

namespace tulvi::engine {

class Camera;
class RenderQueue;

class CameraTextureRenderer {
 public:
  // Clears (by the camera's clear flags) and draws the queue's world renderers that the camera sees
  // into camera.targetTexture(). False without a target texture or when its size is not positive.
  static bool Render(Camera& camera, const RenderQueue& queue);

 private:
  CameraTextureRenderer();
  static CameraTextureRenderer& Shared();
  void Play(Camera& camera, const DrawList& list);

  DrawListRasterizer _player;
  DrawList _list;
};

}  // namespace tulvi::engine
