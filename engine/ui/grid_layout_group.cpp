/*
 * Computes the size a grid of equal cells asks for, then places the children in those cells. The
 * two CalculateLayoutInput methods turn the child count and the constraint into column and row
 * counts, and SetCellsAlongAxis does the placing. In flexible mode the row count depends on the
 * group's current width, so the horizontal layout has to be applied before the vertical input is
 * calculated. The horizontal set pass only sizes the children; the vertical one positions them on
 * both axes.
 */
#include "engine/ui/grid_layout_group.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/ui/rect_transform.h"

namespace tulvi::engine {
namespace {
// Division rounded up: 7 children in lines of 3 need 3 lines. A divisor of zero or less returns a,
// as if each line held one child.
int CeilDiv(int a, int b) {
  return b <= 0 ? a : (a + b - 1) / b;
}
}  // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  const int n = static_cast<int>(RectChildren().size());
  int minColumns, preferredColumns;
  if (constraint == EConstraint::FixedColumnCount) {
    minColumns = preferredColumns = constraintCount;
  } else if (constraint == EConstraint::FixedRowCount) {
    minColumns = preferredColumns = CeilDiv(n, constraintCount);
  } else {
    minColumns = 1;
    // Prefers a roughly square grid: 7 children give a root of about 2.65, so 3 columns.
    preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
  }
  // Each step includes a gap, one more than the grid has, so one spacing is taken off below: 3
  // columns of 100 with spacing 10 give 330 - 10 = 320, plus padding.
  const float step = cellSize.x + spacing.x;
  SetLayoutInputForAxis(padding.Horizontal() + step * static_cast<float>(minColumns) - spacing.x,
                        padding.Horizontal() + step * static_cast<float>(preferredColumns) - spacing.x, -1,
                        0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  const int n = static_cast<int>(RectChildren().size());
  int minRows;
  if (constraint == EConstraint::FixedColumnCount) {
    minRows = CeilDiv(n, constraintCount);
  } else if (constraint == EConstraint::FixedRowCount) {
    minRows = constraintCount;
  } else {
    const float width = Rect() ? Rect()->Size().x : 0;
    // Adding one spacing makes up for the last cell having no gap after it: a width of 320 with
    // cells of 100 and spacing 10 gives 330 / 110 = 3. The 0.001 keeps float rounding from losing
    // a column that fits exactly.
    const int columns =
        std::max(1, static_cast<int>(std::floor((width - padding.Horizontal() + spacing.x + 0.001f) /
                                                (cellSize.x + spacing.x))));
    minRows = CeilDiv(n, columns);
  }
  const float space = padding.Vertical() + (cellSize.y + spacing.y) * static_cast<float>(minRows) - spacing.y;
  SetLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() {
  SetCellsAlongAxis(0);
}

void GridLayoutGroup::SetLayoutVertical() {
  SetCellsAlongAxis(1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
  const auto& children = RectChildren();
  const int n = static_cast<int>(children.size());
  if (axis == 0) {
    // Widths only; positions need the heights too and are set with them.
    for (RectTransform* c : children) {
      // With both anchors on the same point, the size delta is the child's actual size, whatever
      // the parent's size.
      c->SetAnchors({0, 1}, {0, 1});
      c->SetSizeDelta(cellSize);
    }
    return;
  }
  // The clamps below use n as their upper bound and need it to be at least 1.
  if (!Rect() || n == 0) return;
  const Vector2 size = Rect()->Size();
  int cellsX = 1, cellsY = 1;
  if (constraint == EConstraint::FixedColumnCount) {
    cellsX = std::max(1, constraintCount);
    if (n > cellsX) cellsY = CeilDiv(n, cellsX);
  } else if (constraint == EConstraint::FixedRowCount) {
    cellsY = std::max(1, constraintCount);
    if (n > cellsY) cellsX = CeilDiv(n, cellsY);
  } else {
    auto fit = [](float avail, float cell, float gap) {
      return cell + gap <= 0
                 ? INT_MAX
                 : std::max(1, static_cast<int>(std::floor((avail + gap + 0.001f) / (cell + gap))));
    };
    cellsX = fit(size.x - padding.Horizontal(), cellSize.x, spacing.x);
    cellsY = fit(size.y - padding.Vertical(), cellSize.y, spacing.y);
  }
  // Relies on the order of ECorner: odd values are the right corners, and values from 2 up are the
  // lower ones.
  const int cornerX = static_cast<int>(startCorner) % 2, cornerY = static_cast<int>(startCorner) / 2;
  int perMainAxis, actualX, actualY;
  if (startAxis == EAxis::Horizontal) {
    perMainAxis = cellsX;
    // Counts only the columns and rows in use, so alignment works on the visible block: 2 children
    // where 5 columns fit give a block 2 wide.
    actualX = std::clamp(cellsX, 1, n);
    actualY = std::clamp(cellsY, 1, CeilDiv(n, perMainAxis));
  } else {
    perMainAxis = cellsY;
    actualY = std::clamp(cellsY, 1, n);
    actualX = std::clamp(cellsX, 1, CeilDiv(n, perMainAxis));
  }
  const Vector2 required(
      static_cast<float>(actualX) * cellSize.x + static_cast<float>(actualX - 1) * spacing.x,
      static_cast<float>(actualY) * cellSize.y + static_cast<float>(actualY - 1) * spacing.y);
  const Vector2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));
  for (int i = 0; i < n; ++i) {
    int x, y;
    if (startAxis == EAxis::Horizontal) {
      // With 3 cells per row, child 4 lands in column 1 of row 1, both counted from 0.
      x = i % perMainAxis;
      y = i / perMainAxis;
    } else {
      x = i / perMainAxis;
      y = i % perMainAxis;
    }
    // Mirrors within the used columns: for a right corner and 3 columns, column 0 becomes 2.
    if (cornerX == 1) x = actualX - 1 - x;
    if (cornerY == 1) y = actualY - 1 - y;
    SetChildAlongAxis(children[static_cast<size_t>(i)], 0,
                      start.x + (cellSize.x + spacing.x) * static_cast<float>(x), cellSize.x);
    SetChildAlongAxis(children[static_cast<size_t>(i)], 1,
                      start.y + (cellSize.y + spacing.y) * static_cast<float>(y), cellSize.y);
  }
}

}  // namespace tulvi::engine
