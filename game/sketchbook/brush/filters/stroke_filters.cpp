/*
 * Manages the points a stroke holds: which enter the drawn list, which are final, which are
 * dropped and which way they face. Input arrives in BasePoints and drawing takes place from
 * Points, and a point's status decides whether it is still a preview. Returning false ends the
 * chain for this input, which here happens just when a point is too close or a fill is waiting for
 * release.
 */
#include "game/sketchbook/brush/filters/stroke_filters.h"

#include <cmath>

#include "game/sketchbook/brush/brush_context.h"
#include "game/sketchbook/brush/brush_sound.h"

namespace tulvi::game::sketchbook {
namespace {

constexpr float RAD_TO_DEG = 57.29578f;

// pointType is a bit set, so one filter may work on both lists; each list is handled separately,
// the drawn points first.
template <class F>
void ForSelectedLists(BrushContext& context, PointType pointType, F&& f) {
  if (HasBits(pointType, PointType::InterpolatedPoint)) f(context.Points);
  if (HasBits(pointType, PointType::BasePoint)) f(context.BasePoints);
}

}  // namespace

bool CloneLastBasePointToPoints::FilterBody(BrushContext& context) {
  if (!context.BasePoints.Empty()) context.Points.AddLast(context.GetLastBasePointNormalClone());
  return true;
}

bool DrawFirstPoint::FilterBody(BrushContext& context) {
  PointNode* first = context.BasePoints.First();
  if (first && first->Value().IsFirstBasePointFromInput() && !first->Value().IsCopiedToCanvas())
    first->Value().Status = context.BasePoints.Count() > 1 ? PointStatus::ReadyToApply : PointStatus::Temporary;
  return true;
}

bool IgnorePositionsCloseThanSpacing::FilterBody(BrushContext& context) {
  // The context call both tests and removes: true means the newest base point is gone, and the
  // negation then stops the chain.
  return !context.RemoveLastBasePointIfDistanceToPreviousBasePointLessThan(spacing.GetSpacingValue(context));
}

bool RemoveAllTempPoints::FilterBody(BrushContext& context) {
  context.RemoveAllTempPoints();
  return true;
}

bool RemoveAppliedPointsExceptLast::FilterBody(BrushContext& context) {
  ForSelectedLists(context, pointType, [](PointList& list) {
    // One copied point stays at the front as the link to what is already drawn. Copied, copied,
    // copied, ready becomes copied, ready.
    while (list.Count() >= 2 && list.First()->Value().IsCopiedToCanvas() &&
           list.First()->Next()->Value().IsCopiedToCanvas())
      list.RemoveFirst();
  });
  return true;
}

bool RemoveDuplicateLastInputPositions::FilterBody(BrushContext& context) {
  PointNode* newest = context.BasePoints.Last();
  if (context.BasePoints.Count() >= 2) {
    const engine::Vector2 d = newest->Value().Position - newest->Previous()->Value().Position;
    // Compares squared lengths, so the limit corresponds to a distance of about 0.00001. The chain
    // goes on after a removal, with the previous point as the newest.
    if (glm::dot(d, d) < 9.9999994e-11f) context.RemoveLastBaseNodePointAndReturnToPull();
  }
  return true;
}

bool SetFixedAlpha::FilterBody(BrushContext& context) {
  context.ForEachUnCopiedToCanvasPoint(pointType, [this](Point& p) { p.PointColor.alpha = alpha; });
  return true;
}

bool SetLastBasePointStatus::FilterBody(BrushContext& context) {
  PointNode* newest = context.BasePoints.Last();
  if (!newest) return true;
  const bool first = context.IsFirstPointInLine, last = context.IsLastPointInLine;
  // A single dot is first and last at once, so either bit matches it, while MiddlePoints needs
  // both flags to be false.
  if ((first && HasBits(pointState, PointState::FirstPoint)) || (last && HasBits(pointState, PointState::LastPoint)) ||
      (!first && !last && HasBits(pointState, PointState::MiddlePoints)))
    newest->Value().Status = pointStatus;
  return true;
}

bool SetLastPointReadyToApply::FilterBody(BrushContext& context) {
  if (PointNode* newest = context.BasePoints.Last()) newest->Value().Status = PointStatus::ReadyToApply;
  return true;
}

bool SetReadyAllPointsExceptLast::FilterBody(BrushContext& context) {
  // Starts at the newest point itself, so that one becomes ready too. Stopping at the first copied
  // point relies on copied points lying before uncopied ones.
  for (PointNode* n = context.Points.Last(); n && !n->Value().IsCopiedToCanvas(); n = n->Previous())
    n->Value().Status = PointStatus::ReadyToApply;
  return true;
}

bool AlignAlongPath::FilterBody(BrushContext& context) {
  ForSelectedLists(context, pointType, [this](PointList& list) {
    PointNode* newest = list.Last();
    // The newest point has no newer neighbour to face, so the walk starts one before it. A step
    // from (0, 0) to (0, 10) gives 90 degrees plus angleAdd.
    for (PointNode* n = newest ? newest->Previous() : nullptr; n && !n->Value().IsCopiedToCanvas();
         n = n->Previous()) {
      const engine::Vector2 to = n->Next()->Value().Position, from = n->Value().Position;
      n->Value().Rotation = std::atan2(to.y - from.y, to.x - from.x) * RAD_TO_DEG + angleAdd;
    }
    // Has to follow the loop, to take over the angle just computed for the point before. A point
    // alone in its list keeps its rotation.
    if (newest && newest->Previous() && !newest->Value().IsCopiedToCanvas())
      newest->Value().Rotation = newest->Previous()->Value().Rotation;
  });
  return true;
}

bool FloodFillFilter::FilterBody(BrushContext& context) {
  // Cleared on each call, so the input of a drag never piles up and just the release produces a
  // point.
  context.BasePoints.Clear();
  if (!context.IsLastPointInLine) return false;
  PointNode* node = BrushContext::GetPointNode();
  Point& p = node->Value();
  const CanvasSurface* canvas = context.Canvas();
  const engine::Vector3 at = canvas ? canvas->Position() : engine::Vector3(0.0f);
  p.Position = {at.x, at.y};
  p.Status = PointStatus::ReadyToApply;
  p.Size = CanvasSurface::Size();
  // The swatch already has the canvas's size, so the tool's scale is deliberately not applied.
  p.Scale = 1;
  // A copy: the point's colour is reset when it returns to the pool, which must not touch the tool's.
  if (const LineConfig* config = context.GetLineConfig()) p.PointColor.CopyFrom(config->color);
  context.Points.AddLast(node);
  BrushSound::Play("eff_paint");
  return true;
}

}  // namespace tulvi::game::sketchbook
