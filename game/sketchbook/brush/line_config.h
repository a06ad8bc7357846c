#pragma once
// LineConfig: the settings of the active tool on a drawing surface (brush, colour, spacing, scale and
// the pattern or stamp texture), shared by the tool buttons.
#include "engine/core/component.h"
#include "engine/render/material_property_block.h"
#include "game/sketchbook/brush/brush.h"
#include "game/sketchbook/brush/point_color.h"

namespace tulvi::game::sketchbook {

class LineConfig : public engine::Component {
 public:
  BrushPtr brush;
  PointColor color = PointColor::White();
  float spacing = 1;
  float scale = 1;
  engine::TexturePtr texture;  // pattern or stamp; may be empty

  // Whether strokes can be drawn with it (it has a brush with a chain).
  bool IsUsable() const { return brush && brush->startFilter; }

 protected:
  void Start() override;
};

}  // namespace tulvi::game::sketchbook
