/*
 * Turns the newest base points into evenly spaced drawn points in two passes: dense curve samples
 * go into context.Points, then ApplyLinearInterpolation replaces them with points at the wanted
 * spacing. SetupBrushPoints must run first in each pass, because the handlers read the _p1 to _p4
 * it fills. FilterFinalizer trims the lists so that the next input finds the neighbours it needs.
 */
#include "game/sketchbook/brush/filters/spline_interpolator.h"

#include <cmath>

#include "engine/core/log.h"
#include "game/sketchbook/brush/brush_context.h"
#include "game/sketchbook/brush/filters/linear_interpolator.h"

namespace tulvi::game::sketchbook {
namespace {

PointStatus StatusOf(bool isTemp) {
  return isTemp ? PointStatus::Temporary : PointStatus::ReadyToApply;
}

}  // namespace

// The inner filter gets its copy of spacing once, at the first run, so spacing has to be set
// before then.
void SplineInterpolator::InitIfRequired() {
  if (_initialized) return;
  _ignorePositionsCloseThanSpacing = std::make_unique<IgnorePositionsCloseThanSpacing>();
  _ignorePositionsCloseThanSpacing->spacing = spacing;
  _initialized = true;
}

bool SplineInterpolator::FilterBody(BrushContext& context) {
  InitIfRequired();
  // Runs before SetupBrushPoints because it may remove the newest base point, which _p4 would
  // otherwise hold.
  if (!_ignorePositionsCloseThanSpacing->FilterBody(context)) return false;
  SetupBrushPoints(context);
  const bool drawEnded = context.IsLastPointInLine, isTemp = !drawEnded;
  switch (_numberOfBasePoints) {
    case 0:
      engine::Log::Warning("No input base points here");
      return false;
    case 1:
      HandleOnePoint(context, isTemp);
      break;
    case 2:
      HandleTwoPoints(context, isTemp);
      break;
    case 3:
      HandleThreePoints(context, drawEnded);
      break;
    default:
      HandleFourPoints(context, drawEnded);
      break;
  }
  if (_numberOfBasePoints > 1) ApplyLinearInterpolation(context);
  return true;
}

// Fills the slots from the newest backwards, so _p4 is the newest point whatever the count, and
// unused slots stay null. With two points just _p3 and _p4 are set; with seven, _p1 to _p4 are the
// fourth to the seventh. The count stops at 4, which is why the default case means four points.
void SplineInterpolator::SetupBrushPoints(BrushContext& context) {
  _p1 = _p2 = _p3 = _p4 = nullptr;
  const PointNode** slots[] = {&_p4, &_p3, &_p2, &_p1};
  _numberOfBasePoints = 0;
  for (PointNode* n = context.BasePoints.Last(); n && _numberOfBasePoints < 4; n = n->Previous())
    *slots[_numberOfBasePoints++] = n;
  if (PointNode* newest = context.BasePoints.Last())
    newest->Value().Status = context.IsLastPointInLine ? PointStatus::ReadyToApply : PointStatus::Temporary;
  if (_numberOfBasePoints >= 2) const_cast<PointNode*>(_p3)->Value().Status = PointStatus::ReadyToApply;
}

void SplineInterpolator::HandleOnePoint(BrushContext& context, bool isTemp) {
  AddBaseCloneToPointsEnd(_p4, context, isTemp);
}

void SplineInterpolator::HandleTwoPoints(BrushContext& context, bool isTemp) {
  const Point &p3 = _p3->Value(), &p4 = _p4->Value();
  AddBaseCloneToPointsEnd(_p3, context, isTemp);
  // With no outer neighbours both ends are doubled as control points, which keeps the samples on
  // the straight line from p3 to p4.
  AddSegment(p3, p3, p4, p4, context, isTemp);
  AddBaseCloneToPointsEnd(_p4, context, isTemp);
}

// The segment from p2 to p3 now has its following point, so it is added as final, with p2 doubled
// for the missing older neighbour. The segment from p3 to p4 stays a preview unless the stroke has
// ended.
void SplineInterpolator::HandleThreePoints(BrushContext& context, bool drawEnded) {
  const Point &p2 = _p2->Value(), &p3 = _p3->Value(), &p4 = _p4->Value();
  AddBaseCloneToPointsEnd(_p2, context, false);
  AddSegment(p2, p2, p3, p4, context, false);
  AddBaseCloneToPointsEnd(_p3, context, false);
  DrawP3P4TempOrReadysegment(context, drawEnded);
}

// Nothing is added between p1 and p2: that segment became final one input earlier, and p1 serves
// here just to shape the curve from p2 to p3.
void SplineInterpolator::HandleFourPoints(BrushContext& context, bool drawEnded) {
  const Point &p1 = _p1->Value(), &p2 = _p2->Value(), &p3 = _p3->Value(), &p4 = _p4->Value();
  AddBaseCloneToPointsEnd(_p2, context, false);
  AddSegment(p1, p2, p3, p4, context, false);
  AddBaseCloneToPointsEnd(_p3, context, false);
  DrawP3P4TempOrReadysegment(context, drawEnded);
}

void SplineInterpolator::DrawP3P4TempOrReadysegment(BrushContext& context, bool drawEnded) {
  const Point &p2 = _p2->Value(), &p3 = _p3->Value(), &p4 = _p4->Value();
  AddSegment(p2, p3, p4, p4, context, !drawEnded);
  AddBaseCloneToPointsEnd(_p4, context, !drawEnded);
}

void SplineInterpolator::AddSegment(const Point& p0, const Point& p1, const Point& p2, const Point& p3,
                                    BrushContext& context, bool isTemp) {
  _diff = p2.Position - p1.Position;
  const double dx = _diff.x, dy = _diff.y;
  _maxD = 3.0f * static_cast<float>(std::sqrt(dx * dx + dy * dy));
  _step = 1.0f / _maxD;
  // A chord of a third of a unit or less gets no samples; the clones of its end points stand for
  // it. At length 2, _maxD is 6 and t runs from 1/6 to 5/6; t = 1 is left out because the caller
  // adds the end point itself.
  if (!(_step < 1.0f)) return;  // also an empty segment (an infinite step)
  // Sample k from the start, no running sum; the count is bounded by the segment's length.
  const int samples = static_cast<int>(std::ceil(_maxD));
  for (int k = 1; k <= samples; ++k) {
    const float t = static_cast<float>(k) * _step;
    if (!(t < 1.0f)) break;
    AddInterpolatedPoint(p0, p1, p2, p3, t, context, isTemp);
  }
}

void SplineInterpolator::AddInterpolatedPoint(const Point& p0, const Point& p1, const Point& p2,
                                              const Point& p3, float t, BrushContext& context, bool isTemp) {
  // The four weights sum to 1, so a value equal in all control points stays unchanged. At t = 0.5
  // they are -0.0625, 0.5625, 0.5625 and -0.0625; the negative outer weights mean a blended value
  // can overshoot its neighbours.
  _t0 = ((2 - t) * t - 1) * t * 0.5f;
  _t1 = ((3 * t - 5) * t * t + 2) * 0.5f;
  _t2 = ((4 - 3 * t) * t + 1) * t * 0.5f;
  _t3 = (t - 1) * t * t * 0.5f;
  PointNode* node = BrushContext::GetPointNode();
  Point& p = node->Value();
  p.Status = StatusOf(isTemp);
  auto mix = [&](auto Point::*field) { return p0.*field * _t0 + p1.*field * _t1 + p2.*field * _t2 + p3.*field * _t3; };
  p.Position = mix(&Point::Position);
  p.Time = mix(&Point::Time);
  p.Velocity = mix(&Point::Velocity);
  p.Size = mix(&Point::Size);
  p.Rotation = mix(&Point::Rotation);
  p.Offset = mix(&Point::Offset);
  p.Scale = mix(&Point::Scale);
  p.Material = p0.Material;
  context.Points.AddLast(node);
}

void SplineInterpolator::AddBaseCloneToPointsEnd(const PointNode* node, BrushContext& context, bool isTemp) {
  // A clone is needed because the base node stays linked in BasePoints, and the status set here
  // must not alter the base point's own.
  PointNode* clone = BrushContext::GetNormalCloneFromBasePoint(node);
  clone->Value().Status = StatusOf(isTemp);
  context.Points.AddLast(clone);
}

void SplineInterpolator::ApplyLinearInterpolation(BrushContext& context) {
  if (context.Points.Count() < 2) {
    engine::Log::Warning("not enough points for linear interpolation");
    return;
  }
  const float d = spacing.GetSpacingValue(context);
  PointNode* oldest = context.Points.First();
  const PointNode* start = oldest->Value().IsCopiedToCanvas() ? oldest->Next() : oldest;
  // Must come before the trimming below, since start points at nodes that the loop then removes.
  // The oldest point survives as the anchor from which spacing is measured; if it is already on
  // the canvas, the walk starts at the node after it.
  PointList& result = LinearInterpolator::GetInterpolatedPoints(d, oldest->Value(), start);
  while (context.Points.Count() > 1) context.Points.RemoveLast();
  context.Points.AppendAll(result);
}

void SplineInterpolator::FilterFinalizer(BrushContext& context) {
  context.RemoveAllAppliedToCanvasPointsExceptLast();
  // Three base points plus the next input make the four that HandleFourPoints uses.
  context.RemoveAllBasePointsExceptLast(3);
  context.RemoveAllTempPoints();
}

}  // namespace tulvi::game::sketchbook
