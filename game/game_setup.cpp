/*
 * Fills the engine's registries before play and names the opening scene. The three template groups
 * are registered first, then the start-up, menu and game scenes; the placeholder step must stay at
 * the end, because it respects what is already registered.
 */
#include "game/game_setup.h"

#include "engine/core/engine.h"
#include "game/scenes/common_templates.h"
#include "game/scenes/hand_guide_templates.h"
#include "game/scenes/menu_scenes.h"
#include "game/scenes/popup_templates.h"
#include "game/scenes/startup_scenes.h"
#include "game/scenes/wrong_pic_game_scene.h"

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
  scenes::RegisterWrongPicGameScene(engine.Scenes());
  // Last: stand-ins only where no game registered its own scene.
  scenes::RegisterPlaceholderGameScenes();
}

}  // namespace tulvi::game
