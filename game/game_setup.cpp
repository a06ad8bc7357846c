#include "game/game_setup.h"

#include "engine/core/engine.h"
#include "game/scenes/common_templates.h"
#include "game/scenes/hand_guide_templates.h"
#include "game/scenes/popup_templates.h"

namespace tulvi::game {

void RegisterGame(engine::Engine& /*engine*/) {
  scenes::RegisterCommonTemplates();
  scenes::RegisterHandGuideTemplates();
  scenes::RegisterPopupTemplates();
}

}  // namespace tulvi::game
