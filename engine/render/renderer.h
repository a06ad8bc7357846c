#pragma once
// Renderer: the base of every component that draws (sprites, particles, UI canvases). Each frame the
// screen renderer walks the loaded scenes in tree order, collects the enabled renderers of active objects,
// sorts them (below) and, for every camera that sees one, calls its Submit with that camera's view.
//
// Drawing order, back to front:
//   1. sorting layer value (SortingLayer), then order in layer;
//   2. then farther first (larger world z, the camera looks along +z);
//   3. then tree order.
// A renderer under an enabled SortingGroup sorts as part of that group: the group takes the place of
// its members among the others (by the group's own layer and order), and the members sort among
// themselves inside it. Renderers in ERenderSpace::ScreenOverlay (overlay canvases) are drawn after
// every camera, in screen pixels, sorted the same way among themselves.
//
// A derived class implements Submit; it is called during the Render phase, after LateUpdate, once per
// camera per frame (never for a camera whose culling mask leaves out the object's layer).
#include "engine/core/math.h"
#include "engine/render/draw_list.h"
#include "engine/render/sortable.h"

namespace tulvi::engine {

class Camera;

enum class ERenderSpace {
  World,          // positions in world units, drawn by every camera that sees the object's layer
  ScreenOverlay,  // positions in screen pixels (origin bottom-left), drawn over everything
};

// What a renderer draws for: a camera (world space) or the screen overlay (camera is null).
struct RenderView {
  const Camera* camera = nullptr;
  // Size of the target in pixels: the screen, or the camera's target texture.
  Vector2Int targetSize{0, 0};
  // The part of the target drawn into (the camera's pixel rectangle; the whole target for the overlay),
  // origin bottom-left.
  Rect pixelRect;
};

class Renderer : public Sortable {
 public:
  virtual ERenderSpace RenderSpace() const { return ERenderSpace::World; }
  // Whether camera draws this renderer: the object's layer must be in the camera's culling mask.
  virtual bool IsVisibleTo(const Camera& camera) const;
  // World z used to order renderers of equal layer and order.
  virtual float SortDepth() const;

  // Appends this renderer's triangles for one view. Must not change the object tree.
  virtual void Submit(DrawList& list, const RenderView& view) = 0;
};

}  // namespace tulvi::engine
