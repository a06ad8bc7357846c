#pragma once
// IScreenTarget: where ScreenRenderer draws a frame: the CPU rasterizer's frame (CpuScreenTarget), or SDL
// renderer calls (SdlScreenTarget). ScreenRenderer gathers what is drawn (cameras, their lists, the
// overlay) and hands each part to its target.
#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"

namespace tulvi::engine {

// What one frame drew.
struct ScreenFrameStats {
  int cameras = 0;
  int renderers = 0;  // submits, summed over cameras and the overlay
  int batches = 0;    // draw-list batches played
  int copies = 0;     // quads drawn as texture copies (one texel per pixel on the CPU)
  int occluders = 0;  // batches hiding pixels of earlier ones (CPU frames)
  int geometryCalls = 0;
  int triangles = 0;
};

class IScreenTarget {
 public:
  virtual ~IScreenTarget() = default;
  // Whether frames are drawn on the CPU rasterizer.
  virtual bool OnCpu() const = 0;
  // Starts a frame of size pixels, black wherever no camera's background covers it (cameraFillsFrame: a
  // camera's covers all of it); false: nothing can be drawn.
  virtual bool BeginFrame(Vector2Int size, bool cameraFillsFrame) = 0;
  // Whether the overlay is submitted before the cameras draw, and prepared: they leave alone what it
  // paints opaque.
  virtual bool OverlayFirst() const = 0;
  virtual void PrepareOverlay(const DrawList& overlay, Vector2Int size) = 0;
  // A camera's list (world positions) inside its pixel rectangle view, cleared first as the camera asks.
  virtual void DrawCamera(const Camera& camera, const DrawList& list, const Rect& view, Vector2Int size,
                          ScreenFrameStats& stats) = 0;
  // The overlay's list (screen pixels) over everything.
  virtual void DrawOverlay(const DrawList& overlay, Vector2Int size, ScreenFrameStats& stats) = 0;
  virtual void EndFrame() = 0;
  // Shows the frame drawn (a window); headless frames stay where they are read.
  virtual void Present() = 0;
  // The frame's pixels (row 0 at the bottom); null when reading fails.
  virtual Texture2DPtr ReadPixels() const = 0;
};

}  // namespace tulvi::engine
