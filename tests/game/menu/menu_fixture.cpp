#include "tests/game/menu/menu_fixture.h"

namespace tulvi::game::menu::testing {

void MenuTest::RegisterGuides() {}

}  // namespace tulvi::game::menu::testing
