/*
 * Cuts a picture into interlocking pieces by deciding, for each pixel, which piece owns it. The
 * constructor fixes the tab measures, draws one random tab per inner edge and then stores the
 * result of Owner for the whole picture. Masks, borders and the grid line are all read from that
 * stored map, so they agree with each other to the pixel. Nothing changes after construction.
 */
#include "content/tool/jigsaw/jigsaw_cut.h"

#include <algorithm>
#include <cmath>

namespace tulvi::content {

JigsawCut::JigsawCut(int width, int height, int columns, int rows, Rng rng)
    : _width(width), _height(height), _columns(columns), _rows(rows) {
  _cellW = static_cast<double>(width) / columns;
  _cellH = static_cast<double>(height) / rows;
  // The shorter cell side sets the tab size, so tabs keep their shape in cells that are not
  // square. For 840 × 600 in 3 × 2, cells are 280 × 300: the radius is 36.4, the neck 21 to each
  // side, the depth 75.6 and the margin 76 + 4 = 80.
  const double s = std::min(_cellW, _cellH);
  _radius = 0.13 * s;
  _neck = 0.075 * s;
  _depth = 0.27 * s;
  _margin = static_cast<int>(std::ceil(_depth)) + 4;
  // Tabs are stored row by row, as Owner indexes them. The order of the random draws also shapes
  // the cut: swapping these loops would change every cut made from the same seed.
  for (int i = 0; i < (columns - 1) * rows; ++i)
    _vertical.push_back({rng.Range(0, 1) ? 1 : -1, rng.Range(-0.06, 0.06) * _cellH});
  for (int i = 0; i < columns * (rows - 1); ++i)
    _horizontal.push_back({rng.Range(0, 1) ? 1 : -1, rng.Range(-0.06, 0.06) * _cellW});
  _owners.resize(static_cast<size_t>(width) * height);
  // Owner reads the measures and both tab lists, so this has to come last.
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) _owners[static_cast<size_t>(y) * width + x] = Owner(x, y);
  }
}

// `depth` is the distance past the cell edge and `along` the distance from the tab's centre line.
// The head is a disc whose tip reaches exactly _depth. With the 3 × 2 measures, a point 30 deep
// and 25 aside misses the neck (21) but lies in the disc: 9.2² + 25² is about 710, below 36.4² =
// 1325.
bool JigsawCut::InTab(double depth, double along) const {
  if (depth < 0) return false;
  const double head = _depth - _radius;
  if (depth <= head && std::fabs(along) <= _neck) return true;
  const double dd = depth - head;
  return dd * dd + along * along <= _radius * _radius;
}

// Starts from the cell under the pixel's centre and hands the pixel to a neighbour whose tab
// covers it. The first match returns, so there is exactly one owner. Outer edges have no tab and
// stay straight.
int JigsawCut::Owner(int x, int y) const {
  const double px = x + 0.5, py = y + 0.5;
  const int c = std::min(_columns - 1, static_cast<int>(px / _cellW));
  const int r = std::min(_rows - 1, static_cast<int>(py / _cellH));
  const double midY = (r + 0.5) * _cellH, midX = (c + 0.5) * _cellW;
  if (c > 0) {  // left edge: a tab of the left neighbour sticking in
    const Tab& t = _vertical[r * (_columns - 1) + c - 1];
    if (t.sign > 0 && InTab(px - c * _cellW, py - midY - t.shift)) return (c - 1) + r * _columns;
  }
  if (c < _columns - 1) {  // right edge: a tab of the right neighbour sticking in
    const Tab& t = _vertical[r * (_columns - 1) + c];
    if (t.sign < 0 && InTab((c + 1) * _cellW - px, py - midY - t.shift)) return (c + 1) + r * _columns;
  }
  if (r > 0) {
    const Tab& t = _horizontal[(r - 1) * _columns + c];
    if (t.sign > 0 && InTab(py - r * _cellH, px - midX - t.shift)) return c + (r - 1) * _columns;
  }
  if (r < _rows - 1) {
    const Tab& t = _horizontal[r * _columns + c];
    if (t.sign < 0 && InTab((r + 1) * _cellH - py, px - midX - t.shift)) return c + (r + 1) * _columns;
  }
  return c + r * _columns;
}

Image JigsawCut::Mask(int piece) const {
  Image out(SpriteWidth(), SpriteHeight());
  // The origin may lie outside the picture: piece 0 of the 3 × 2 cut has its centre at x = 140 and
  // a 440 wide sprite, so x0 is -80. Such pixels stay transparent.
  const int x0 = CentreX(piece) - SpriteWidth() / 2, y0 = CentreY(piece) - SpriteHeight() / 2;
  for (int y = 0; y < out.Height(); ++y) {
    for (int x = 0; x < out.Width(); ++x) {
      const int px = x0 + x, py = y0 + y;
      if (px >= 0 && py >= 0 && px < _width && py < _height && Cached(px, py) == piece)
        out.At(x, y) = {255, 255, 255, 255};
    }
  }
  return out;
}

uint8_t JigsawCut::LineAlpha(int x, int y, int piece, double width) const {
  // Nearest pixel (within the line width) owned by another piece or outside the picture.
  const int reach = static_cast<int>(std::ceil(width));
  // One more than the reach means nothing was found, which gives alpha 0 below.
  double best = reach + 1.0;
  for (int dy = -reach; dy <= reach; ++dy) {
    for (int dx = -reach; dx <= reach; ++dx) {
      const int qx = x + dx, qy = y + dy;
      const bool other = qx < 0 || qy < 0 || qx >= _width || qy >= _height || Cached(qx, qy) != piece;
      if (other) best = std::min(best, std::sqrt(static_cast<double>(dx * dx + dy * dy)));
    }
  }
  // Full strength up to half a pixel inside the width, then a one-pixel fade: at width 3, distance
  // 2 gives 255 and distance 3 gives 128.
  const double a = std::clamp(width + 0.5 - best, 0.0, 1.0);
  return static_cast<uint8_t>(std::lround(a * 255));
}

Image JigsawCut::Border(int piece) const {
  Image out(SpriteWidth(), SpriteHeight());
  const int x0 = CentreX(piece) - SpriteWidth() / 2, y0 = CentreY(piece) - SpriteHeight() / 2;
  for (int y = 0; y < out.Height(); ++y) {
    for (int x = 0; x < out.Width(); ++x) {
      const int px = x0 + x, py = y0 + y;
      if (px < 0 || py < 0 || px >= _width || py >= _height || Cached(px, py) != piece) continue;
      if (const uint8_t a = LineAlpha(px, py, piece, 3.0)) out.At(x, y) = {255, 250, 235, a};
    }
  }
  return out;
}

Image JigsawCut::GridLine() const {
  Image out(_width, _height);
  for (int y = 0; y < _height; ++y) {
    for (int x = 0; x < _width; ++x) {
      // Each pixel is measured against its own owner, so both sides of a cut are inked, and so is
      // the picture's outer edge.
      if (const uint8_t a = LineAlpha(x, y, Cached(x, y), 1.5))
        out.At(x, y) = {74, 46, 31, static_cast<uint8_t>(a * 0.7)};
    }
  }
  return out;
}

}  // namespace tulvi::content
