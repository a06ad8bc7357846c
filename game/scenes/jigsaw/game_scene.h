#pragma once
// The jigsaw scene "04.JigSawPuzzleScene": the board and its side bar, the piece-count button, the hint
// toggle and the back button, the character, the curtain, the balloons and particles of the ending, the
// piece-count chooser and the first visit's tutorial, and the game controller wired to all of them.
namespace tulvi::engine {
class Scene;
class SceneManager;
}  // namespace tulvi::engine

namespace tulvi::game::scenes {

void BuildJigsawPuzzleScene(engine::Scene& scene);
// Registers the scene and the jigsaw's templates (and the balloons' it borrows).
void RegisterJigsawPuzzleScene(engine::SceneManager& scenes);

}  // namespace tulvi::game::scenes
