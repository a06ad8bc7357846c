/*
 * Keeps each row as sorted spans that do not overlap; a new fill replaces whatever it covers.
 */
#include "engine/render/raster/cover_buffer.h"

#include <algorithm>

namespace tulvi::engine {

void CoverBuffer::Reset(int width, int height) {
  _width = std::max(width, 0), _height = std::max(height, 0);
  _rows.resize(static_cast<size_t>(_height));
  // A row whose last number is 0 is already empty and needs no clearing. This must run before the
  // numbers are reset below.
  for (size_t y = 0; y < _rows.size(); ++y)
    if (y >= _rowLast.size() || _rowLast[y] != 0) _rows[y].clear();
  _rowLast.assign(static_cast<size_t>(_height), 0);
  _last = 0;
}

void CoverBuffer::Fill(int y, int x0, int x1, uint16_t number) {
  if (y < 0 || y >= _height) return;
  x0 = std::max(x0, 0), x1 = std::min(x1, _width - 1);
  if (x0 > x1) return;
  std::vector<CoverSpan>& row = _rows[static_cast<size_t>(y)];
  // The spans the new one overlaps or touches: [first, last).
  auto first =
      std::lower_bound(row.begin(), row.end(), x0 - 1, [](const CoverSpan& s, int x) { return s.x1 < x; });
  auto last = first;
  while (last != row.end() && last->x0 <= x1 + 1) ++last;
  // At most three pieces replace the touched spans: a left rest, the new span and a right rest.
  // Filling 3..5 with 2 over 0..9 of 1 gives 0..2 of 1, 3..5 of 2 and 6..9 of 1.
  CoverSpan pieces[3];
  int count = 0;
  CoverSpan added{x0, x1, number};
  if (first != last) {
    const CoverSpan head = *first, tail = *(last - 1);
    // Pieces left over to either side, or joined to the new span when of the same draw.
    if (head.x0 < x0) {
      if (head.number == number)
        added.x0 = head.x0;
      else
        pieces[count++] = {head.x0, std::min(head.x1, x0 - 1), head.number};
    }
    pieces[count++] = added;
    if (tail.x1 > x1) {
      if (tail.number == number)
        pieces[count - 1].x1 = tail.x1;
      else
        pieces[count++] = {std::max(tail.x0, x1 + 1), tail.x1, tail.number};
    }
  } else {
    pieces[count++] = added;
  }
  // Inserting where the old spans were erased keeps the row sorted, which the binary search above
  // relies on.
  first = row.erase(first, last);
  row.insert(first, pieces, pieces + count);
  _rowLast[static_cast<size_t>(y)] = number;
  _last = number;
}

uint16_t CoverBuffer::Cell(int x, int y) const {
  for (const CoverSpan& s : _rows[static_cast<size_t>(y)])
    if (x >= s.x0 && x <= s.x1) return s.number;
  return 0;
}

}  // namespace tulvi::engine
