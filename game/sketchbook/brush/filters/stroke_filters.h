#pragma once
// The bookkeeping filters: status, cloning, trimming and alignment of stroke points.
#include "game/sketchbook/brush/brush_property.h"
#include "game/sketchbook/brush/filter.h"

namespace tulvi::game::sketchbook {

// Appends a clone of the newest base point to the drawn points.
class CloneLastBasePointToPoints : public FilterWithNextNode {
 public:
  bool FilterBody(BrushContext& context) override;
};

// The stroke's first input point becomes ready when more input followed it, else temporary.
class DrawFirstPoint : public FilterWithNextNode {
 public:
  bool FilterBody(BrushContext& context) override;
};

// Stops the chain (dropping the newest drawn point) when the newest input is closer than the spacing.
class IgnorePositionsCloseThanSpacing : public FilterWithNextNode {
 public:
  SpacingProperty spacing;
  bool FilterBody(BrushContext& context) override;
};

class RemoveAllTempPoints : public FilterWithNextNode {
 public:
  bool FilterBody(BrushContext& context) override;
};

// Drops the oldest points of the chosen lists while the two oldest are both copied to the canvas.
class RemoveAppliedPointsExceptLast : public PointTypeFilter {
 public:
  bool FilterBody(BrushContext& context) override;
};

// Drops the newest input point when it repeats the previous one.
class RemoveDuplicateLastInputPositions : public FilterWithNextNode {
 public:
  bool FilterBody(BrushContext& context) override;
};

// Writes alpha into the colour of every not-yet-copied point (HSV untouched).
class SetFixedAlpha : public PointTypeFilter {
 public:
  float alpha = 1;
  bool FilterBody(BrushContext& context) override;
};

// Gives the newest base point pointStatus at the places of the stroke pointState names.
class SetLastBasePointStatus : public FilterWithNextNode {
 public:
  PointStatus pointStatus = PointStatus::ReadyToApply;
  PointState pointState = PointState::All;
  bool FilterBody(BrushContext& context) override;
};

class SetLastPointReadyToApply : public FilterWithNextNode {
 public:
  bool FilterBody(BrushContext& context) override;
};

// Every drawn point back to the newest copied one becomes ready.
class SetReadyAllPointsExceptLast : public FilterWithNextNode {
 public:
  bool FilterBody(BrushContext& context) override;
};

// Turns each not-yet-copied point along the path towards the newer point (+ angleAdd degrees).
class AlignAlongPath : public PointTypeFilter {
 public:
  float angleAdd = 0;
  bool FilterBody(BrushContext& context) override;
};

// The fill tool: on release one canvas-sized swatch in the tool colour at the canvas centre (region
// clipping keeps it inside the touched area); nothing while the finger is down.
class FloodFillFilter : public FilterWithNextNode {
 public:
  bool FilterBody(BrushContext& context) override;
};

}  // namespace tulvi::game::sketchbook
