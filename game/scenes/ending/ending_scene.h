#pragma once
// The sketchbook's ending scene "06.SketchbookEndingScene": the sunset meadow, the easel with the new
// drawing, the chosen character, stars, clouds and particles, the "Reset" and "Book" buttons and the back
// button, wired to the ending controller.
namespace tulvi::engine {
class Scene;
class SceneManager;
}  // namespace tulvi::engine

namespace tulvi::game::scenes {

void BuildSketchEndingScene(engine::Scene& scene);
void RegisterSketchEndingScene(engine::SceneManager& scenes);

}  // namespace tulvi::game::scenes
