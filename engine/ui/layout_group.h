#pragma once
// LayoutGroup: the base of components that place their children (grid, row, column). The children are
// the active RectTransform children not ignoring layout, in child order; the group sets their anchors to
// its top-left corner and their positions (and sizes, where it controls them).
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/layout_interfaces.h"

namespace tulvi::engine {

class RectTransform;

class LayoutGroup : public Component, public ILayoutElement, public ILayoutController {
 public:
  RectOffset padding;
  ETextAnchor childAlignment = ETextAnchor::UpperLeft;

  float MinWidth() const override { return _totalMin[0]; }
  float PreferredWidth() const override { return _totalPreferred[0]; }
  float FlexibleWidth() const override { return _totalFlexible[0]; }
  float MinHeight() const override { return _totalMin[1]; }
  float PreferredHeight() const override { return _totalPreferred[1]; }
  float FlexibleHeight() const override { return _totalFlexible[1]; }

  void CalculateLayoutInputHorizontal() override;

 protected:
  RectTransform* Rect() const;
  const std::vector<RectTransform*>& RectChildren() const { return _children; }
  void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
  // Pins child to the group's top-left and places it pos from the padding edge along axis (y downwards).
  static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);
  static void SetChildAlongAxis(RectTransform* child, int axis, float pos);
  // Where content needing `required` (padding excluded) starts along axis, by childAlignment.
  float GetStartOffset(int axis, float required) const;
  float GetAlignmentOnAxis(int axis) const;

  float _totalMin[2] = {0, 0};
  float _totalPreferred[2] = {0, 0};
  float _totalFlexible[2] = {0, 0};

 private:
  std::vector<RectTransform*> _children;
};

}  // namespace tulvi::engine
