#pragma once
// Randomizers: vary the look of each new point, or of the whole stroke, on the one seedable random
// source. Each works on the not-yet-copied points of pointType, newest first, and lets the chain go on.
#include "game/sketchbook/brush/filter.h"

namespace tulvi::game::sketchbook {

// Offset = a random point within offset of the position (denser near it), replacing any earlier offset.
class JitterPosition : public PointTypeFilter {
 public:
  float offset = 5;
  bool FilterBody(BrushContext& context) override;
};

class JitterScale : public PointTypeFilter {
 public:
  float scaleMax = 1, scaleMin = 0.1f;
  bool FilterBody(BrushContext& context) override;
};

// Offset += a random point of the unit disc times radius (times the tool scale when asked).
class MoveToRandomOffset : public PointTypeFilter {
 public:
  float radius = 50;
  bool multiplyToBrushSize = false;
  bool FilterBody(BrushContext& context) override;
};

// Scale = random in (scaleMin, scaleMax) times the tool scale.
class RandomScale : public PointTypeFilter {
 public:
  float scaleMax = 1, scaleMin = 0.1f;
  bool FilterBody(BrushContext& context) override;
};

class RandomRotation : public PointTypeFilter {
 public:
  float minAngle = 0, maxAngle = 360;
  bool FilterBody(BrushContext& context) override;
};

class RandomColor : public PointTypeFilter {
 public:
  bool FilterBody(BrushContext& context) override;
};

class RandomHue : public PointTypeFilter {
 public:
  bool FilterBody(BrushContext& context) override;
};

// A random clipping-mask offset at the stroke's first point, drifting slowly after it.
class RandomClippingMaskOnBeginning : public FilterWithNextNode {
 public:
  bool FilterBody(BrushContext& context) override;

 private:
  engine::Vector2 _baseVector{0.0f};
};

// The pattern starts at a random place per stroke: a random "_TileTex" offset on the first point.
class RandomTileTexOffsetOnBeginning : public PointTypeFilter {
 public:
  bool FilterBody(BrushContext& context) override;
};

}  // namespace tulvi::game::sketchbook
