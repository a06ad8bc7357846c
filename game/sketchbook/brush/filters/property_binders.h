#pragma once
// Property binders: copy a point's look from the tool settings, the canvas, its tip texture or the
// pointer speed. Each works on the not-yet-copied points of pointType, newest first.
#include "game/sketchbook/brush/filter.h"

namespace tulvi::game::sketchbook {

// The channel BindColorToScale writes.
enum class ChangeType : int { Red = 0, Green, Blue, Alpha, Hue, Saturation, Value };

struct VelocityScaleProp {
  float scale = 1, velocity = 0;
};
struct VelocityHueProp {
  float hue = 0, velocity = 0;
};

class BindColorToLineConfig : public PointTypeFilter {
 public:
  bool FilterBody(BrushContext& context) override;
};

// The canvas's background colour (an eraser that paints the background).
class BindColorToDefaultCanvasColor : public PointTypeFilter {
 public:
  bool FilterBody(BrushContext& context) override;
};

// One colour channel = the point's scale (alpha written as it is, even above 1).
class BindColorToScale : public PointTypeFilter {
 public:
  ChangeType changeType = ChangeType::Red;
  bool FilterBody(BrushContext& context) override;
};

// Hue moved on by an amount that grows with the pointer speed, wrapped into 0..1.
class BindHueOffsetToVelocity : public PointTypeFilter {
 public:
  VelocityHueProp min{0, 500}, max{0.1f, 1000};
  bool FilterBody(BrushContext& context) override;
};

class BindScaleToLineConfig : public PointTypeFilter {
 public:
  bool FilterBody(BrushContext& context) override;
};

// Fast strokes draw thinner: full min.scale up to min.velocity, max.scale from max.velocity on, linear
// between; times the tool scale.
class BindScaleToVelocity : public PointTypeFilter {
 public:
  VelocityScaleProp min{1, 500}, max{0.1f, 10000};
  bool FilterBody(BrushContext& context) override;
};

// The point material's "_MainTex" = the tool's texture (the chosen sticker).
class BindMainTexToLineConfig : public PointTypeFilter {
 public:
  bool FilterBody(BrushContext& context) override;
};

// Size = the size of the point material's main texture.
class BindSizeToSourceTexture : public PointTypeFilter {
 public:
  bool FilterBody(BrushContext& context) override;
};

// The value between two (velocity, value) pairs for a velocity: the first's below it, the second's above.
float InterpolateByVelocity(float velocity, float minValue, float minVelocity, float maxValue, float maxVelocity);

}  // namespace tulvi::game::sketchbook
