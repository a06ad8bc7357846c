#pragma once
// The spot-the-difference scene "03.WrongPicGameScene": the play field with its two picture frames, the
// header of the mode, the in-scene popups, the versus introduction and count-down, the tutorial, the
// balloons and particles, and the game controller wired to all of them.
namespace tulvi::engine {
class Scene;
class SceneManager;
}  // namespace tulvi::engine

namespace tulvi::game::scenes {

inline constexpr const char* WRONG_PIC_GAME_SCENE = "03.WrongPicGameScene";
// Centre of the left and right pictures (world units); the pictures are mirror halves of the 16:9 view.
inline constexpr float PICTURE_X = 3.2f;
inline constexpr float PICTURE_Y = -0.45f;

void BuildWrongPicGameScene(engine::Scene& scene);
// Registers the scene and the game's templates.
void RegisterWrongPicGameScene(engine::SceneManager& scenes);

}  // namespace tulvi::game::scenes
