/*
 * Turns one or two triangles into inclusive pixel ranges, row by row. Start places the edges on a
 * triangle's first row; Take returns the current row's range and steps the edges in integers to
 * the next. Spans must therefore be called once for each row, in rising y from the lowest. Pairs
 * tells beforehand whether two triangles can be drawn with the planes of one.
 */
#include "engine/render/span_walker.h"

#include <algorithm>
#include <cmath>

namespace tulvi::engine {
namespace {

// Floor division for a positive divisor.
int64_t FloorDiv(int64_t n, int64_t d) {
  // Integer division truncates toward zero: -7 / 3 gives -2, while the floor is -3.
  int64_t q = n / d;
  return (n % d != 0 && n < 0) ? q - 1 : q;
}

bool SlotUsed(int slot, uint32_t mask) {
  if (slot == VARYING_FLOATS) return true;
  uint32_t bit = slot < 4 ? VARYING_COLOR : (VARYING_UV0 << ((slot - 4) / 4));
  return (mask & bit) != 0;
}

}  // namespace

void SpanWalker::Rows::Start(const TriangleSetup& t) {
  minY = t.minY;
  maxY = t.maxY;
  _minX = t.minX;
  _maxX = t.maxX;
  _count = 0;
  _levelCount = 0;
  for (int e = 0; e < 3; ++e) {
    const int64_t a = t.edgeA[e], b = t.edgeB[e];
    const int64_t k = b * minY + t.edgeC[e];  // edge function at x = 0 of the first row
    // A horizontal edge bounds no x; the sign of k accepts or rejects the whole row.
    if (a == 0) {
      _levels[_levelCount++] = {k, b};
      continue;
    }
    Edge& edge = _edges[_count++];
    edge.left = a > 0;
    if (edge.left) {
      // Smallest x with a*x + k >= 0; rem = a*x + k in [0, a).
      edge.span = a;
      // For a = 3, k = -7 this gives x = 3, rem = 2. With b = -2 both steps are 1, so the next row
      // reaches x = 4, rem = 3, which Take carries back to x = 3, rem = 0.
      edge.x = -FloorDiv(k, a);
      edge.rem = a * edge.x + k;
      // Next row: k grows by b.
      edge.stepX = -FloorDiv(b, a);
      edge.stepRem = b + a * edge.stepX;  // in [0, a)
    } else {
      // Largest x with a*x + k >= 0, i.e. x <= k / s with s = -a; rem = k - s*x in [0, s).
      const int64_t s = -a;
      edge.span = s;
      edge.x = FloorDiv(k, s);
      edge.rem = k - s * edge.x;
      edge.stepX = FloorDiv(b, s);
      edge.stepRem = b - s * edge.stepX;  // in [0, s)
    }
  }
}

bool SpanWalker::Rows::Take(int& x0, int& x1) {
  int64_t lo = _minX, hi = _maxX;
  for (int i = 0; i < _levelCount; ++i) {
    // Empties the range; the edges below can only narrow it further, but must still step for the
    // next row.
    if (_levels[i].k < 0) lo = hi + 1;
    _levels[i].k += _levels[i].step;
  }
  for (int i = 0; i < _count; ++i) {
    Edge& e = _edges[i];
    if (e.left)
      lo = std::max(lo, e.x);
    else
      hi = std::min(hi, e.x);
    e.x += e.stepX;
    e.rem += e.stepRem;
    // Both remainders were below span, so one carry is enough.
    if (e.rem >= e.span) {
      e.rem -= e.span;
      e.x += e.left ? -1 : 1;
    }
  }
  x0 = static_cast<int>(lo);
  x1 = static_cast<int>(hi);
  return lo <= hi;
}

SpanWalker::SpanWalker(const TriangleSetup& a, const TriangleSetup* b) : _pair(b != nullptr) {
  _a.Start(a);
  _minY = a.minY;
  _maxY = a.maxY;
  if (b) {
    _b.Start(*b);
    _minY = std::min(_minY, b->minY);
    _maxY = std::max(_maxY, b->maxY);
  }
}

int SpanWalker::Spans(int y, int x0[2], int x1[2]) {
  int n = 0;
  if (y >= _a.minY && y <= _a.maxY && _a.Take(x0[n], x1[n])) ++n;
  if (!_pair || y < _b.minY || y > _b.maxY) return n;
  int bx0, bx1;
  if (!_b.Take(bx0, bx1)) return n;
  // Touching ranges merge: 3..7 and 8..12 become 3..12.
  if (n == 1 && bx0 == x1[0] + 1) {
    x1[0] = bx1;
  } else if (n == 1 && bx1 + 1 == x0[0]) {
    x0[0] = bx0;
  } else {
    x0[n] = bx0;
    x1[n] = bx1;
    ++n;
  }
  return n;
}

bool SpanWalker::Pairs(const TriangleSetup& a, const TriangleSetup& b, uint32_t mask) {
  if (a.perspective || b.perspective) return false;
  bool shared = false;
  // Constants summing to -1 make b's edge function -1 minus a's, so a pixel exactly on the shared
  // edge (0 and -1) falls to one triangle only.
  for (int i = 0; i < 3 && !shared; ++i)
    for (int j = 0; j < 3 && !shared; ++j)
      shared = a.edgeA[i] == -b.edgeA[j] && a.edgeB[i] == -b.edgeB[j] && a.edgeC[i] + b.edgeC[j] == -1;
  if (!shared) return false;
  // The planes must agree over both triangles: compare them at the corners of the joint box.
  const int minX = std::min(a.minX, b.minX), maxX = std::max(a.maxX, b.maxX);
  const int minY = std::min(a.minY, b.minY), maxY = std::max(a.maxY, b.maxY);
  const float xs[2] = {static_cast<float>(minX), static_cast<float>(maxX)};
  const float ys[2] = {static_cast<float>(minY), static_cast<float>(maxY)};
  for (int slot = 0; slot < VARYING_FLOATS; ++slot) {
    if (!SlotUsed(slot, mask)) continue;
    for (float x : xs)
      for (float y : ys) {
        const float va = a.v00[slot] + a.ddx[slot] * x + a.ddy[slot] * y;
        const float vb = b.v00[slot] + b.ddx[slot] * x + b.ddy[slot] * y;
        // Written as a negated <= so that a NaN also refuses the pair.
        if (!(std::abs(va - vb) <= 1e-4f * std::max(1.0f, std::abs(va)))) return false;
      }
  }
  return true;
}

}  // namespace tulvi::engine
