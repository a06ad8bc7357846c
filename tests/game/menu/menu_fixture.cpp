/*
 * Connects the menu fixtures to the guide templates and to the forms the test server recorded, so
 * menu_fixture.h needs no guide header.
 */
#include "tests/game/menu/menu_fixture.h"

#include "game/scenes/guide/templates.h"
#include "tests/game/menu/main_screen_fixture.h"
#include "tests/server/recorded_forms.h"

namespace tulvi::game::menu::testing {

void MenuTest::RegisterGuides() {
  scenes::RegisterHandGuideTemplates();
}

nlohmann::json MainScreenTest::Forms(const std::string& endpoint) {
  return devserver::testing::RecordedForms(_server->Base(), endpoint);
}

}  // namespace tulvi::game::menu::testing
