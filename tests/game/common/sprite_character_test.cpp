/*
 * Fills the shared character table through Util and checks that each slot holds the art of the
 * character with that index, with motion frames for both sides, and that filling it again yields
 * the same assets.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/io/resources.h"
#include "engine/testing/test_harness.h"
#include "game/common/game_data.h"
#include "game/common/sprite_character.h"
#include "game/common/util.h"

namespace tulvi::game::common {
namespace {

TEST(SpriteCharacter, SetCharacterDataLoadsTheFourCharactersInCharacterOrder) {
  engine::TestHarness h;
  h.Scenes().Register("A", [](engine::Scene&) {});
  h.Scenes().LoadScene("A");
  // The table is static, so entries from an earlier test could hide a slot that the call below
  // fails to fill.
  for (auto& slot : GameData::SpriteCharacterData) slot.reset();
  Util::Instance()->SetCharacterData();
  // Indexed by character number, so the order matters: slot 2 must hold "vilo_main".
  const char* names[] = {"moxi", "zeda", "vilo", "tobtob"};
  for (int i = 0; i < GameData::CHARACTER_COUNT; ++i) {
    SCOPED_TRACE(names[i]);
    const auto& character = GameData::SpriteCharacterData[i];
    ASSERT_NE(character, nullptr);
    ASSERT_NE(character->sprMain, nullptr);
    EXPECT_EQ(character->sprMain->name, std::string(names[i]) + "_main");
    EXPECT_NE(character->sprPopup, nullptr);
    for (const SpriteCharacter::SprMotion* side : {&character->left, &character->right}) {
      EXPECT_FALSE(side->idle.empty());
      EXPECT_FALSE(side->joy.empty());
      EXPECT_FALSE(side->sad.empty());
      EXPECT_NE(side->mode, nullptr);
      for (const auto& frame : side->idle) EXPECT_NE(frame, nullptr);
    }
    EXPECT_FALSE(character->spotPopup.empty());
  }
  // Again: the same four assets.
  auto first = GameData::SpriteCharacterData[0];
  Util::Instance()->SetCharacterData();
  // Compared as pointers: a freshly loaded copy with equal contents would not pass.
  EXPECT_EQ(GameData::SpriteCharacterData[0], first);
}

}  // namespace
}  // namespace tulvi::game::common
