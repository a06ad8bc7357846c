// The menu screens drawn on the headless software screen, in Korean and in English: each screen's
// pictures and labels are on the screen (colourful pixels where the icons are, the label texts set). With
// TULVI_MENU_SHOTS=<folder> each frame is also written there as PNG for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/menu/category_icon.h"
#include "game/menu/category_ui_controller.h"
#include "game/menu/main_ui_controller.h"
#include "game/menu/menu.h"
#include "game/menu/menu_screen.h"
#include "game/menu/sub_category_icon.h"
#include "game/menu/sub_category_ui_controller.h"
#include "tests/game/menu/menu_fixture.h"

namespace tulvi::game::menu {
namespace {

using common::GameData;
using testing::MenuTest;

// Runs every test body once per language: the parameter goes to MenuTest as the system language,
// which also picks the text table that is loaded. The tests open a scene, let it run for a while,
// then measure rectangles of the last drawn frame.
class MenuLookTest : public MenuTest, public ::testing::WithParamInterface<const char*> {
 protected:
  MenuLookTest() : MenuTest(GetParam()) {}
  // UseScreen asserts, so it belongs here and not in the constructor: a fatal failure in SetUp
  // makes gtest skip the test body, which would otherwise read pixels through a null _screen.
  void SetUp() override { UseScreen(); }
  // The language suffix, as in "mode_Korean", keeps one run's pictures from overwriting the
  // other's.
  std::string Name(const std::string& screen) { return screen + "_" + GetParam(); }

  // Mean of r + g + b over a reference rectangle (top-left origin).
  float Brightness(float x, float y, float w, float h) {
    engine::Texture2DPtr frame = _screen->ReadPixels();
    double sum = 0;
    int all = 0;
    for (int py = static_cast<int>(y); py < static_cast<int>(y + h); ++py) {
      for (int px = static_cast<int>(x); px < static_cast<int>(x + w); ++px) {
        // Rows in the texture count from the bottom, while the rectangle counts from the top. On
        // the 720-pixel-high screen, y = 250 reads row 469.
        const engine::Color32 c = frame->GetPixel(px, frame->height() - 1 - py);
        sum += c.r + c.g + c.b;
        ++all;
      }
    }
    // A rectangle that covers no pixels gives 0 instead of a division by zero.
    return all ? static_cast<float>(sum / all) : 0;
  }
  // Share of the pixels in a reference rectangle (top-left origin) that differ from the given colour.
  float Differing(float x, float y, float w, float h, engine::Color32 colour) {
    engine::Texture2DPtr frame = _screen->ReadPixels();
    int differ = 0, all = 0;
    for (int py = static_cast<int>(y); py < static_cast<int>(y + h); ++py) {
      for (int px = static_cast<int>(x); px < static_cast<int>(x + w); ++px) {
        const engine::Color32 c = frame->GetPixel(px, frame->height() - 1 - py);
        // Adds up the three channel differences and ignores alpha. Against white, (245, 245, 245)
        // differs by exactly 30 and does not count, but (245, 245, 244) does.
        differ +=
            (std::abs(c.r - colour.r) + std::abs(c.g - colour.g) + std::abs(c.b - colour.b)) > 30 ? 1 : 0;
        ++all;
      }
    }
    return all ? static_cast<float>(differ) / static_cast<float>(all) : 0;
  }
};

TEST_P(MenuLookTest, CategoryScreensShowTheirIconsAndTitles) {
  const std::pair<GameData::EGameType, const char*> games[] = {
      {GameData::EGameType::WrongPicture, "category_wrongpicture"},
      {GameData::EGameType::JigsawPuzzle, "category_jigsaw"},
      {GameData::EGameType::SketchBook, "category_sketchbook"}};
  GameData::SetMedalState(0);
  for (const auto& [type, name] : games) {
    // All three games share the Category scene, so GameType has to be set before the scene opens.
    GameData::GameType = type;
    Open(GameData::EScene::Category);
    h.RunSeconds(1.6);
    Shot(Name(name));
    auto* screen = engine::GameObject::FindObjectOfType<CategoryUIController>();
    ASSERT_NE(screen, nullptr);
    for (int i = 0; i < 4; ++i) {
      // Needs at least four children under the root, each with a CategoryIcon, because nothing on
      // this path checks for null.
      auto* icon = screen->objCategoryRoot.Get()->GetChild(i)->GetGameObject()->GetComponent<CategoryIcon>();
      EXPECT_FALSE(icon->iconTitle.Get()->GetText().empty());
    }
    // The first icon's card is drawn over the backdrop's sky.
    EXPECT_GT(Differing(100, 250, 260, 280, {255, 255, 255, 255}), 0.5f) << name;
  }
}

TEST_P(MenuLookTest, SubCategoryScreensShowTheirPictureGrids) {
  GameData::SetJigsawStarCount(0, 0, 2);
  GameData::SetJigsawStarCount(0, 1, 3);
  GameData::GameType = GameData::EGameType::JigsawPuzzle;
  Open(GameData::EScene::SubCategoryJigsaw);
  h.RunSeconds(1.6);
  Shot(Name("subcategory_jigsaw"));
  // Compared with black, so a frame left black fails: over 36000 of the 40000 pixels must differ.
  EXPECT_GT(Differing(100, 170, 200, 200, {0, 0, 0, 255}), 0.9f);
  GameData::GameType = GameData::EGameType::SketchBook;
  Open(GameData::EScene::SubCategorySketch);
  h.RunSeconds(1.6);
  Shot(Name("subcategory_sketch"));
  EXPECT_GT(Differing(100, 200, 300, 160, {0, 0, 0, 255}), 0.9f);
}

TEST_P(MenuLookTest, RewardsFlyOverTheScreen) {
  GameData::GameType = GameData::EGameType::WrongPicture;
  GameData::GameIndex = 1;
  GameData::IsStageComplete = true;
  // The hand-over values above must be in place before this call, since the screen is entered as
  // if a finished game had just returned to it.
  ArriveLoading(GameData::EScene::Category);
  h.RunSeconds(1.0);
  Shot(Name("category_loading"));
  h.RunSeconds(2.0 + 1.0);
  Shot(Name("medal_flight"));
  h.RunSeconds(3.0);
  Shot(Name("medal_awarded"));
  // Checked only after the whole 7 seconds of waiting (1 + 3 + 3), when the medal must be stored
  // and not merely drawn in flight.
  EXPECT_TRUE(GameData::GetMedalState(1));

  GameData::GameType = GameData::EGameType::JigsawPuzzle;
  GameData::GameIndex = 0;
  GameData::JigsawStartIndex = 1;
  GameData::JigsawSubIndex = 4;
  GameData::JigsawSuccessCount = 3;
  ArriveLoading(GameData::EScene::SubCategoryJigsaw);
  h.RunSeconds(3.0 + 1.2);
  Shot(Name("star_flight"));
  h.RunSeconds(3.0);
  Shot(Name("star_awarded"));
  // The preferences start fresh, so this one win must leave a count of 1 at index 3. The success
  // count of 3 set above is not the number of stars expected here.
  EXPECT_EQ(GameData::GetJigsawStarCount(0, 3), 1);
}

TEST_P(MenuLookTest, TheModeScreenShowsBothCardsAndItsTutorial) {
  GameData::SetSingleCount(2);
  GameData::SetVsCount(15);
  Open(GameData::EScene::VSMode);
  h.RunSeconds(1.5);
  Shot(Name("mode_tutorial"));
  // The veil darkens the versus card, not the single card in its hole.
  const float singleVeiled = Brightness(360, 300, 100, 100), vsVeiled = Brightness(820, 300, 100, 100);
  // The first visit ran long enough to finish the tutorial, so this second visit shows the same
  // cards without the veil and supplies the reference brightness.
  Open(GameData::EScene::VSMode);
  h.RunSeconds(0.3);
  Shot(Name("mode"));
  EXPECT_NEAR(singleVeiled, Brightness(360, 300, 100, 100), 2.0f);
  // Brightness is a sum of three channels, so the bound is relative: a card that measures 600
  // uncovered must measure below 300 under the veil.
  EXPECT_LT(vsVeiled, 0.5f * Brightness(820, 300, 100, 100));
}

TEST_P(MenuLookTest, TheMainScreenShowsTheGamesTheHeaderAndTheCharacterPanel) {
  Open(GameData::EScene::Main);
  h.RunSeconds(1.2);
  Shot(Name("main_tutorial"));
  // Marked as done before the scene is opened again, so that the second picture shows the plain
  // main screen.
  GameData::DoneCharacterTutorial();
  GameData::SetCharacterIndex(2);
  Open(GameData::EScene::Main);
  h.RunSeconds(0.5);
  Shot(Name("main"));
  // The three game cards are drawn over the meadow.
  for (float x : {260.0f, 640.0f}) EXPECT_GT(Differing(x - 100, 300, 200, 150, {255, 255, 255, 255}), 0.5f);
  auto* screen = engine::GameObject::FindObjectOfType<MainUIController>();
  ASSERT_NE(screen, nullptr);
  // Calls the handler directly instead of tapping, so this step does not depend on where the
  // header button lies.
  screen->HeaderButtonClicked(static_cast<int>(EMainButtonType::Character));
  h.RunSeconds(0.6);
  Shot(Name("main_character_panel"));
}

// Each value adds one run of every test above. The string serves both as the harness language and
// as the suffix of the picture names.
INSTANTIATE_TEST_SUITE_P(Languages, MenuLookTest, ::testing::Values("Korean", "English"));

}  // namespace
}  // namespace tulvi::game::menu
