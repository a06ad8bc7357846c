#pragma once
// SplineInterpolator: bends the newest input points into a uniform Catmull-Rom curve, samples it densely
// (3 samples per world unit) and spaces the drawn points along the samples as LinearInterpolator does.
// The newest segment stays a temporary preview while the finger is down (its curve still depends on the
// next point); the one before it is final.
#include <memory>

#include "game/sketchbook/brush/filters/stroke_filters.h"
#include "game/sketchbook/brush/point_list.h"

namespace tulvi::game::sketchbook {

class SplineInterpolator : public FilterWithNextNode {
 public:
  SpacingProperty spacing;

  bool FilterBody(BrushContext& context) override;
  void FilterFinalizer(BrushContext& context) override;

 private:
  void InitIfRequired();
  void SetupBrushPoints(BrushContext& context);
  void HandleOnePoint(BrushContext& context, bool isTemp);
  void HandleTwoPoints(BrushContext& context, bool isTemp);
  void HandleThreePoints(BrushContext& context, bool drawEnded);
  void HandleFourPoints(BrushContext& context, bool drawEnded);
  void DrawP3P4TempOrReadysegment(BrushContext& context, bool drawEnded);
  // Curve samples of a..b (control points p0..p3), t from 1/(3|b - a|) in such steps below 1.
  void AddSegment(const Point& p0, const Point& p1, const Point& p2, const Point& p3, BrushContext& context,
                  bool isTemp);
  void AddInterpolatedPoint(const Point& p0, const Point& p1, const Point& p2, const Point& p3, float t,
                            BrushContext& context, bool isTemp);
  static void AddBaseCloneToPointsEnd(const PointNode* node, BrushContext& context, bool isTemp);
  void ApplyLinearInterpolation(BrushContext& context);

  engine::Vector2 _diff{0.0f};
  float _maxD = 0, _step = 0;
  std::unique_ptr<IgnorePositionsCloseThanSpacing> _ignorePositionsCloseThanSpacing;
  bool _initialized = false;
  int _numberOfBasePoints = 0;
  const PointNode *_p1 = nullptr, *_p2 = nullptr, *_p3 = nullptr, *_p4 = nullptr;
  float _t0 = 0, _t1 = 0, _t2 = 0, _t3 = 0;
};

}  // namespace tulvi::game::sketchbook
