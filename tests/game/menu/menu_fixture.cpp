#include "tests/game/menu/menu_fixture.h"

#include "engine/io/http_client.h"
#include "game/scenes/hand_guide_templates.h"
#include "tests/game/menu/main_screen_fixture.h"

namespace tulvi::game::menu::testing {

void MenuTest::RegisterGuides() {
  scenes::RegisterHandGuideTemplates();
}

nlohmann::json MainScreenTest::Forms(const std::string& endpoint) {
  engine::HttpClient client;
  std::optional<engine::WebResponse> answer;
  client.GetBytes(_server->Base() + "/dev/logs?endpoint=" + endpoint,
                  [&](engine::WebResponse& r) { answer = std::move(r); });
  client.PumpUntil([&] { return answer.has_value(); });
  if (!answer || !answer->Succeeded()) {
    ADD_FAILURE() << "cannot read the recorded forms";
    return nlohmann::json::array();
  }
  return nlohmann::json::parse(answer->Text())["forms"];
}

}  // namespace tulvi::game::menu::testing
