#pragma once
#include "content/tool/build_context.h"

namespace tulvi::content {

// Jigsaw: the pictures and picture lists of every category ("0.Habit_Jigsaw" for the sub-category
// menu, "0.Habit_Jigsaw_Game" for the game, both in the bundle) and the five cuts
// (Resources: Data/Jigsaw/JigsawData6 ... JigsawData36 with their masks, borders and grid lines).
bool BuildJigsaw(const BuildContext& ctx);

inline constexpr int JIGSAW_WIDTH = 840;   // divides by 3, 4, 5 and 6 columns
inline constexpr int JIGSAW_HEIGHT = 600;  // divides by 2 to 6 rows
inline constexpr int JIGSAW_PICTURES = 8;
inline constexpr int JIGSAW_GRIDS[5][2] = {{3, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}};

}  // namespace tulvi::content
