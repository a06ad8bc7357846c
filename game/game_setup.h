#pragma once
// The game's start-up registration: what the program hands the engine before the first scene loads (scene
// builders, object templates, services that must exist from the start). The one place app/main calls.
namespace tulvi::engine {
class Engine;
}

namespace tulvi::game {

// The scene the program starts with unless told otherwise: the intro of the start-up road.
const char* FirstScene();

// Registers the game's scenes and templates with the running engine. Call once, after the engine's systems
// are installed and before the first scene is loaded; calling it again replaces the registrations.
void RegisterGame(engine::Engine& engine);

}  // namespace tulvi::game
