#include "game/scenes/common_templates.h"

namespace tulvi::game::scenes {

void RegisterCommonTemplates() {}

}  // namespace tulvi::game::scenes
