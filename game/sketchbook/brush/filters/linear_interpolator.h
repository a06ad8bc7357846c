#pragma once
// LinearInterpolator: places drawn points a fixed spacing apart along the polyline of the input points,
// measured from the last point drawn, so the line stays even across frames.
#include "game/sketchbook/brush/brush_property.h"
#include "game/sketchbook/brush/filter.h"
#include "game/sketchbook/brush/point_list.h"

namespace tulvi::game::sketchbook {

class LinearInterpolator : public FilterWithNextNode {
 public:
  // A segment never yields more points than this (a far jump at a tiny spacing would stall the frame).
  static constexpr int MAX_POINTS_PER_SEGMENT = 4096;

  SpacingProperty spacing;

  bool FilterBody(BrushContext& context) override;
  void FilterFinalizer(BrushContext& context) override;

  // The first point of segment start..end exactly `distance` from previous (the nearer one when both ends
  // qualify) as a fraction of the segment, and the step between points as one. False when none is on it
  // (also for an empty segment).
  static bool GetFirstPointAndStep(float distance, const engine::Vector2& previousPointPosition,
                                   const engine::Vector2& vectorStart, const engine::Vector2& vectorEnd,
                                   float& relativeFirstPoint, float& relativeStep);
  // The points spaced from startPoint along the list from firstPointFromList on: one shared list, cleared
  // on every call, whose nodes the caller moves into a list of its own.
  static PointList& GetInterpolatedPoints(float spacing, const Point& startPoint,
                                          const PointNode* firstPointFromList);
};

}  // namespace tulvi::game::sketchbook
