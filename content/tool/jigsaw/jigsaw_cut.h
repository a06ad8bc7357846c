#pragma once
// Classic tab-and-blank cuts of a picture into a grid of pieces. Every picture pixel belongs to
// exactly one piece; masks and borders are made from that ownership map.
#include <vector>

#include "content/tool/core/image.h"
#include "content/tool/core/rng.h"

namespace tulvi::content {

class JigsawCut {
 public:
  JigsawCut(int width, int height, int columns, int rows, Rng rng);

  int Columns() const { return _columns; }
  int Rows() const { return _rows; }
  int Pieces() const { return _columns * _rows; }
  // Piece index (column + row × columns, rows from the top) owning the pixel (x, y).
  int Owner(int x, int y) const;
  // Centre of piece i in picture pixels (integers: picture sizes are chosen to divide evenly).
  int CentreX(int piece) const { return (2 * (piece % _columns) + 1) * _width / (2 * _columns); }
  int CentreY(int piece) const { return (2 * (piece / _columns) + 1) * _height / (2 * _rows); }
  // Size of every piece sprite: the cell plus room for the tabs on each side.
  int SpriteWidth() const { return _width / _columns + 2 * _margin; }
  int SpriteHeight() const { return _height / _rows + 2 * _margin; }

  Image Mask(int piece) const;    // opaque white where the piece is, transparent elsewhere
  Image Border(int piece) const;  // the piece's outline
  Image GridLine() const;         // every cut over the whole picture

 private:
  struct Tab {
    int sign;      // +1: the tab belongs to the left/upper cell and sticks into the right/lower one
    double shift;  // offset of the tab centre along the edge, pixels
  };
  bool InTab(double depth, double along) const;
  // Distance-based line alpha around the cuts for pixel (x, y) of the picture, 0..255.
  uint8_t LineAlpha(int x, int y, int piece, double width) const;

  int _width, _height, _columns, _rows, _margin;
  double _cellW, _cellH, _radius, _neck, _depth;
  std::vector<Tab> _vertical;    // (columns - 1) × rows
  std::vector<Tab> _horizontal;  // columns × (rows - 1)
  std::vector<int> _owners;      // Owner() of every pixel, row by row
  int Cached(int x, int y) const { return _owners[static_cast<size_t>(y) * _width + x]; }
};

}  // namespace tulvi::content
