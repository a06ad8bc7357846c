#pragma once
// The material filters: which material each point is drawn with, and the pattern it tiles.
#include "engine/render/material.h"
#include "game/sketchbook/brush/filter.h"

namespace tulvi::game::sketchbook {

// Every new point draws with a copy of material (made once, shared by the brush's strokes), given the
// page's regions, the stroke origin and the tool colour at a stroke's first point, and the tool's
// pattern as "_TileTex".
class SetMaterial : public PointTypeFilter {
 public:
  engine::MaterialPtr material;
  bool FilterBody(BrushContext& context) override;

 private:
  engine::MaterialPtr _cachedMaterial;
};

// The newest drawn point that is no base point gets firstPointMaterial, every other one the other.
class SetDifferentMaterials : public FilterWithNextNode {
 public:
  engine::MaterialPtr firstPointMaterial, remainingPointsMaterial;
  bool FilterBody(BrushContext& context) override;
};

class BindTileTexToLineConfig : public PointTypeFilter {
 public:
  bool FilterBody(BrushContext& context) override;
};

// At a stroke's first point, the page's start picture becomes the pattern, placed once over the canvas.
class BindTileTexToStartImage : public FilterWithNextNode {
 public:
  bool FilterBody(BrushContext& context) override;
};

// One texel of the chosen texture per canvas unit (divided by the scales).
class SyncTextureRatioWithCanvas : public PointTypeFilter {
 public:
  enum class TextureName : int { Main = 0, Tile = 1 };
  TextureName textureNameInShader = TextureName::Main;
  float horizontalScale = 1, verticalScale = 1;
  bool FilterBody(BrushContext& context) override;
};

}  // namespace tulvi::game::sketchbook
