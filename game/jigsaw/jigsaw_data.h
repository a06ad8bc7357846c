#pragma once
// JigsawData: one cut of the jigsaw picture into a grid of pieces, a data asset of the resource folder
// ("Data/Jigsaw/JigsawData6" ... "JigsawData36"): the picture size, the grid, the outline of the whole
// grid and the shape and outline of every piece (row-major from the top left, each sprite's pivot on the
// piece's centre).
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/io/record.h"
#include "engine/render/sprite.h"

namespace tulvi::game::jigsaw {

struct JigsawData : engine::DataAsset {
  static constexpr float PIXELS_PER_UNIT = 100;

  engine::Vector2 puzzleImgPixelSize{0, 0};  // picture size in pixels
  engine::Vector2Int piecesCount{0, 0};      // columns (x) and rows (y)
  engine::SpritePtr puzzleLine;
  std::vector<engine::SpritePtr> piecesMask;
  std::vector<engine::SpritePtr> piecesBorder;
  TULVI_FIELDS(puzzleImgPixelSize, piecesCount, puzzleLine, piecesMask, piecesBorder)

  int Columns() const { return piecesCount.x; }
  int Rows() const { return piecesCount.y; }
  // Columns x rows (0 for a grid without cells).
  int PiecesCount() const;
  // The centre of every piece relative to the picture's centre, world units, y up.
  std::vector<engine::Vector2> Offsets() const;
  // One cell of the grid, world units.
  engine::Vector2 CellSize() const;
  // Whether the cut can be played: a grid with cells, a picture size, a shape and an outline for every
  // piece. The reason it cannot is logged.
  bool IsPlayable() const;
};

using JigsawDataPtr = std::shared_ptr<JigsawData>;

}  // namespace tulvi::game::jigsaw
