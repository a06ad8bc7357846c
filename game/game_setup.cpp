#include "game/game_setup.h"

#include "engine/core/engine.h"
#include "game/scenes/common_templates.h"

namespace tulvi::game {

void RegisterGame(engine::Engine& /*engine*/) {
  scenes::RegisterCommonTemplates();
}

}  // namespace tulvi::game
