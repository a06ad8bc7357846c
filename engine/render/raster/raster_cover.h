#pragma once
// RasterCover: which pixels of a target a draw may leave alone because an opaque draw later in the same
// frame paints them whatever lies under them. Each row of the target is a sorted list of spans, each
// holding the number of the last such draw covering it; the draw numbered own skips the pixels of spans
// with greater numbers. Rows are cut only at multiples of GROUP pixels from their first pixel, so the
// pixel loop forms the same groups of pixels (and makes the same per-group choices) as without a cover.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace tulvi::engine {

// Pixels x0..x1 of a row, last covered by draw number.
struct CoverSpan {
  int x0 = 0, x1 = -1;
  uint16_t number = 0;
};

struct RasterCover {
  static constexpr int GROUP = 8;

  const std::vector<CoverSpan>* rows = nullptr;  // one list per target row, sorted by x
  const uint16_t* rowLast = nullptr;             // the greatest number in each row, 0 for none
  const Color32* pixels = nullptr;               // the target's first pixel
  int width = 0;
  double perWidth = 0;  // 1 / width
  uint16_t own = 0;

  // The parts of a row to paint, in order: all of it without a cover. Hidden pixels between two parts
  // are left out only when at least minSkip of them are: each part costs the loop a start of its own.
  class Parts {
   public:
    Parts(const RasterCover* cover, const Color32* dst, int count, int minSkip = 0)
        : _count(count), _minSkip(minSkip) {
      if (!cover) return;
      // The pixel's row without a division (one per row adds up): a product, then settled.
      const int offset = static_cast<int>(dst - cover->pixels);
      int y = static_cast<int>(offset * cover->perWidth);
      y += (offset - y * cover->width >= cover->width) - (offset < y * cover->width);
      if (cover->rowLast[y] <= cover->own) return;
      _x0 = offset - y * cover->width;
      _own = cover->own;
      const std::vector<CoverSpan>& row = cover->rows[y];
      _end = row.data() + row.size();
      // Rows hold a few spans each: a plain walk beats a binary search here.
      for (_at = row.data(); _at != _end && _at->x1 < _x0;) ++_at;
    }

    // The next part: first pixel and length; false when none is left.
    bool Next(int& first, int& length) {
      while (_pos < _count) {
        // The next run of hidden pixels: touching spans drawn after this draw.
        while (_at != _end && _at->number <= _own) ++_at;
        if (_at == _end || _at->x0 - _x0 >= _count) {
          first = _pos, length = _count - _pos, _pos = _count;
          return true;
        }
        const int from = _at->x0 - _x0;
        int to = _at->x1 - _x0;
        for (++_at; _at != _end && _at->number > _own && _at->x0 - _x0 == to + 1; ++_at) to = _at->x1 - _x0;
        // The whole groups inside it; the row's last group may be short.
        const int start = std::max(_pos, from <= 0 ? 0 : (from + GROUP - 1) / GROUP * GROUP);
        const int stop = to >= _count - 1 ? _count : (to + 1) / GROUP * GROUP;
        if (start >= stop || (start > _pos && stop < _count && stop - start < _minSkip)) continue;
        if (start > _pos) {
          first = _pos, length = start - _pos, _pos = stop;
          return true;
        }
        _pos = stop;
      }
      return false;
    }

   private:
    const CoverSpan* _at = nullptr;
    const CoverSpan* _end = nullptr;
    int _x0 = 0, _count = 0, _pos = 0, _minSkip = 0;
    uint16_t _own = 0;
  };

  // Whether any of the count pixels from dst is to be painted.
  bool AnyVisible(const Color32* dst, int count) const {
    int first, length;
    return Parts(this, dst, count).Next(first, length);
  }
};

}  // namespace tulvi::engine
