/*
 * Lays children out in one line, using the same code for rows and columns. ChildSizes gives each
 * child's minimum, preferred and flexible size; CalcAlongAxis combines these into the group's own
 * totals, and SetChildrenAlongAxis shares out the real size. The second step reads the totals of
 * the first, so an axis must be calculated before it is set.
 */
#include "engine/ui/horizontal_or_vertical_layout_group.h"

#include <algorithm>

#include "engine/ui/layout_utility.h"
#include "engine/ui/rect_transform.h"

namespace tulvi::engine {

void HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform* child, int axis, float& min, float& preferred,
                                                 float& flexible) const {
  const bool control = axis == 0 ? childControlWidth : childControlHeight;
  const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  if (!control) {
    // A child whose size is not controlled counts with its current size as both minimum and
    // preferred.
    min = preferred = child->SizeDelta()[axis];
    flexible = 0;
  } else {
    min = LayoutUtility::GetMinSize(child, axis);
    preferred = LayoutUtility::GetPreferredSize(child, axis);
    flexible = LayoutUtility::GetFlexibleSize(child, axis);
  }
  // Raises the weight to at least 1; a child with a larger flexible size keeps its bigger share.
  if (expand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
  const float pad = axis == 0 ? padding.Horizontal() : padding.Vertical();
  float totalMin = pad, totalPreferred = pad, totalFlexible = 0;
  // True on the axis across the line: width for a vertical group, height for a horizontal one.
  // There the largest child decides; along the line the sizes add up.
  const bool alongOther = isVertical ^ (axis == 1);
  const auto& children = RectChildren();
  for (RectTransform* c : children) {
    float min, pref, flex;
    ChildSizes(c, axis, min, pref, flex);
    if (alongOther) {
      totalMin = std::max(min + pad, totalMin);
      totalPreferred = std::max(pref + pad, totalPreferred);
      totalFlexible = std::max(flex, totalFlexible);
    } else {
      totalMin += min + spacing;
      totalPreferred += pref + spacing;
      totalFlexible += flex;
    }
  }
  if (!alongOther && !children.empty()) {
    // The loop added a gap after each child, the last included: widths 50 and 30 with spacing 10
    // make 100, so 90 remains.
    totalMin -= spacing;
    totalPreferred -= spacing;
  }
  // Keeps preferred from falling below minimum, which the interpolation in SetChildrenAlongAxis
  // relies on.
  SetLayoutInputForAxis(totalMin, std::max(totalMin, totalPreferred), totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
  if (!Rect()) return;
  const float size = Rect()->Size()[axis];
  const bool control = axis == 0 ? childControlWidth : childControlHeight;
  const float alignment = GetAlignmentOnAxis(axis);
  const float pad = axis == 0 ? padding.Horizontal() : padding.Vertical();
  const bool alongOther = isVertical ^ (axis == 1);
  // A copy, so that reversing does not disturb the group's own child list.
  std::vector<RectTransform*> children = RectChildren();
  if (reverseArrangement) std::reverse(children.begin(), children.end());
  if (alongOther) {
    const float inner = size - pad;
    for (RectTransform* c : children) {
      float min, pref, flex;
      ChildSizes(c, axis, min, pref, flex);
      // A flexible child fills the inner size, others stop at preferred: with 200 inside, a
      // minimum of 50 and a preferred size of 120, the results are 200 and 120.
      const float required = std::clamp(inner, min, flex > 0 ? size : pref);
      const float start = GetStartOffset(axis, required);
      if (control)
        SetChildAlongAxis(c, axis, start, required);
      else
        SetChildAlongAxis(c, axis, start + (required - c->SizeDelta()[axis]) * alignment);
    }
    return;
  }
  float pos = axis == 0 ? padding.left : padding.top;
  float flexMultiplier = 0;
  const float surplus = size - _totalPreferred[axis];
  if (surplus > 0) {
    // With nothing flexible, spare room shifts the whole line by the alignment; otherwise it is
    // divided by flexible weight. GetStartOffset takes the content size without padding, hence the
    // subtraction.
    if (_totalFlexible[axis] == 0)
      pos = GetStartOffset(axis, _totalPreferred[axis] - pad);
    else if (_totalFlexible[axis] > 0)
      flexMultiplier = surplus / _totalFlexible[axis];
  }
  float lerp = 0;
  // Below the preferred total, all children shrink by the same fraction: minimum 100, preferred
  // 200 and size 150 give 0.5. The check avoids dividing by zero when the totals are equal.
  if (_totalMin[axis] != _totalPreferred[axis])
    lerp = std::clamp((size - _totalMin[axis]) / (_totalPreferred[axis] - _totalMin[axis]), 0.0f, 1.0f);
  for (RectTransform* c : children) {
    float min, pref, flex;
    ChildSizes(c, axis, min, pref, flex);
    // Flexible room is added only when the size exceeds the preferred total, and by then lerp is 1
    // or the two totals are equal.
    const float childSize = min + (pref - min) * lerp + flex * flexMultiplier;
    if (control)
      SetChildAlongAxis(c, axis, pos, childSize);
    else
      SetChildAlongAxis(c, axis, pos + (childSize - c->SizeDelta()[axis]) * alignment);
    pos += childSize + spacing;
  }
}

}  // namespace tulvi::engine
