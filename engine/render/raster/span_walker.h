#pragma once
// SpanWalker: the covered pixels of one triangle, or of two triangles that share an edge (the two halves
// of a quad), row by row from the bottom. Each edge keeps its first (or last) covered x and the remainder
// of its edge function, so a row costs a few integer additions per edge and gives exactly the pixels the
// fill rule covers. The two halves of a quad join into one span per row: one pass over the quad's pixels,
// with the attribute planes of the first triangle (the two are checked to agree). The two halves of a
// convex quad cover the pixels inside its four sides, which are stepped as one triangle's edges are; an
// upright rectangle's, one span that is the same on every row, with nothing to step.
#include <algorithm>
#include <cstdint>

#include "engine/render/raster/rasterizer.h"

namespace tulvi::engine {

class SpanWalker {
 public:
  // b may be null; when given it must pair with a (see Pairs).
  SpanWalker(const TriangleSetup& a, const TriangleSetup* b);

  // Whether b shares an edge with a (the same edge, opposite ways, as the two triangles of a quad) and
  // interpolates the same planes (the slots of mask), so that a's planes can shade b's pixels.
  static bool Pairs(const TriangleSetup& a, const TriangleSetup& b, uint32_t varyingMask);

  int MinY() const { return _minY; }
  // Whether the walk is a convex quad's: each row from MinY to MaxY has one span or none, TakeQuadRow.
  bool Quad() const { return _quad; }
  bool TakeQuadRow(int& x0, int& x1) { return _a.Take(x0, x1); }
  // Whether the walk is an upright rectangle's: every row from MinY to MaxY is the span [x0, x1].
  bool Upright(int& x0, int& x1) const {
    x0 = _uprightX0, x1 = _uprightX1;
    return _upright;
  }
  int MaxY() const { return _maxY; }
  // The spans [x0[i], x1[i]] of row y, 0 to 2 of them; rows must be asked bottom to top, each once.
  int Spans(int y, int x0[2], int x1[2]) {
    if (_upright) {
      x0[0] = _uprightX0, x1[0] = _uprightX1;
      return 1;
    }
    if (_quad) return y >= _a.minY && y <= _a.maxY && _a.Take(x0[0], x1[0]) ? 1 : 0;
    int n = 0;
    if (y >= _a.minY && y <= _a.maxY && _a.Take(x0[n], x1[n])) ++n;
    if (!_pair || y < _b.minY || y > _b.maxY) return n;
    int bx0, bx1;
    if (!_b.Take(bx0, bx1)) return n;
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

 private:
  // One triangle's edges, stepped from row to row. Two left and two right edges always (a triangle has
  // one or two of each; the spare one never binds), stepped without branches: which way an edge's
  // remainder goes is as good as random from row to row. Horizontal edges only bound the rows.
  class Rows {
   public:
    struct Line {
      int64_t a, b, c;  // covered where a*x + b*y + c >= 0
    };
    void Start(const TriangleSetup& t);
    // The pixels of the box inside all n lines; false (nothing started) with more than two left or two
    // right edges among them.
    bool Start(const Line* lines, int n, int boxMinX, int boxMaxX, int boxMinY, int boxMaxY);
    // The covered span of the current row, then on to the next row.
    bool Take(int& x0, int& x1) {
      const int64_t lo = std::max({_left[0].x, _left[1].x, _minX});
      const int64_t hi = std::min({_right[0].x, _right[1].x, _maxX});
      for (Edge& e : _left) e.x += Step(e);
      for (Edge& e : _right) e.x -= Step(e);
      x0 = static_cast<int>(lo);
      x1 = static_cast<int>(hi);
      return lo <= hi;
    }
    int minY = 0, maxY = -1;

   private:
    struct Edge {
      int64_t x;      // first covered x (left edges) or last (right edges) on the current row
      int64_t rem;    // edge function remainder for that x: 0 <= rem < span
      int64_t span;   // |A|
      int64_t stepX;  // x moves by stepX or stepX +- 1 per row
      int64_t stepRem;
    };
    // Moves e's remainder on a row; -1 when it wrapped (x moves one more pixel outwards), else 0.
    static int64_t Step(Edge& e) {
      e.rem += e.stepRem;
      const int64_t wrap = -static_cast<int64_t>(e.rem >= e.span);
      e.rem -= e.span & wrap;
      e.x += e.stepX;
      return wrap;
    }
    Edge _left[2], _right[2];
    int64_t _minX = 0, _maxX = -1;
  };

  // Whether a and b are the halves of an upright rectangle (a vertical and a horizontal side each, the
  // diagonal shared), and if so its pixels.
  bool StartUpright(const TriangleSetup& a, const TriangleSetup& b);
  // Whether a and b are the halves of a convex quad (every corner turning left), and if so starts _a on
  // its four sides.
  bool StartQuad(const TriangleSetup& a, const TriangleSetup& b);

  Rows _a, _b;
  bool _pair = false;
  bool _upright = false;
  bool _quad = false;
  int _uprightX0 = 0, _uprightX1 = -1;
  int _minY = 0, _maxY = -1;
};

// Calls f(y, x0, x1) for every span of a (and of its pair b), bottom to top.
template <class F>
inline void ForEachSpan(const TriangleSetup& a, const TriangleSetup* b, F&& f) {
  SpanWalker walker(a, b);
  if (int x0, x1; walker.Upright(x0, x1)) {
    for (int y = walker.MinY(); y <= walker.MaxY(); ++y) f(y, x0, x1);
    return;
  }
  if (walker.Quad()) {
    for (int y = walker.MinY(); y <= walker.MaxY(); ++y)
      if (int x0, x1; walker.TakeQuadRow(x0, x1)) f(y, x0, x1);
    return;
  }
  for (int y = walker.MinY(); y <= walker.MaxY(); ++y) {
    int x0[2], x1[2];
    const int spans = walker.Spans(y, x0, x1);
    for (int k = 0; k < spans; ++k) f(y, x0[k], x1[k]);
  }
}

}  // namespace tulvi::engine
