// The category screen: the icon row of each game, its scroll position, where a category leads, the
// drawing-book button, the back targets and the medal awarded after a won run.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/common/audio_manager.h"
#include "game/common/scroll_button.h"
#include "game/common/ui_button.h"
#include "game/menu/category_icon.h"
#include "game/menu/category_ui_controller.h"
#include "game/menu/medal_effect.h"
#include "game/menu/menu_screen.h"
#include "game/menu/sub_menu.h"
#include "tests/game/menu/menu_fixture.h"

namespace tulvi::game::menu {
namespace {

using common::GameData;
using testing::MenuTest;

// Checks the category screen by setting GameData's static fields first, then opening the scene and
// reading the live controller through Screen. The order matters: the icons, the medals and the
// scroll position asserted here follow from the game type, index and medal flags in place when the
// scene opens. Won runs go through WinRun, which arrives behind the loading character, and the
// medal tests then step the clock to just before and just after each expected moment. PlayerPrefs
// and GameData outlive a scene change, so tests that loop over several rounds set or clear what
// the previous round left.
class CategoryScreenTest : public MenuTest {
 protected:
  CategoryUIController* Screen() { return Controller<CategoryUIController>(); }
  int IconCount() { return Screen()->objCategoryRoot.Get()->ChildCount(); }
  // Relies on the child order of the root being the category order. There is no null check along
  // the chain, so i must be below IconCount().
  CategoryIcon* Icon(int i) {
    return Screen()->objCategoryRoot.Get()->GetChild(i)->GetGameObject()->GetComponent<CategoryIcon>();
  }
  static engine::PlayerPrefs& PlayerPrefs() { return engine::PlayerPrefs::Shared(); }
  float Scroll() { return Screen()->scrollRect.Get()->HorizontalNormalizedPosition(); }
  // Wins a run of category index in single play and comes back behind the loading character.
  void WinRun(int index) {
    GameData::GameType = GameData::EGameType::WrongPicture;
    GameData::GameIndex = index;
    // All three fields have to be in place before the arrival below, because the award is decided
    // from them when the category scene comes up.
    GameData::IsStageComplete = true;
    ArriveLoading(GameData::EScene::Category);
  }
};

TEST_F(CategoryScreenTest, EachGameShowsItsSixCategoriesWithTitlesMusicAndBookButton) {
  struct Case {
    GameData::EGameType type;
    const char* music;
    bool book;
  };
  for (const Case& c : {Case{GameData::EGameType::SketchBook, "bgm_sketch", true},
                        Case{GameData::EGameType::WrongPicture, "bgm_find_wrong", false},
                        Case{GameData::EGameType::JigsawPuzzle, "bgm_puzzle", false}}) {
    GameData::GameType = c.type;
    Open(GameData::EScene::Category);
    // Stops the test on a wrong count, since Icon(i) in the loop below would go through children
    // that do not exist.
    ASSERT_EQ(IconCount(), 6);
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(Icon(i)->iconTitle.Get()->GetText(),
                localize::LocalizeResourceManager::Instance()->GetStringByKey(
                    CategoryUIController::_categoryStringKey[static_cast<size_t>(i)]));
      EXPECT_NE(Icon(i)->imgIcon.Get()->GetSprite(), nullptr);
      // Guards the title comparison above: if a key had no string and both sides came back empty,
      // that comparison would still pass.
      EXPECT_FALSE(Icon(i)->iconTitle.Get()->GetText().empty());
    }
    EXPECT_TRUE(common::AudioManager::Instance()->IsPlayingBGM(c.music));
    EXPECT_EQ(Screen()->btnDrawingBook.Get()->GetGameObject()->ActiveSelf(), c.book);
    EXPECT_NE(Screen()->imgBackground.Get()->GetSprite(), nullptr);
  }
}

TEST_F(CategoryScreenTest, TheRowIsScrolledToTheCurrentCategory) {
  GameData::GameType = GameData::EGameType::WrongPicture;
  // The expected position is the index divided by the last index: with six categories, index 2
  // gives 2 / 5 = 0.4, and index 5 gives the far end, 1.0.
  for (auto [index, expected] : {std::pair{0, 0.0f}, std::pair{5, 1.0f}, std::pair{2, 0.4f}}) {
    GameData::GameIndex = index;
    Open(GameData::EScene::Category);
    // The position is read after one frame has run, not straight after the scene opened.
    h.RunFrames(1);
    EXPECT_NEAR(Scroll(), expected, 0.01f) << "GameIndex " << index;
  }
}

TEST_F(CategoryScreenTest, MedalsShowOnlyForSpotTheDifferenceWhenEarned) {
  GameData::SetMedalState(1);
  GameData::SetMedalState(4);
  GameData::GameType = GameData::EGameType::WrongPicture;
  Open(GameData::EScene::Category);
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(Icon(i)->objMedal.Get()->ActiveSelf(), i == 1 || i == 4) << "category " << i;
  EXPECT_EQ(Screen()->CategoryIcons().size(), 6u);
  // The flags of categories 1 and 4 are still set here, so the missing medals come from the game
  // type and not from empty storage.
  GameData::GameType = GameData::EGameType::JigsawPuzzle;
  Open(GameData::EScene::Category);
  for (int i = 0; i < 6; ++i) EXPECT_FALSE(Icon(i)->objMedal.Get()->ActiveSelf());
}

TEST_F(CategoryScreenTest, ACategoryOpensTheNextScreenOfItsGame) {
  struct Case {
    GameData::EGameType type;
    GameData::EScene next;
  };
  for (const Case& c : {Case{GameData::EGameType::SketchBook, GameData::EScene::SubCategorySketch},
                        Case{GameData::EGameType::JigsawPuzzle, GameData::EScene::SubCategoryJigsaw},
                        Case{GameData::EGameType::WrongPicture, GameData::EScene::WrongPicture}}) {
    GameData::GameType = c.type;
    // Each round leaves 3 behind, so the index goes back to 0; otherwise the check after the tap
    // would pass without the tap storing anything.
    GameData::GameIndex = 0;
    Open(GameData::EScene::Category);
    Tap(Icon(3));
    ASSERT_TRUE(h.RunUntil([&] { return ActiveScene() == GameData::SceneName(c.next); }, 300))
        << GameData::SceneName(c.next);
    EXPECT_EQ(GameData::GameIndex, 3);
  }
}

TEST_F(CategoryScreenTest, TapsAreIgnoredWhileARunIsBeingRewarded) {
  GameData::GameType = GameData::EGameType::JigsawPuzzle;
  Open(GameData::EScene::Category);
  // Set only after the scene has opened, so the arrival itself does not see a won run and the flag
  // alone has to stop the click.
  GameData::IsStageComplete = true;
  // Calls the handler directly instead of tapping, which puts the controller's own check to the
  // test whatever the touch block does. GameIndex staying 0 below shows that the choice is dropped
  // before it is stored.
  Screen()->OnItemClicked(Screen()->categoryJigSaw->listData[2]);
  h.RunFrames(5);
  EXPECT_EQ(ActiveScene(), GameData::SceneName(GameData::EScene::Category));
  EXPECT_EQ(GameData::GameIndex, 0);
}

TEST_F(CategoryScreenTest, BackLeadsToTheModeScreenOrTheMainScreenWithTheCategoryReset) {
  for (auto [type, target] : {std::pair{GameData::EGameType::WrongPicture, GameData::EScene::VSMode},
                              std::pair{GameData::EGameType::SketchBook, GameData::EScene::Main},
                              std::pair{GameData::EGameType::JigsawPuzzle, GameData::EScene::Main}}) {
    GameData::GameType = type;
    // A value other than 0, so that the reset by the back button can be seen.
    GameData::GameIndex = 4;
    Open(GameData::EScene::Category);
    TapAndSettle(Screen()->btnBack.Get());
    h.RunFrames(2);
    EXPECT_EQ(ActiveScene(), GameData::SceneName(target));
    EXPECT_EQ(GameData::GameIndex, 0);
  }
}

TEST_F(CategoryScreenTest, AWonRunFliesTheMedalOntoItsIconOnce) {
  // Starts from 2 so that a single award reads as 3 and a double one would read as 4.
  GameData::SetSingleCount(2);
  WinRun(3);
  EXPECT_TRUE(LoadingShowing());
  // The loading character covers the screen for three seconds: at 2.9 s there must be no effect
  // yet, and at 3.1 s the character is gone and the effect has been flying for 0.1 s.
  h.RunSeconds(2.9);
  EXPECT_EQ(engine::GameObject::FindObjectOfType<MedalEffect>(), nullptr);
  h.RunSeconds(0.2);
  EXPECT_FALSE(LoadingShowing());
  MedalEffect* effect = engine::GameObject::FindObjectOfType<MedalEffect>();
  ASSERT_NE(effect, nullptr);
  // Input is held back in three places during the flight: the screen's touch block, the scroll
  // area and the scroll button on each icon. The end of the test checks that all three are
  // released.
  EXPECT_TRUE(Screen()->IsTouchBlock());
  EXPECT_FALSE(Screen()->scrollRect.Get()->Enabled());
  EXPECT_FALSE(Icon(0)->GetComponent<common::ScrollButton>()->Enabled());
  // The flag and the count were written on arrival; the icon shows the medal when it lands, 2.7 s after it
  // appeared (0.1 s ago).
  EXPECT_TRUE(GameData::GetMedalState(3));
  EXPECT_EQ(GameData::GetSingleCount(), 3);
  // The flight is now 0.1 + 2.5 = 2.6 s old, just short of landing; the next 0.15 s take it to
  // 2.75 s, past the 2.7 s mark.
  h.RunSeconds(2.5);
  EXPECT_FALSE(Icon(3)->objMedal.Get()->ActiveSelf());
  h.RunSeconds(0.15);
  EXPECT_TRUE(GameData::GetMedalState(3));
  EXPECT_EQ(GameData::GetSingleCount(), 3);
  EXPECT_TRUE(Icon(3)->objMedal.Get()->ActiveSelf());
  const engine::Vector3 medal = Icon(3)->objMedal.Get()->GetTransform()->Position();
  // The effect still exists after landing, so the pointer can be used here. After the hand-over
  // below it must not be followed any more.
  EXPECT_NEAR(effect->GetTransform()->Position().x, medal.x, 0.01f);
  EXPECT_NEAR(effect->GetTransform()->Position().y, medal.y, 0.01f);
  EXPECT_NEAR(effect->GetTransform()->LocalScale().x, MedalEffect::END_SCALE, 0.001f);
  // Landing does not end the reward: the flag stays up until the hand-over, and category taps are
  // ignored for as long as it is set.
  EXPECT_TRUE(GameData::IsStageComplete);
  // One second later the screen is handed over; the effect is gone.
  h.RunSeconds(1.05);
  EXPECT_FALSE(GameData::IsStageComplete);
  EXPECT_FALSE(Screen()->IsTouchBlock());
  EXPECT_TRUE(Screen()->scrollRect.Get()->Enabled());
  EXPECT_TRUE(Icon(0)->GetComponent<common::ScrollButton>()->Enabled());
  EXPECT_EQ(engine::GameObject::FindObjectOfType<MedalEffect>(), nullptr);
}

TEST_F(CategoryScreenTest, ARunWonInACategoryWithItsMedalAlreadyEarnedAwardsNothing) {
  GameData::SetMedalState(3);
  GameData::SetSingleCount(1);
  WinRun(3);
  // Just past the loading character's three seconds. With the medal already stored there is no
  // flight to wait for, so the screen is handed over at once and the count stays 1.
  h.RunSeconds(3.05);
  EXPECT_EQ(engine::GameObject::FindObjectOfType<MedalEffect>(), nullptr);
  EXPECT_FALSE(GameData::IsStageComplete);
  EXPECT_FALSE(Screen()->IsTouchBlock());
  EXPECT_EQ(GameData::GetSingleCount(), 1);
}

// Back during the medal's flight resets the category index: the medal is already its own category's, and
// whatever the child opens next (the categories again, or another game's first) awards nothing more.
TEST_F(CategoryScreenTest, LeavingDuringTheMedalsFlightKeepsItForItsOwnCategory) {
  for (const bool otherGameFirst : {false, true}) {
    SCOPED_TRACE(otherGameFirst ? "another game's categories first" : "straight back to the categories");
    // The stored medals survive from one round to the next; without this the second round would
    // find category 3 already earned and no effect would appear.
    for (int i = 0; i < GameData::CATEGORY_COUNT; ++i) PlayerPrefs().DeleteKey(GameData::MedalKey(i));
    GameData::SetSingleCount(0);
    Open(GameData::EScene::VSMode);  // where a run is started from
    WinRun(3);
    // Half a second into the flight, well before the landing at 2.7 s.
    h.RunSeconds(3.5);
    ASSERT_NE(engine::GameObject::FindObjectOfType<MedalEffect>(), nullptr);
    TapAndSettle(Screen()->btnBack.Get());
    h.RunFrames(2);
    ASSERT_EQ(ActiveScene(), GameData::SceneName(GameData::EScene::VSMode));
    // With the index back at 0, an award that looked at GameIndex again later would go to category
    // 0. The loop at the end therefore checks every category, not only the third.
    EXPECT_EQ(GameData::GameIndex, 0);
    if (otherGameFirst) {
      GameData::GameType = GameData::EGameType::JigsawPuzzle;
      Open(GameData::EScene::Category);
      h.RunSeconds(2);
      EXPECT_FALSE(Screen()->IsTouchBlock());
      // Medals are shown for this game only, so the type has to be set back before the icons are
      // checked.
      GameData::GameType = GameData::EGameType::WrongPicture;
    }
    Open(GameData::EScene::Category);
    h.RunSeconds(3);
    EXPECT_EQ(engine::GameObject::FindObjectOfType<MedalEffect>(), nullptr);
    EXPECT_FALSE(GameData::IsStageComplete);
    EXPECT_FALSE(Screen()->IsTouchBlock());
    for (int i = 0; i < GameData::CATEGORY_COUNT; ++i) {
      EXPECT_EQ(GameData::GetMedalState(i), i == 3) << "category " << i;
      EXPECT_EQ(Icon(i)->objMedal.Get()->ActiveSelf(), i == 3) << "category " << i;
    }
    // One run counts once, even though the category screen was opened again after the interrupted
    // flight.
    EXPECT_EQ(GameData::GetSingleCount(), 1);
  }
}

// Book, back, back within the loading character's three seconds: the second back is not taken while the
// character covers the screen, so the main screen is never left under it.
TEST_F(CategoryScreenTest, BackTwiceFromTheBookEndsOnAScreenThatCanBeUsed) {
  GameData::GameType = GameData::EGameType::SketchBook;
  Open(GameData::EScene::Category);
  TapAndSettle(Screen()->btnDrawingBook.Get());
  const std::string& book = GameData::SceneName(GameData::EScene::BookPage);
  ASSERT_TRUE(h.RunUntil([&] { return ActiveScene() == book; }, 300));
  h.RunSeconds(2);
  h.BackKey();
  ASSERT_TRUE(h.RunUntil([&] { return ActiveScene() == GameData::SceneName(GameData::EScene::Category); }, 300));
  // One second after the return the loading character still covers the screen, so the back key
  // that follows must be dropped.
  h.RunSeconds(1);
  h.BackKey();
  // Four seconds after the return the character is gone. The screen is still the category screen,
  // which shows that the early key was ignored and not kept for later.
  h.RunSeconds(3);
  EXPECT_EQ(ActiveScene(), GameData::SceneName(GameData::EScene::Category));
  EXPECT_FALSE(MenuScreen::Screen()->IsCovering());
  h.BackKey();
  h.RunFrames(3);
  EXPECT_EQ(ActiveScene(), GameData::SceneName(GameData::EScene::Main));
  EXPECT_FALSE(MenuScreen::Screen()->IsCovering());
  EXPECT_FALSE(common::ScreenEffectManager::Instance()->IsBlocking());
}

TEST_F(CategoryScreenTest, LeavingTheScreenRemovesItsIcons) {
  GameData::GameType = GameData::EGameType::SketchBook;
  Open(GameData::EScene::Category);
  engine::Transform* root = Screen()->objCategoryRoot.Get();
  ASSERT_EQ(root->ChildCount(), 6);
  // The count is read without running a frame, so the icons have to leave the root at once, not at
  // the end of the frame. The root pointer is fetched beforehand and outlives them.
  Screen()->SetEnabled(false);
  EXPECT_EQ(root->ChildCount(), 0);
}

}  // namespace
}  // namespace tulvi::game::menu
