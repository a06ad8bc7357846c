/*
 * Resizes the object's own rectangle to its minimum or preferred layout size, one axis per call.
 */
#include "engine/ui/content_size_fitter.h"

#include "engine/ui/layout_utility.h"
#include "engine/ui/rect_transform.h"

namespace tulvi::engine {

void ContentSizeFitter::Fit(int axis) {
  auto* rt = dynamic_cast<RectTransform*>(GetTransform());
  const EFitMode mode = axis == 0 ? horizontalFit : verticalFit;
  if (!rt || mode == EFitMode::Unconstrained) return;
  const float size = mode == EFitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis)
                                               : LayoutUtility::GetPreferredSize(rt, axis);
  // The cast needs ERectAxis to number its axes like the index here, 0 horizontal and 1 vertical.
  if (rt->Size()[axis] != size) rt->SetSizeWithCurrentAnchors(static_cast<ERectAxis>(axis), size);
}

}  // namespace tulvi::engine
