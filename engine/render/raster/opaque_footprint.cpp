#include "engine/render/raster/opaque_footprint.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/raster/cover_buffer.h"
#include "engine/render/raster/opaque_texels.h"

namespace tulvi::engine {
namespace {

constexpr double INF = std::numeric_limits<double>::infinity();
// Pixel centres this close to an edge may fall either way: the rasterizer rounds corners to 1/256 pixel.
constexpr double EDGE_MARGIN = 1.0 / 64;
// Bilinear rows read single texels when within 1/512 texel of texel centres; this leaves room for the
// rasterizer's own rounding of the same coordinates.
constexpr double CENTRE_TOLERANCE = 1.0 / 4096;
// Steps this close to one texel (or none) per pixel are exactly that in 16.16 fixed point.
constexpr double STEP_TOLERANCE = 1e-6;
// The loop leaves textures whose coordinates go beyond 16000 texels to the general loop.
constexpr double MAX_COORD = 15000;
// A turn smaller than this (texels across the polygon) still counts as upright for point sampling.
constexpr double MAX_DRIFT = 0.05;
// Filtered polygons crossing more texel rows than this (summed over their pixel rows) are left out: the
// work to find their footprint would outgrow what it saves.
constexpr double MAX_CROSSED = 1 << 17;

// An affine function of pixel coordinates.
struct Plane {
  double at0 = 0, dx = 0, dy = 0;
  double At(double x, double y) const { return at0 + dx * x + dy * y; }
};

Plane Solve(const double px[], const double py[], const double f[]) {
  const double d1x = px[1] - px[0], d1y = py[1] - py[0], d2x = px[2] - px[0], d2y = py[2] - py[0];
  const double inv = 1.0 / (d1x * d2y - d2x * d1y);
  Plane p;
  p.dx = ((f[1] - f[0]) * d2y - (f[2] - f[0]) * d1y) * inv;
  p.dy = ((f[2] - f[0]) * d1x - (f[1] - f[0]) * d2x) * inv;
  p.at0 = f[0] - p.dx * px[0] - p.dy * py[0];
  return p;
}

double OffWhole(double c) {
  return std::abs(c - std::round(c));
}

bool OnSubpixelGrid(double c) {
  return OffWhole(c * 256) < 1e-3;
}

// An upright rectangle showing one texel per pixel, unmirrored, texel centres away from pixel edges:
// each pixel row reads one texel row at a whole offset, so its run maps straight onto pixels.
bool FillCopy(CoverBuffer& cover, uint16_t number, const OpaqueTexels& texels, const Plane& u, const Plane& v,
              double off, double delta, const double px[4], const double py[4], const PixelRect& scissor) {
  if (!(std::abs(u.dx - 1) < STEP_TOLERANCE && std::abs(u.dy) < STEP_TOLERANCE &&
        std::abs(v.dx) < STEP_TOLERANCE && std::abs(v.dy - 1) < STEP_TOLERANCE))
    return false;
  for (int k = 0; k < 4; ++k) {
    const int k1 = (k + 1) % 4;
    if (px[k] != px[k1] && py[k] != py[k1]) return false;  // not upright
  }
  // Texel coordinate (with off) of pixel x's centre: x + cu; the same for rows.
  const double cu = u.At(0.5, 0) + off, cv = v.At(0, 0.5) + off;
  const double fu = cu - std::floor(cu), fv = cv - std::floor(cv);
  if (!(fu >= delta && fu <= 1 - delta && fv >= delta && fv <= 1 - delta)) return false;
  const int du = static_cast<int>(std::floor(cu)), dv = static_cast<int>(std::floor(cv));
  const double minX = std::min({px[0], px[1], px[2], px[3]}), maxX = std::max({px[0], px[1], px[2], px[3]});
  const double minY = std::min({py[0], py[1], py[2], py[3]}), maxY = std::max({py[0], py[1], py[2], py[3]});
  const int x0 = std::max(scissor.x0, static_cast<int>(std::ceil(minX + EDGE_MARGIN - 0.5)));
  const int x1 = std::min(scissor.x1 - 1, static_cast<int>(std::floor(maxX - EDGE_MARGIN - 0.5)));
  const int y0 = std::max(scissor.y0, static_cast<int>(std::ceil(minY + EDGE_MARGIN - 0.5)));
  const int y1 = std::min(scissor.y1 - 1, static_cast<int>(std::floor(maxY - EDGE_MARGIN - 0.5)));
  if (x0 > x1 || y0 > y1) return true;
  if (off != 0) {
    // Bilinear rows read single texels only on texel centres: every pixel of the rectangle must be.
    for (int k = 0; k < 4; ++k) {
      const double x = (k & 1 ? x1 : x0) + 0.5, y = (k & 2 ? y1 : y0) + 0.5;
      if (OffWhole(u.At(x, y)) > CENTRE_TOLERANCE || OffWhole(v.At(x, y)) > CENTRE_TOLERANCE) return false;
    }
  }
  const int h = texels.height(), w = texels.width();
  for (int y = y0; y <= y1; ++y) {
    const int row = std::clamp(y + dv, 0, h - 1);  // rows past the edges read the edge rows
    const OpaqueTexels::Run run = texels.Common(row, row);
    if (run.IsEmpty()) continue;
    const int first = run.first == 0 ? x0 : std::max(x0, run.first - du);
    const int last = run.end == w ? x1 : std::min(x1, run.end - 1 - du);
    if (first <= last) cover.Fill(y, first, last, number);
  }
  return true;
}

// Pixel row y of a filtered polygon, pixel centres lo..hi inside it: the pixels whose 2 x 2 texels
// (with delta of room in the coordinates) lie in opaque runs. Coordinates past the texture's edges are
// clamped by the loop, so they read its edge texels. The row goes band by band of pixels whose
// coordinates lie in [r + delta, r + k + delta) (k texel rows a band, so that a row has a few bands
// however steep it crosses the texture): those read texel rows r to r + k + 1 alone.
void FillFilteredRow(CoverBuffer& cover, uint16_t number, const OpaqueTexels& texels, const Plane& u,
                     const Plane& v, double delta, int y, double lo, double hi, const PixelRect& scissor) {
  // Strictly under a bound: the texel after it would be read.
  constexpr double UNDER = 1e-9;
  constexpr int BANDS = 8;
  const int texW = texels.width(), texH = texels.height();
  const double yc = y + 0.5;
  const double cu0 = u.at0 + u.dy * yc, cv0 = v.at0 + v.dy * yc;
  // Narrows the x range (pixel centres) [a, b] to where c0 + d x lies in [from, to].
  auto within = [](double c0, double d, double from, double to, double& a, double& b) {
    if (d > 0) {
      a = std::max(a, (from - c0) / d), b = std::min(b, (to - c0) / d);
    } else if (d < 0) {
      a = std::max(a, (to - c0) / d), b = std::min(b, (from - c0) / d);
    } else if (!(c0 >= from && c0 <= to)) {
      b = -INF;
    }
  };
  const double lo0 = std::max(lo, scissor.x0 + 0.5), hi0 = std::min(hi, scissor.x1 - 0.5);
  if (lo0 > hi0) return;
  const double cvA = std::min(cv0 + v.dx * lo0, cv0 + v.dx * hi0),
               cvB = std::max(cv0 + v.dx * lo0, cv0 + v.dx * hi0);
  const int first = static_cast<int>(std::clamp(std::floor(cvA - delta), 0.0, texH - 2.0));
  const int last = static_cast<int>(std::clamp(std::floor(cvB + delta), 0.0, texH - 2.0));
  const int k = std::max(1, (last - first + BANDS) / BANDS);
  int spanStart = 0, spanEnd = -2;  // the bands gathered so far
  for (int r = first; r <= last; r += k) {
    // The last band takes every coordinate above it: the loop reads rows h - 2 and h - 1 there.
    const bool top = r + k >= texH - 2;
    const OpaqueTexels::Run run = texels.Common(r, std::min(r + k + 1, texH - 1));
    if (run.end - run.first >= 2) {
      double a = lo0, b = hi0;
      within(cv0, v.dx, r == 0 ? -INF : r + delta, top ? INF : r + k + delta - UNDER, a, b);
      within(cu0, u.dx, run.first == 0 ? -INF : run.first + delta,
             run.end == texW ? INF : run.end - 1 - delta - UNDER, a, b);
      const int x0 = a <= b ? static_cast<int>(std::ceil(a - 0.5)) : 0;
      const int x1 = a <= b ? static_cast<int>(std::floor(b - 0.5)) : -1;
      if (x0 <= x1) {
        // Bands meeting one another go in as one span.
        if (x0 <= spanEnd + 1 && x1 >= spanStart - 1) {
          spanStart = std::min(spanStart, x0), spanEnd = std::max(spanEnd, x1);
        } else {
          if (spanStart <= spanEnd) cover.Fill(y, spanStart, spanEnd, number);
          spanStart = x0, spanEnd = x1;
        }
      }
    }
    if (top) break;
  }
  if (spanStart <= spanEnd) cover.Fill(y, spanStart, spanEnd, number);
}

}  // namespace

bool OpaqueFootprint::Fill(CoverBuffer& cover, uint16_t number, const OpaquePolygon& polygon,
                           const PixelRect& scissor) {
  const int n = polygon.count;
  if (n < 3 || n > 4) return false;
  if (scissor.IsEmpty()) return true;
  double px[4], py[4];
  for (int k = 0; k < n; ++k) {
    px[k] = polygon.corners[k].x, py[k] = polygon.corners[k].y;
    if (!(std::abs(px[k]) < 1e6 && std::abs(py[k]) < 1e6)) return true;
  }
  double area = 0;
  for (int k = 0; k < n; ++k) area += px[k] * py[(k + 1) % n] - px[(k + 1) % n] * py[k];
  if (!(std::abs(area) > 1e-6)) return true;
  const double sign = area > 0 ? 1 : -1;
  // Inside edge k: a x + b y + c >= 0, the margin taken off; as a bound on x along a row (x >= or <=
  // slope y + at0), or for level edges on the rows.
  struct Bound {
    double slope, at0;
  };
  Bound lower[4], upper[4], level[4];
  int lowers = 0, uppers = 0, levels = 0;
  for (int k = 0; k < n; ++k) {
    const int k1 = (k + 1) % n, k2 = (k + 2) % n;
    const double ex = px[k1] - px[k], ey = py[k1] - py[k];
    if (sign * (ex * (py[k2] - py[k1]) - ey * (px[k2] - px[k1])) < 0) return false;  // not convex
    const double a = -sign * ey, b = sign * ex;
    const double c = sign * (ey * px[k] - ex * py[k]) - EDGE_MARGIN * std::hypot(ex, ey);
    if (a > 1e-12)
      lower[lowers++] = {-b / a, -c / a};
    else if (a < -1e-12)
      upper[uppers++] = {-b / a, -c / a};
    else
      level[levels++] = {b, c};  // b y + c >= 0
  }
  const double minX = *std::min_element(px, px + n), maxX = *std::max_element(px, px + n);
  const double minY = *std::min_element(py, py + n), maxY = *std::max_element(py, py + n);

  const OpaqueTexels* texels = polygon.texels;
  Plane u, v;
  bool centred = false, filtered = false;
  double deltaU = 0, deltaV = 0;
  int texW = 0, texH = 0;
  if (texels) {
    if (texels->IsEmpty()) return true;
    texW = texels->width(), texH = texels->height();
    // Texel coordinates as the loop steps them: bilinear ones half a texel down.
    const double off = polygon.bilinear ? 0.5 : 0.0;
    double su[4], sv[4];
    for (int k = 0; k < n; ++k) {
      su[k] = double{polygon.uv[k].x} * texW - off;
      sv[k] = double{polygon.uv[k].y} * texH - off;
    }
    u = Solve(px, py, su);
    v = Solve(px, py, sv);
    // A quad must be one mapping, as the loop draws its halves with one.
    if (n == 4 &&
        !(std::abs(u.At(px[3], py[3]) - su[3]) < 1e-3 && std::abs(v.At(px[3], py[3]) - sv[3]) < 1e-3))
      return false;
    for (int k = 0; k < 4; ++k) {
      const double x = k & 1 ? maxX : minX, y = k & 2 ? maxY : minY;
      if (!(std::abs(u.At(x, y)) < MAX_COORD && std::abs(v.At(x, y)) < MAX_COORD)) return true;
    }
    const double width = maxX - minX + 1;
    // Fixed-point steps and rounded corners move coordinates by a small part of a texel.
    const double scale = std::max({std::abs(u.dx), std::abs(u.dy), std::abs(v.dx), std::abs(v.dy)});
    const double slack = 1.0 / 32 + scale / 64 + width / 65536;
    bool grid = true;
    for (int k = 0; k < n; ++k) grid = grid && OnSubpixelGrid(px[k]) && OnSubpixelGrid(py[k]);
    if (polygon.bilinear && std::abs(u.dx - 1) < STEP_TOLERANCE && std::abs(v.dx) < STEP_TOLERANCE && grid) {
      // One texel per pixel along rows, upright: the loop's steps are exactly one texel and none, and
      // on texel centres it reads single texels.
      centred = true;
      // Coordinates half a texel up, so that the texel read is their floor, with room to either side.
      deltaU = deltaV = 0.25;
    } else if (polygon.bilinear) {
      // Turned or scaled: each pixel blends the 2 x 2 texels from the floor of its coordinates, which
      // come out exactly opaque when all four are.
      filtered = true;
      deltaU = deltaV = slack;
      const double rows = std::floor(maxY - minY) + 2;
      if (rows * (std::abs(v.dx) * width + 2) > MAX_CROSSED) return true;
    } else {
      if (!(std::abs(v.dx) * width < MAX_DRIFT)) return true;
      deltaU = slack;
      deltaV = deltaU + std::abs(v.dx) * width;
    }
  }

  const int y0 = std::max(scissor.y0, static_cast<int>(std::ceil(minY - 0.5)));
  const int y1 = std::min(scissor.y1 - 1, static_cast<int>(std::floor(maxY - 0.5)));
  if (texels && n == 4 && !filtered &&
      FillCopy(cover, number, *texels, u, v, centred ? 0.5 : 0.0, deltaU, px, py, scissor))
    return true;
  const double midX = (minX + maxX) / 2;
  const double perU = u.dx != 0 ? 1 / u.dx : 0;
  for (int y = y0; y <= y1; ++y) {
    const double yc = y + 0.5;
    double lo = -INF, hi = INF;  // pixel centres
    bool empty = false;
    for (int k = 0; k < lowers; ++k) lo = std::max(lo, lower[k].slope * yc + lower[k].at0);
    for (int k = 0; k < uppers; ++k) hi = std::min(hi, upper[k].slope * yc + upper[k].at0);
    for (int k = 0; k < levels; ++k) empty = empty || level[k].slope * yc + level[k].at0 < 0;
    if (empty || lo > hi) continue;
    if (filtered) {
      FillFilteredRow(cover, number, *texels, u, v, deltaU, y, lo, hi, scissor);
      continue;
    }
    if (texels) {
      const double off = centred ? 0.5 : 0.0;
      const double cv = v.At(midX, yc) + off;
      if (centred && OffWhole(cv - off) > CENTRE_TOLERANCE) continue;
      // Coordinates past the texture's edges read its edge texels.
      auto texel = [](double c, int size) {
        return static_cast<int>(std::floor(std::clamp(c, 0.0, size - 1e-6)));
      };
      const OpaqueTexels::Run run = texels->Common(texel(cv - deltaV, texH), texel(cv + deltaV, texH));
      if (run.IsEmpty()) continue;
      const double first = run.first == 0 ? -INF : run.first + deltaU;
      const double end = run.end == texW ? INF : run.end - deltaU;
      const double cu0 = u.at0 + u.dy * yc + off;
      if (u.dx > 0) {
        lo = std::max(lo, (first - cu0) * perU), hi = std::min(hi, (end - cu0) * perU);
      } else if (u.dx < 0) {
        lo = std::max(lo, (end - cu0) * perU), hi = std::min(hi, (first - cu0) * perU);
      } else {
        continue;
      }
      if (lo > hi) continue;
    }
    const double clampLo = scissor.x0 + 0.5, clampHi = scissor.x1 - 0.5;
    const int x0 = static_cast<int>(std::ceil(std::clamp(lo, clampLo, clampHi + 1) - 0.5));
    const int x1 = static_cast<int>(std::floor(std::clamp(hi, clampLo - 1, clampHi) - 0.5));
    if (x0 > x1) continue;
    if (centred) {
      const double cu0 = u.at0 + u.dy * yc;
      if (OffWhole(cu0 + u.dx * (x0 + 0.5)) > CENTRE_TOLERANCE ||
          OffWhole(cu0 + u.dx * (x1 + 0.5)) > CENTRE_TOLERANCE)
        continue;
    }
    cover.Fill(y, x0, x1, number);
  }
  return true;
}

}  // namespace tulvi::engine
