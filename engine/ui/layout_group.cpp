/*
 * Gives layout groups their list of children, their stored size totals and the arithmetic for
 * placing a child. The horizontal input pass fills the list that RectChildren returns, so it must
 * run before code that uses the list.
 */
#include "engine/ui/layout_group.h"

#include "engine/core/game_object.h"
#include "engine/ui/layout_utility.h"
#include "engine/ui/rect_transform.h"

namespace tulvi::engine {

RectTransform* LayoutGroup::Rect() const {
  return dynamic_cast<RectTransform*>(GetTransform());
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
  _children.clear();
  Transform* t = GetTransform();
  for (int i = 0; i < t->ChildCount(); ++i) {
    auto* rt = dynamic_cast<RectTransform*>(t->GetChild(i));
    if (rt && !LayoutUtility::IsIgnored(rt)) _children.push_back(rt);
  }
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
  _totalMin[axis] = min;
  _totalPreferred[axis] = preferred;
  _totalFlexible[axis] = flexible;
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
  if (!child) return;
  Vector2 delta = child->SizeDelta();
  // SetChildAlongAxis pins both anchors to one point, which makes the size delta the size itself;
  // the other axis keeps its value.
  delta[axis] = size;
  child->SetAnchors({0, 1}, {0, 1});
  child->SetSizeDelta(delta);
  SetChildAlongAxis(child, axis, pos);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) {
  if (!child) return;
  if (child->AnchorMin() != Vector2(0, 1) || child->AnchorMax() != Vector2(0, 1))
    child->SetAnchors({0, 1}, {0, 1});
  const float size = child->SizeDelta()[axis];
  const float pivot = child->Pivot()[axis];
  Vector2 p = child->AnchoredPosition();
  // Converts a distance from the top-left corner to the pivot's position, with y pointing up. For
  // pos 10, size 40 and pivot 0.5, x is 30 and y is -30.
  p[axis] = axis == 0 ? pos + size * pivot : -pos - size * (1.0f - pivot);
  if (p != child->AnchoredPosition()) child->SetAnchoredPosition(p);
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
  return axis == 0 ? HorizontalFraction(childAlignment) : VerticalFraction(childAlignment);
}

float LayoutGroup::GetStartOffset(int axis, float required) const {
  const float requiredSpace = required + (axis == 0 ? padding.Horizontal() : padding.Vertical());
  const float available = Rect() ? Rect()->Size()[axis] : 0;
  const float surplus = available - requiredSpace;
  // With 200 available, 10 of padding on each side and 100 required, the surplus is 80, so a
  // fraction of 0.5 starts at 10 + 40 = 50.
  return (axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

}  // namespace tulvi::engine
