#pragma once
// The colouring scene "05.SketchbookScene": the page the menus chose on its canvas, the tools, pickers
// and buttons, the tutorial of the first visit, and the controllers wired to all of them.
namespace tulvi::engine {
class Scene;
class SceneManager;
}  // namespace tulvi::engine

namespace tulvi::game::scenes {

inline constexpr const char* SKETCHBOOK_SCENE = "05.SketchbookScene";

void BuildSketchbookScene(engine::Scene& scene);
// Registers the scene (and the brush filter types of its camera).
void RegisterSketchbookScene(engine::SceneManager& scenes);

}  // namespace tulvi::game::scenes
