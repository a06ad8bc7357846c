#pragma once
// The book of saved drawings "07.BookPageScene": the open book with its six leaves and their picture slots,
// the drag areas of its two halves, the arrow buttons, the large view (backdrop, lifted copy, close and
// trash) and the back button, wired to the book manager.
namespace tulvi::engine {
class Scene;
class SceneManager;
}  // namespace tulvi::engine

namespace tulvi::game::scenes {

void BuildBookPageScene(engine::Scene& scene);
void RegisterBookPageScene(engine::SceneManager& scenes);

}  // namespace tulvi::game::scenes
