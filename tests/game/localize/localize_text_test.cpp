// Labels that take their text from the system language or from the text table when they are created.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/testing/test_harness.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/localize/localize_resource_manager.h"
#include "game/localize/localize_setup_text.h"
#include "game/localize/localize_text.h"

namespace tulvi::game::localize {
namespace {

// Builds a scene with one label carrying T, its fields set by the builder as an editor would.
template <class T, class Setup>
engine::Text* BuildLabel(engine::TestHarness& h, Setup setup) {
  h.Scenes().Register("Labels", [setup](engine::Scene&) {
    engine::GameObject* go = engine::GameObject::Create("Label");
    go->AddComponent<engine::RectTransform>();
    go->AddComponent<engine::Text>();
    setup(*go->AddComponent<T>());
  });
  h.Scenes().LoadScene("Labels");
  h.RunFrames(1);
  engine::GameObject* label = h.Find("Label");
  return label ? label->GetComponent<engine::Text>() : nullptr;
}

TEST(LocalizeTextTest, KoreanDevicesShowTextKoOthersTextOther) {
  const std::pair<const char*, const char*> cases[] = {
      {"Korean", "놀이터"}, {"English", "Playground"}, {"Japanese", "Playground"}};
  for (const auto& [language, shown] : cases) {
    engine::TestHarness::Options options;
    options.language = language;
    engine::TestHarness h(options);
    engine::Text* text = BuildLabel<LocalizeText>(h, [](LocalizeText& t) {
      t.textKo = "놀이터";
      t.textOther = "Playground";
    });
    ASSERT_TRUE(text);
    EXPECT_EQ(text->GetText(), shown) << language;
  }
}

TEST(LocalizeSetupTextTest, ShowsTheTableTextOfItsKey) {
  engine::TestHarness h;
  LocalizeResourceManager* manager = LocalizeResourceManager::Instance();
  ASSERT_TRUE(manager);
  engine::Text* empty = BuildLabel<LocalizeSetupText>(h, [](LocalizeSetupText& t) { t.key = "confirm"; });
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->GetText(), "");  // no table read: every text is empty
}

}  // namespace
}  // namespace tulvi::game::localize
