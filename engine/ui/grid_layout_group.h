#pragma once
// GridLayoutGroup: places its children in cells of one size, row by row or column by column from a
// corner, with spacing between cells. The number of columns (or rows) is fixed by the constraint, or
// follows the group's own size.
#include "engine/core/math.h"
#include "engine/ui/layout_group.h"

namespace tulvi::engine {

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class ECorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class EAxis { Horizontal, Vertical };
  enum class EConstraint { Flexible, FixedColumnCount, FixedRowCount };

  ECorner startCorner = ECorner::UpperLeft;
  // Horizontal fills a row before the next one; Vertical a column.
  EAxis startAxis = EAxis::Horizontal;
  Vector2 cellSize{100, 100};
  Vector2 spacing{0, 0};
  EConstraint constraint = EConstraint::Flexible;
  int constraintCount = 2;

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;

 private:
  void SetCellsAlongAxis(int axis);
};

}  // namespace tulvi::engine
