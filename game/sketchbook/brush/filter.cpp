/*
 * Runs a brush's chain by recursion: each Apply calls the next one between its own body and
 * finalizer. For filters A, B, C the bodies run A, B, C and the finalizers C, B, A; if B's body
 * returns false, C is skipped but B and A still finalize.
 */
#include "game/sketchbook/brush/filter.h"

#include "engine/core/log.h"
#include "game/sketchbook/brush/brush_context.h"
#include "game/sketchbook/brush/brush_property.h"

namespace tulvi::game::sketchbook {

void FilterWithNextNode::Apply(BrushContext& context) {
  if (context.Points.Empty() && context.BasePoints.Empty())
    engine::Log::Warning("No points in brush context");
  if (FilterBody(context)) RunNextFilter(context);
  FilterFinalizer(context);
}

void FilterWithNextNode::RunNextFilter(BrushContext& context) {
  if (nextFilter) nextFilter->Apply(context);
}

void IsDefaultColorOpaque::Apply(BrushContext& context) {
  const CanvasSurface* canvas = context.Canvas();
  const double alpha = canvas ? canvas->defaultBgColor.a : 0.0;
  // Only an alpha of exactly 1 takes yes; a missing canvas counts as alpha 0 and takes no.
  Filter* branch = alpha - 1.0 == 0.0 ? yes : no;
  if (branch) branch->Apply(context);
}

float SpacingProperty::GetSpacingValue(const BrushContext& context) const {
  if (propertyType == BrushPropertyType::Fixed) return value;
  const LineConfig* config = context.GetLineConfig();
  return config ? config->spacing : value;
}

}  // namespace tulvi::game::sketchbook
