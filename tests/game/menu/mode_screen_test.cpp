// The spot-the-difference mode screen: progress labels, the first visit's tutorial, the two ways on, the
// opponent draw, releases outside a button and the development test panel.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "game/common/audio_manager.h"
#include "game/common/ui_button.h"
#include "game/guide/hand_guide_click.h"
#include "game/menu/vs_mode_ui_controller.h"
#include "tests/game/menu/menu_fixture.h"

namespace tulvi::game::menu {
namespace {

using common::GameData;
using testing::MenuTest;

// Uses MenuTest's default language, English, which the header texts compared below rely on.
// Screen() looks the controller up anew on each call, so it follows a reopened scene; Blocked()
// needs the mode screen to be open, as it does not check for null.
class ModeScreenTest : public MenuTest {
 protected:
  VSModeUIController* Screen() { return Controller<VSModeUIController>(); }
  bool Blocked() { return Screen()->imgBlockScreen.Get()->ActiveSelf(); }
  // The flag is set before the scene opens, because the preferences are fresh for each test and a
  // plain Open would count as a first visit.
  void OpenAfterTutorial() {
    GameData::DoneWrongPicModeTutorial();
    Open(GameData::EScene::VSMode);
  }
};

TEST_F(ModeScreenTest, TheLabelsShowMedalsOutOfSixAndWinsOutOfOneHundredTwenty) {
  GameData::SetSingleCount(3);
  GameData::SetVsCount(15);
  OpenAfterTutorial();
  EXPECT_EQ(Screen()->txtSingleCount.Get()->GetText(), "3/6");
  EXPECT_EQ(Screen()->txtVsCount.Get()->GetText(), "15/120");
  EXPECT_EQ(Screen()->txtSingleHeader.Get()->GetText(), "Play Alone");
  EXPECT_EQ(Screen()->txtVsHeader.Get()->GetText(), "Race a Friend");
  EXPECT_TRUE(common::AudioManager::Instance()->IsPlayingBGM("bgm_find_wrong"));
}

TEST_F(ModeScreenTest, TheFirstVisitPointsAtTheSingleGameWithTheOtherButtonsOff) {
  // Open runs only two frames, so the checks right after it see the screen already blocked but the
  // tutorial not yet shown.
  Open(GameData::EScene::VSMode);
  VSModeUIController* screen = Screen();
  EXPECT_TRUE(Blocked());
  EXPECT_FALSE(screen->objTutorial.Get()->ActiveSelf());
  h.RunSeconds(0.5);
  EXPECT_TRUE(screen->objTutorial.Get()->ActiveSelf());
  EXPECT_TRUE(screen->btnSingleMode.Get()->Enabled());
  EXPECT_FALSE(screen->btnVSMode.Get()->Enabled());
  EXPECT_FALSE(screen->btnBack.Get()->Enabled());
  // True means the tutorial is still pending. It has to stay pending while the veil fades, and
  // turns false only once the fade is over.
  EXPECT_TRUE(GameData::IsWrongPicModeTutorial());
  // The veil fades to 0.7 over 0.5 s; then the tutorial counts as done and the hand taps.
  h.RunSeconds(0.3);
  EXPECT_TRUE(Blocked());
  // Brings the total to 1.05 s. The screen was still blocked at 0.8 s, so the fade must end
  // between those two moments.
  h.RunSeconds(0.25);
  EXPECT_NEAR(screen->sprMaskBackground.Get()->color().a, 0.7f, 1e-3f);
  EXPECT_FALSE(GameData::IsWrongPicModeTutorial());
  EXPECT_FALSE(Blocked());
  // Fatal on purpose, since the next line dereferences the guide.
  ASSERT_NE(screen->handGuideClick.Get(), nullptr);
  EXPECT_TRUE(screen->handGuideClick.Get()->IsLooping());
  // Neither the versus card nor the back key leads anywhere.
  TapAndSettle(screen->btnVSMode.Get());
  h.BackKey();
  h.RunFrames(3);
  EXPECT_EQ(ActiveScene(), GameData::SceneName(GameData::EScene::VSMode));
  TapAndSettle(screen->btnSingleMode.Get());
  h.RunFrames(2);
  EXPECT_EQ(ActiveScene(), GameData::SceneName(GameData::EScene::Category));
  EXPECT_EQ(GameData::SpotGameMode, GameData::ESpotMode::Single);
}

TEST_F(ModeScreenTest, ALaterVisitIsUsableAtOnce) {
  OpenAfterTutorial();
  EXPECT_FALSE(Blocked());
  EXPECT_TRUE(Screen()->btnVSMode.Get()->Enabled());
  EXPECT_TRUE(Screen()->btnBack.Get()->Enabled());
  // Waits longer than the 1.05 s in which a first visit shows its tutorial and finishes the fade,
  // so a tutorial that merely started late would be noticed.
  h.RunSeconds(1.2);
  EXPECT_FALSE(Screen()->objTutorial.Get()->ActiveSelf());
  TapAndSettle(Screen()->btnBack.Get());
  h.RunFrames(2);
  EXPECT_EQ(ActiveScene(), GameData::SceneName(GameData::EScene::Main));
}

TEST_F(ModeScreenTest, TheOpponentIsNeverTheChildsOwnCharacter) {
  for (int own = 0; own < GameData::CHARACTER_COUNT; ++own) {
    std::set<int> drawn;
    // Enough draws to make a missing character practically impossible: with four equally likely
    // opponents, the chance of never drawing a given one is 0.75 to the power of 400.
    for (int i = 0; i < 400; ++i) drawn.insert(VSModeUIController::DrawOpponent(own));
    EXPECT_EQ(drawn.count(own), 0u) << "character " << own;
    // Together with the check above, this shows that the draw leaves out the child's own character
    // and no other.
    EXPECT_EQ(drawn.size(), static_cast<size_t>(GameData::CHARACTER_COUNT - 1)) << "character " << own;
  }
}

TEST_F(ModeScreenTest, VersusDrawsAnOpponentAndOpensTheGameBehindTheLoadingCharacter) {
  for (int own : {0, 2, 3}) {
    GameData::SetCharacterIndex(own);
    // Gives each pass its own fixed seed (1, 15 and 22), so the opponent drawn is the same on
    // every run.
    engine::Random::InitState(static_cast<uint32_t>(own * 7 + 1));
    OpenAfterTutorial();
    TapAndSettle(Screen()->btnVSMode.Get());
    EXPECT_EQ(GameData::SpotGameMode, GameData::ESpotMode::VSMode);
    EXPECT_NE(GameData::AiBotIndex, own);
    EXPECT_TRUE(LoadingShowing());
    // The scene changes behind the loading character, so the test waits for it by name, for at
    // most 300 frames, instead of expecting it right after the tap.
    ASSERT_TRUE(h.RunUntil(
        [&] { return ActiveScene() == GameData::SceneName(GameData::EScene::WrongPicture); }, 300));
    h.RunSeconds(1);
  }
}

TEST_F(ModeScreenTest, ReleasingAModeButtonOutsideItStartsNothing) {
  OpenAfterTutorial();
  for (common::UIButton* button : {Screen()->btnSingleMode.Get(), Screen()->btnVSMode.Get()}) {
    const engine::Vector2 on = h.PointOf(dynamic_cast<const engine::RectTransform*>(button->GetTransform()));
    h.Press(on.x, on.y);
    // Keeps x and moves the finger to y = 680, off the button, before releasing. The press itself
    // did land on the button, so only the place of release can cancel it.
    h.Move(on.x, 680);
    h.Release(on.x, 680);
    // Longer than the 0.4 s TapAndSettle allows for a release animation, so an action that was
    // wrongly started would have shown by now.
    h.RunSeconds(0.5);
    EXPECT_FALSE(Blocked());
    EXPECT_EQ(ActiveScene(), GameData::SceneName(GameData::EScene::VSMode));
    EXPECT_FALSE(common::ScreenEffectManager::Instance()->IsBlocking());
  }
}

TEST_F(ModeScreenTest, TheTestPanelIsLeftOutOfReleaseBuilds) {
  const bool development = engine::Log::IsDevelopmentBuild();
  engine::Log::SetDevelopmentBuild(false);
  OpenAfterTutorial();
  // The flag is global, so it is restored as soon as the scene has been opened and before any
  // check can end the test. The panel's presence is settled while the scene opens.
  engine::Log::SetDevelopmentBuild(development);
  EXPECT_EQ(Screen()->dropdown.Get(), nullptr);
  EXPECT_EQ(h.Find("Canvas/TestPanel"), nullptr);
}

TEST_F(ModeScreenTest, TheTestPanelSetsTheOpponentStepAndTheWinCount) {
  const bool development = engine::Log::IsDevelopmentBuild();
  engine::Log::SetDevelopmentBuild(true);
  OpenAfterTutorial();
  engine::Log::SetDevelopmentBuild(development);
  VSModeUIController* screen = Screen();
  ASSERT_NE(screen->dropdown.Get(), nullptr);
  // The dropdown counts from 0, so value 4 selects Step5.
  screen->dropdown.Get()->SetValue(4);
  EXPECT_EQ(GameData::eAiSTep, GameData::EAiStep::Step5);
  // The order matters: 37 is stored first, and the rejected texts (letters, empty, a fraction, a
  // negative number) must leave it standing. 150 is cut to the maximum of 120, while 0 is a valid
  // count and replaces it.
  for (auto [text, stored] : {std::pair{"37", 37}, std::pair{"x12", 37}, std::pair{"", 37},
                              std::pair{"4.5", 37}, std::pair{"-5", 37}, std::pair{"150", 120},
                              std::pair{"0", 0}}) {
    screen->inputField.Get()->SetText(text);
    screen->SetStage();
    EXPECT_EQ(GameData::GetVsCount(), stored) << text;
    // SetStage must refresh the label as well as the stored count, since the scene is not reopened
    // between the cases.
    EXPECT_EQ(screen->txtVsCount.Get()->GetText(), std::to_string(stored) + "/120") << text;
  }
}

}  // namespace
}  // namespace tulvi::game::menu
