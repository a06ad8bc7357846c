#pragma once
// Templates of the jigsaw: a piece (its picture layer cut by its shape, its outline and the glowing copy
// of the outline, in its own sorting group), a spot (the flashing silhouette and the one-cell drop area),
// and the sparkles of a placed piece and of a completed line.
namespace tulvi::engine {
class GameObject;
class Transform;
}  // namespace tulvi::engine

namespace tulvi::game::scenes {

inline constexpr const char* JIGSAW_PIECE_TEMPLATE = "Prefabs/Jigsaw/JigsawPiece";
inline constexpr const char* JIGSAW_SPOT_TEMPLATE = "Prefabs/Jigsaw/JigsawSpot";
inline constexpr const char* JIGSAW_CORRECT_PARTICLE_TEMPLATE = "Prefabs/Jigsaw/CorrectParticle";
inline constexpr const char* JIGSAW_BINGO_PARTICLE_TEMPLATE = "Prefabs/Jigsaw/BingoParticle";

// Drawing orders on the layer "Default": the board under the pieces, resting pieces (one more while held).
struct JigsawOrder {
  static constexpr int SIDEBAR = -6;
  static constexpr int BOARD_FRAME = -5;
  static constexpr int HOLDER = -4;
  static constexpr int BOARD_PICTURE = 1;
  static constexpr int WHITE_DIM = 2;
  static constexpr int SPOT = 3;
  static constexpr int GRID_LINE = 4;
  static constexpr int PIECE = 10;
  static constexpr int BUTTONS = 20;
  static constexpr int BOARD_CHANGE = 30;
};

engine::GameObject* BuildJigsawPiece(engine::Transform* parent);
engine::GameObject* BuildJigsawSpot(engine::Transform* parent);
engine::GameObject* BuildCorrectParticle(engine::Transform* parent);
engine::GameObject* BuildBingoParticle(engine::Transform* parent);

void RegisterJigsawTemplates();

}  // namespace tulvi::game::scenes
