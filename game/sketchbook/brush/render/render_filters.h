#pragma once
// The rendering filters: the drawn points become swatches. Final (ReadyToApply) swatches of one input
// point are recorded into one back-layer command list and run at once, landing in the canvas texture
// (the points become CopiedToCanvas); Temporary ones go to the preview layer for this frame only.
#include "engine/render/material.h"
#include "game/sketchbook/brush/filter.h"

namespace tulvi::game::sketchbook {

// The standard renderer: the region material with the point colours, or in recover mode the page's
// reference colours inside the touched region.
class RenderSwatch : public FilterWithNextNode {
 public:
  bool IsRecoverMaterial = false;
  engine::MaterialPtr recoverMaterial, regionMaterial;

  bool FilterBody(BrushContext& context) override;

 private:
  engine::MaterialPtr _cachedMaterial;
};

class RenderSwatchEraser : public FilterWithNextNode {
 public:
  engine::MaterialPtr normalMaterial, regionMaterial;

  bool FilterBody(BrushContext& context) override;

 private:
  engine::MaterialPtr _cachedMaterial;
};

// Draws each point with its own material (set by a material filter), or the recover copy.
class RenderSwatchWithPointMaterial : public FilterWithNextNode {
 public:
  bool IsRecoverMaterial = false;
  engine::MaterialPtr recoverMaterial;

  bool FilterBody(BrushContext& context) override;

 private:
  engine::MaterialPtr _cachedMaterial;
};

class RenderSwatchCommandBuffer : public FilterWithNextNode {
 public:
  bool FilterBody(BrushContext& context) override;
};

// Stamps: previews only; final points are marked copied without drawing (the scene places a sticker).
class RenderSwatchStampMaterial : public FilterWithNextNode {
 public:
  bool FilterBody(BrushContext& context) override;
};

}  // namespace tulvi::game::sketchbook
