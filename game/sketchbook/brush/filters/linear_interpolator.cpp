/*
 * Spaces drawn points evenly along the input polyline. The first input of a line is placed as it
 * is; each later one adds the segment from the previous input to the newest, on which the first
 * point is found by intersecting a circle around the reference point with the segment. The
 * finalizer runs after the rest of the chain and trims the lists for the next input.
 */
#include "game/sketchbook/brush/filters/linear_interpolator.h"

#include <cmath>

#include "engine/core/log.h"
#include "game/sketchbook/brush/brush_context.h"

namespace tulvi::game::sketchbook {
namespace {

template <class T>
T Lerp(const T& a, const T& b, float t) {
  return a + (b - a) * t;
}

}  // namespace

bool LinearInterpolator::GetFirstPointAndStep(float distance, const engine::Vector2& p,
                                              const engine::Vector2& s, const engine::Vector2& e,
                                              float& relativeFirstPoint, float& relativeStep) {
  const double dx = static_cast<double>(e.x) - s.x, dy = static_cast<double>(e.y) - s.y;
  const double length = std::sqrt(dx * dx + dy * dy);
  // Tested outright: the direction of an empty segment would be NaN, and every comparison with it false.
  if (!(length > 0) || !std::isfinite(length)) return false;
  const double sin = dy / length, cos = dx / length;
  const double px = static_cast<double>(p.x) - s.x, py = static_cast<double>(p.y) - s.y;
  // u is the previous point's position along the segment's line and v its distance from that line.
  // With s = (0, 0), e = (10, 0), p = (2, 3) and distance 5, u = 2 and v = -3, so h = 4 and the
  // crossings lie at -2 and 6. The near one is before the start, so 6 is chosen: first point 0.6,
  // step 0.5.
  const double u = py * sin + px * cos;
  const double v = px * sin - py * cos;
  const double d = distance;
  // The circle does not reach the line; going on would take the root of a negative number.
  if (std::abs(v) > d) return false;
  const double h = std::sqrt(d * d - v * v);
  const double nearT = u - h, farT = u + h;
  double chosen;
  if (nearT >= 0 && nearT <= length)
    chosen = nearT;
  else if (farT >= 0 && farT <= length)
    chosen = farT;
  else
    return false;
  relativeFirstPoint = static_cast<float>(chosen / length);
  relativeStep = static_cast<float>(d / length);
  return true;
}

PointList& LinearInterpolator::GetInterpolatedPoints(float spacing, const Point& startPoint,
                                                     const PointNode* first) {
  static PointList result;
  result.Clear();
  const Point* reference = &startPoint;
  for (const PointNode* a = first; a && a->Next(); a = a->Next()) {
    const Point& pa = a->Value();
    const Point& pb = a->Next()->Value();
    float t0, step;
    if (!GetFirstPointAndStep(spacing, reference->Position, pa.Position, pb.Position, t0, step) || t0 > 1)
      continue;
    // Each point from the start of the segment (no running sum to drift); a bounded number per segment.
    for (int k = 0; k < MAX_POINTS_PER_SEGMENT; ++k) {
      const float t = t0 + static_cast<float>(k) * step;
      if (t > 1) break;
      // Fields not interpolated below stay as cloned from the segment's end point.
      PointNode* clone = BrushContext::GetNormalCloneFromBasePoint(a->Next());
      Point& c = clone->Value();
      c.Position = Lerp(pa.Position, pb.Position, t);
      c.Time = Lerp(pa.Time, pb.Time, t);
      c.Velocity = Lerp(pa.Velocity, pb.Velocity, t);
      c.Scale = Lerp(pa.Scale, pb.Scale, t);
      c.Offset = Lerp(pa.Offset, pb.Offset, t);
      c.Size = Lerp(pa.Size, pb.Size, t);
      c.Rotation = Lerp(pa.Rotation, pb.Rotation, t);
      result.AddLast(clone);
      // Carries the spacing over the corner into the next segment.
      reference = &c;
    }
  }
  return result;
}

bool LinearInterpolator::FilterBody(BrushContext& context) {
  const float d = spacing.GetSpacingValue(context);
  // A zero spacing would give a zero step, and t would never advance.
  if (d <= 0) {
    engine::Log::Error("Spacing must be greater than 0 (setup on canvas)");
    return false;
  }
  if (context.BasePoints.Empty()) return false;
  // No segment exists yet, so the input point itself is made ready to draw.
  if (context.IsFirstPointInLine) {
    PointNode* clone = context.GetFirstBasePointNormalClone();
    clone->Value().Status = PointStatus::ReadyToApply;
    context.Points.AddLast(clone);
    return true;
  }
  const PointNode* previousInput = context.BasePoints.Last()->Previous();
  // Nothing to interpolate, but the rest of the chain still runs.
  if (!previousInput || context.Points.Empty()) return true;
  context.Points.AppendAll(GetInterpolatedPoints(d, context.Points.First()->Value(), previousInput));
  return true;
}

void LinearInterpolator::FilterFinalizer(BrushContext& context) {
  context.RemoveAllBasePointsExceptLast(1);
  context.RemoveAllAppliedToCanvasPointsExceptLast();
  context.RemoveAllTempPoints();
}

}  // namespace tulvi::game::sketchbook
