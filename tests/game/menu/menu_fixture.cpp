#include "tests/game/menu/menu_fixture.h"

#include "game/scenes/hand_guide_templates.h"

namespace tulvi::game::menu::testing {

void MenuTest::RegisterGuides() {
  scenes::RegisterHandGuideTemplates();
}

}  // namespace tulvi::game::menu::testing
