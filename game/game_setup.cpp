/*
 * Names the scene to start in and gathers the start-up registrations in one pass, templates first
 * and scenes after them. RegisterGame keeps no state; it just calls the register functions in a
 * fixed order.
 */
#include "game/game_setup.h"

#include "engine/core/engine.h"
#include "game/scenes/book/book_scene.h"
#include "game/scenes/common_templates.h"
#include "game/scenes/ending/ending_scene.h"
#include "game/scenes/guide/templates.h"
#include "game/scenes/jigsaw/game_scene.h"
#include "game/scenes/menu/scenes.h"
#include "game/scenes/popup/templates.h"
#include "game/scenes/sketchbook/sketchbook_scene.h"
#include "game/scenes/startup/scenes.h"
#include "game/scenes/wrongpicture/game_scene.h"

namespace tulvi::game {

const char* FirstScene() {
  return scenes::LOGO_SCENE;
}

void RegisterGame(engine::Engine& engine) {
  scenes::RegisterCommonTemplates();
  scenes::RegisterHandGuideTemplates();
  scenes::RegisterPopupTemplates();
  scenes::RegisterStartupScenes();
  scenes::RegisterMenuScenes();
  // These five are handed engine.Scenes(), so it must be usable before this runs.
  scenes::RegisterWrongPicGameScene(engine.Scenes());
  scenes::RegisterSketchbookScene(engine.Scenes());
  scenes::RegisterJigsawPuzzleScene(engine.Scenes());
  scenes::RegisterSketchEndingScene(engine.Scenes());
  scenes::RegisterBookPageScene(engine.Scenes());
}

}  // namespace tulvi::game
