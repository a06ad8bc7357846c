/*
 * Computes the geometry of a cut and checks its piece lists. PiecesCount() guards the rest: it is
 * 0 unless both columns and rows are positive, which keeps CellSize() from dividing by zero and
 * makes Offsets() return an empty list.
 */
#include "game/jigsaw/jigsaw_data.h"

#include "engine/core/log.h"

namespace tulvi::game::jigsaw {

int JigsawData::PiecesCount() const {
  return Columns() > 0 && Rows() > 0 ? Columns() * Rows() : 0;
}

engine::Vector2 JigsawData::CellSize() const {
  if (PiecesCount() == 0) return {0, 0};
  return {puzzleImgPixelSize.x / PIXELS_PER_UNIT / static_cast<float>(Columns()),
          puzzleImgPixelSize.y / PIXELS_PER_UNIT / static_cast<float>(Rows())};
}

// A 600 x 400 picture cut 3 x 2 measures 6 x 4 units with cells of 2 x 2: piece 0 lies at (-2, 1)
// and piece 5, column 2 of row 1, at (2, -1).
std::vector<engine::Vector2> JigsawData::Offsets() const {
  const float w = puzzleImgPixelSize.x / PIXELS_PER_UNIT, h = puzzleImgPixelSize.y / PIXELS_PER_UNIT;
  const engine::Vector2 cell = CellSize();
  std::vector<engine::Vector2> offsets;
  offsets.reserve(static_cast<size_t>(PiecesCount()));
  for (int i = 0; i < PiecesCount(); ++i) {
    const int c = i % Columns(), r = i / Columns();
    offsets.push_back({cell.x * 0.5f - w * 0.5f + cell.x * static_cast<float>(c),
                       h * 0.5f - cell.y * 0.5f - cell.y * static_cast<float>(r)});
  }
  return offsets;
}

bool JigsawData::IsPlayable() const {
  const int pieces = PiecesCount();
  if (pieces == 0 || puzzleImgPixelSize.x <= 0 || puzzleImgPixelSize.y <= 0) {
    engine::Log::Error("jigsaw cut {}: no grid ({} x {} pieces of a {} x {} picture)", name, piecesCount.x,
                       piecesCount.y, puzzleImgPixelSize.x, puzzleImgPixelSize.y);
    return false;
  }
  // Longer lists pass, their surplus being ignored. This test must precede the loop, which indexes
  // both lists up to the piece count.
  if (static_cast<int>(piecesMask.size()) < pieces || static_cast<int>(piecesBorder.size()) < pieces) {
    engine::Log::Error("jigsaw cut {}: {} pieces but {} masks and {} borders", name, pieces,
                       piecesMask.size(), piecesBorder.size());
    return false;
  }
  for (int i = 0; i < pieces; ++i) {
    if (!piecesMask[static_cast<size_t>(i)] || !piecesBorder[static_cast<size_t>(i)]) {
      engine::Log::Error("jigsaw cut {}: piece {} has no mask or no border", name, i);
      return false;
    }
  }
  return true;
}

}  // namespace tulvi::game::jigsaw
