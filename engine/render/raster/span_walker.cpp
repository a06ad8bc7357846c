#include "engine/render/raster/span_walker.h"

#include <algorithm>
#include <cmath>

#include "engine/render/raster/simd.h"

namespace tulvi::engine {
namespace {

// Floor division for a positive divisor. Below 2^52 the double quotient, truncated, is the floor or one
// more (rounding never crosses a whole number the wrong way), which one multiply settles: cheaper than a
// 64-bit integer division.
inline int64_t FloorDiv(int64_t n, int64_t d) {
  constexpr int64_t EXACT = int64_t{1} << 52;
  if (n > -EXACT && n < EXACT && d < EXACT) {
    const int64_t q = static_cast<int64_t>(static_cast<double>(n) / static_cast<double>(d));
    return q - int64_t{q * d > n};
  }
  const int64_t q = n / d;
  return (n % d != 0 && n < 0) ? q - 1 : q;
}

bool SlotUsed(int slot, uint32_t mask) {
  if (slot == VARYING_FLOATS) return true;
  uint32_t bit = slot < 4 ? VARYING_COLOR : (VARYING_UV0 << ((slot - 4) / 4));
  return (mask & bit) != 0;
}

}  // namespace

void SpanWalker::Rows::Start(const TriangleSetup& t) {
  const Line lines[3] = {{t.edgeA[0], t.edgeB[0], t.edgeC[0]},
                         {t.edgeA[1], t.edgeB[1], t.edgeC[1]},
                         {t.edgeA[2], t.edgeB[2], t.edgeC[2]}};
  Start(lines, 3, t.minX, t.maxX, t.minY, t.maxY);  // a triangle has at most two of each
}

bool SpanWalker::Rows::Start(const Line* lines, int n, int boxMinX, int boxMaxX, int boxMinY, int boxMaxY) {
  int lefts = 0, rights = 0;
  for (int e = 0; e < n; ++e) lefts += lines[e].a > 0, rights += lines[e].a < 0;
  if (lefts > 2 || rights > 2) return false;
  minY = boxMinY;
  maxY = boxMaxY;
  _minX = boxMinX;
  _maxX = boxMaxX;
  // A horizontal edge covers whole rows from one row on (or up to one): it narrows the rows.
  for (int e = 0; e < n; ++e) {
    const int64_t b = lines[e].b, c = lines[e].c;
    if (lines[e].a != 0 || b == 0) continue;
    if (b > 0)
      minY = static_cast<int>(std::clamp<int64_t>(-FloorDiv(c, b), minY, int64_t{maxY} + 1));
    else
      maxY = static_cast<int>(std::clamp<int64_t>(FloorDiv(c, -b), int64_t{minY} - 1, maxY));
  }
  // Spare edges stand far outside the box and never move.
  const Edge spare{0, 0, 1, 0, 0};
  _left[0] = _left[1] = _right[0] = _right[1] = spare;
  _left[0].x = _left[1].x = _minX - 1;
  _right[0].x = _right[1].x = _maxX + 1;
  lefts = 0, rights = 0;
  for (int e = 0; e < n; ++e) {
    const int64_t a = lines[e].a, b = lines[e].b;
    if (a == 0) continue;
    const int64_t k = b * minY + lines[e].c;  // edge function at x = 0 of the first row
    if (a > 0) {
      // Smallest x with a*x + k >= 0; rem = a*x + k in [0, a). Next row: k grows by b.
      Edge& edge = _left[lefts++];
      edge.span = a;
      edge.x = -FloorDiv(k, a);
      edge.rem = a * edge.x + k;
      edge.stepX = -FloorDiv(b, a);
      edge.stepRem = b + a * edge.stepX;  // in [0, a)
    } else {
      // Largest x with a*x + k >= 0, i.e. x <= k / s with s = -a; rem = k - s*x in [0, s).
      Edge& edge = _right[rights++];
      const int64_t s = -a;
      edge.span = s;
      edge.x = FloorDiv(k, s);
      edge.rem = k - s * edge.x;
      edge.stepX = FloorDiv(b, s);
      edge.stepRem = b - s * edge.stepX;  // in [0, s)
    }
  }
  return true;
}

bool SpanWalker::StartQuad(const TriangleSetup& a, const TriangleSetup& b) {
  // Inside the four sides, a pixel lies on one side of the diagonal (whose two halves' fill rules
  // exclude each other) and so in one half. A half's pixels lie strictly inside the other half's sides,
  // save a corner on the diagonal lying on them; there, with every corner turning left, the fill rules
  // of the sides and of the diagonal agree (worked through for each way the three edges can point).
  int da = -1, db = -1;
  for (int i = 0; i < 3 && da < 0; ++i)
    for (int j = 0; j < 3 && da < 0; ++j)
      if (a.edgeA[i] == -b.edgeA[j] && a.edgeB[i] == -b.edgeB[j] && a.edgeC[i] + b.edgeC[j] == -1)
        da = i, db = j;
  if (da < 0) return false;
  // Edge e of a half runs from its corner e to corner e + 1, along (B, -A); a's diagonal from the
  // quad's corner V to W, b's back. At V a's edge before the diagonal turns into b's edge after it; at W
  // b's edge before into a's edge after.
  auto turnsLeft = [](const TriangleSetup& in, int i, const TriangleSetup& out, int o) {
    return static_cast<__int128>(in.edgeA[i]) * out.edgeB[o] -
               static_cast<__int128>(out.edgeA[o]) * in.edgeB[i] >
           0;
  };
  if (!turnsLeft(a, (da + 2) % 3, b, (db + 1) % 3) || !turnsLeft(b, (db + 2) % 3, a, (da + 1) % 3))
    return false;
  const Rows::Line sides[4] = {{a.edgeA[(da + 1) % 3], a.edgeB[(da + 1) % 3], a.edgeC[(da + 1) % 3]},
                               {a.edgeA[(da + 2) % 3], a.edgeB[(da + 2) % 3], a.edgeC[(da + 2) % 3]},
                               {b.edgeA[(db + 1) % 3], b.edgeB[(db + 1) % 3], b.edgeC[(db + 1) % 3]},
                               {b.edgeA[(db + 2) % 3], b.edgeB[(db + 2) % 3], b.edgeC[(db + 2) % 3]}};
  if (!_a.Start(sides, 4, std::min(a.minX, b.minX), std::max(a.maxX, b.maxX), std::min(a.minY, b.minY),
                std::max(a.maxY, b.maxY)))
    return false;
  _minY = _a.minY;
  _maxY = _a.maxY;
  return true;
}

bool SpanWalker::StartUpright(const TriangleSetup& a, const TriangleSetup& b) {
  // A pixel inside the four sides lies on one side of the diagonal (whose two halves' fill rules
  // exclude each other) and so in one half; a pixel of a half lies inside the other half's sides too,
  // except where it is a corner on one of them, which both rules then treat alike (only the top-left
  // corner, where two owned sides meet, is covered).
  constexpr int64_t NONE = INT64_MIN;
  int64_t lowX = NONE, highX = NONE, lowY = NONE, highY = NONE;
  int diagonal[2] = {-1, -1};
  const TriangleSetup* halves[2] = {&a, &b};
  for (int h = 0; h < 2; ++h)
    for (int e = 0; e < 3; ++e) {
      const int64_t ea = halves[h]->edgeA[e], eb = halves[h]->edgeB[e], ec = halves[h]->edgeC[e];
      int64_t* bound = nullptr;
      int64_t value = 0;
      if (ea != 0 && eb != 0) {
        if (diagonal[h] >= 0) return false;
        diagonal[h] = e;
        continue;
      }
      if (eb == 0 && ea > 0)
        bound = &lowX, value = -FloorDiv(ec, ea);
      else if (eb == 0 && ea < 0)
        bound = &highX, value = FloorDiv(ec, -ea);
      else if (ea == 0 && eb > 0)
        bound = &lowY, value = -FloorDiv(ec, eb);
      else if (ea == 0 && eb < 0)
        bound = &highY, value = FloorDiv(ec, -eb);
      if (!bound || *bound != NONE) return false;
      *bound = value;
    }
  if (diagonal[0] < 0 || diagonal[1] < 0 || lowX == NONE || highX == NONE || lowY == NONE || highY == NONE)
    return false;
  const int d = diagonal[0], e = diagonal[1];
  if (a.edgeA[d] != -b.edgeA[e] || a.edgeB[d] != -b.edgeB[e] || a.edgeC[d] + b.edgeC[e] != -1) return false;
  const int64_t minX = std::min(a.minX, b.minX), maxX = std::max(a.maxX, b.maxX);
  const int64_t minY = std::min(a.minY, b.minY), maxY = std::max(a.maxY, b.maxY);
  _uprightX0 = static_cast<int>(std::clamp(lowX, minX, maxX + 1));
  _uprightX1 = static_cast<int>(std::clamp(highX, minX - 1, maxX));
  _minY = static_cast<int>(std::clamp(lowY, minY, maxY + 1));
  _maxY = static_cast<int>(std::clamp(highY, minY - 1, maxY));
  if (_uprightX0 > _uprightX1) _maxY = _minY - 1;  // nothing covered
  return true;
}

SpanWalker::SpanWalker(const TriangleSetup& a, const TriangleSetup* b) : _pair(b != nullptr) {
  if (b && StartUpright(a, *b)) {
    _upright = true;
    return;
  }
  if (b && StartQuad(a, *b)) {
    _quad = true;
    return;
  }
  _a.Start(a);
  _minY = _a.minY;
  _maxY = _a.maxY;
  if (b) {
    _b.Start(*b);
    if (_minY > _maxY) {
      _minY = _b.minY, _maxY = _b.maxY;
    } else if (_b.minY <= _b.maxY) {
      _minY = std::min(_minY, _b.minY);
      _maxY = std::max(_maxY, _b.maxY);
    }
  }
}

bool SpanWalker::Pairs(const TriangleSetup& a, const TriangleSetup& b, uint32_t mask) {
  if (a.perspective || b.perspective) return false;
  bool shared = false;
  for (int i = 0; i < 3 && !shared; ++i)
    for (int j = 0; j < 3 && !shared; ++j)
      shared = a.edgeA[i] == -b.edgeA[j] && a.edgeB[i] == -b.edgeB[j] && a.edgeC[i] + b.edgeC[j] == -1;
  if (!shared) return false;
  // The planes must agree over both triangles: compare them at the corners of the joint box.
  const float minX = static_cast<float>(std::min(a.minX, b.minX)),
              maxX = static_cast<float>(std::max(a.maxX, b.maxX));
  const float minY = static_cast<float>(std::min(a.minY, b.minY)),
              maxY = static_cast<float>(std::max(a.maxY, b.maxY));
  const simd::FloatV xs{minX, minX, maxX, maxX}, ys{minY, maxY, minY, maxY};
  const simd::IntV magnitude = simd::SplatInt(0x7FFFFFFF);
  auto abs = [&](simd::FloatV v) {
    return reinterpret_cast<simd::FloatV>(reinterpret_cast<simd::IntV>(v) & magnitude);
  };
  for (int slot = 0; slot < VARYING_FLOATS; ++slot) {
    if (!SlotUsed(slot, mask)) continue;
    const simd::FloatV va = a.v00[slot] + a.ddx[slot] * xs + a.ddy[slot] * ys;
    const simd::FloatV vb = b.v00[slot] + b.ddx[slot] * xs + b.ddy[slot] * ys;
    // Lanes that agree are all ones; NaN agrees with nothing.
    const simd::IntV agree = abs(va - vb) <= 1e-4f * simd::Max(simd::Splat(1.0f), abs(va));
    if (!simd::All(agree)) return false;
  }
  return true;
}

}  // namespace tulvi::engine
