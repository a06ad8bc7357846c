#pragma once
// The selectable piece counts and the board's cut for each (the controller's table, set in the scene).
#include <array>
#include <cstdint>

#include "game/jigsaw/jigsaw_data.h"

namespace tulvi::game::jigsaw {

// The stored piece-count choice ("jigsaw_puzzle_count"); None: the chooser closed without a pick.
enum class EPuzzleCount : int32_t { Piece6 = 0, Piece9 = 1, Piece16 = 2, Piece25 = 3, Piece36 = 4, None = 5 };

inline constexpr int PUZZLE_COUNT_CHOICES = 5;
inline constexpr std::array<int, PUZZLE_COUNT_CHOICES> PIECES_BY_COUNT = {6, 9, 16, 25, 36};

struct PuzzleData {
  EPuzzleCount count = EPuzzleCount::Piece6;
  JigsawDataPtr data;
  float sideScale = 1;  // scale of pieces resting in the side bar
};

}  // namespace tulvi::game::jigsaw
