// The game around the board: the stored piece count and its chooser, the hint toggle, the first visit's
// tutorial, the character, the particles, and a picture's end: the curtain to the next picture, the way
// back and the counters the sub-category screen turns into stars.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/particles/particle_system.h"
#include "engine/render/screen_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/toggle.h"
#include "game/common/ui_button.h"
#include "game/guide/hand_guide_click.h"
#include "game/input/user_input.h"
#include "game/jigsaw/hint_toggle.h"
#include "game/jigsaw/popup_puzzle_count.h"
#include "game/jigsaw/puzzle_count_button.h"
#include "game/jigsaw/screen_cover_controller.h"
#include "game/menu/stage_menu.h"
#include "game/wrongpicture/balloon_controller.h"
#include "tests/game/jigsaw/jigsaw_fixture.h"

namespace tulvi::game::jigsaw::testing {
namespace {

using E = EPuzzleEvent;
using scenes::JigsawLayout;

constexpr const char* POPUP = "CountPopupCanvas/PopupPuzzleCount";
constexpr const char* TOGGLE9 = "CountPopupCanvas/PopupPuzzleCount/Root/Toggles/Toggle9";
constexpr const char* EXIT = "CountPopupCanvas/PopupPuzzleCount/Root/ExitButton";
constexpr const char* BACK = "Canvas/BtnBack";
// After the last piece: 1 s to the balloons, 5 s to the advert, then the curtain takes 1.5 s to close.
constexpr double ENDING_SECONDS = 6.2;
constexpr double CURTAIN_SECONDS = 1.5;

class GameFlowTest : public JigsawFixture {
 protected:
  bool PopupShown() { return h().Find(POPUP)->ActiveSelf(); }
  void OpenChooser() {
    FingerTap(JigsawLayout::COUNT_BUTTON);
    h().RunSeconds(0.5);
    ASSERT_TRUE(PopupShown());
  }
  bool CurtainShown() { return Game()->screenCover->covers[0]->GetGameObject()->ActiveSelf(); }
  std::vector<engine::ParticleSystem*> Particles(const std::string& name) {
    std::vector<engine::ParticleSystem*> found;
    for (auto* ps : GameObject::FindObjectsOfType<engine::ParticleSystem>())
      if (ps->GetGameObject()->Name() == name) found.push_back(ps);
    return found;
  }
};

TEST_F(GameFlowTest, ChangingThePieceCountMidPuzzleRebuildsTheBoardAndIsKept) {
  Open({});
  Place(0);
  ASSERT_EQ(Board()->SuccessCount(), 1);

  // Closing without a choice, or choosing the count in use, changes nothing.
  OpenChooser();
  EXPECT_TRUE(h().Find("CountPopupCanvas/PopupPuzzleCount/Root/Toggles/Toggle6")
                  ->GetComponent<engine::Toggle>()
                  ->IsOn());
  TapUi(EXIT);
  h().RunSeconds(0.7);
  EXPECT_FALSE(PopupShown());
  EXPECT_EQ(Board()->SuccessCount(), 1);

  engine::LogCapture log;
  OpenChooser();
  TapUi(TOGGLE9);
  h().RunFrames(1);
  EXPECT_TRUE(log.Contains("!!>>> Set Puzzle Count : Piece9"));
  EXPECT_EQ(GameData::GetPuzzleCount(), 1);
  EXPECT_TRUE(SoundPlaying("eff_puzzle_success_02"));
  // A new board of nine, from nothing: the placed piece is gone.
  EXPECT_EQ(Board()->PiecesCount(), 9);
  EXPECT_EQ(Board()->SuccessCount(), 0);
  EXPECT_EQ(Game()->CurrentCount(), EPuzzleCount::Piece9);
  EXPECT_TRUE(Game()->puzzleCountButton->icons[1]->ActiveSelf());
  EXPECT_FALSE(Game()->puzzleCountButton->icons[0]->ActiveSelf());
  // The buttons wait for the board-change flash to end.
  EXPECT_FALSE(Game()->puzzleCountButton->input->Enabled());
  h().RunSeconds(0.8);
  EXPECT_FALSE(PopupShown());
  EXPECT_TRUE(Game()->puzzleCountButton->input->Enabled());
  EXPECT_TRUE(Game()->hintToggle->input->Enabled());
  Place(Holder(0)->Piece()->index);
  EXPECT_EQ(Board()->SuccessCount(), 1);

  // The next visit builds nine pieces too.
  h().Scenes().LoadScene(GameData::SceneName(GameData::EScene::JigSawPuzzle));
  h().RunFrames(3);
  EXPECT_EQ(Board()->PiecesCount(), 9);
}

// The chooser's close button completes once per opening: a back key that came while it was still opening
// must not use that up.
TEST_F(GameFlowTest, TheChoosersCloseButtonAnswersTheBackKeyAfterOnePressedWhileItOpened) {
  Open({});
  FingerTap(JigsawLayout::COUNT_BUTTON);
  ASSERT_TRUE(h().RunUntil([&] { return PopupShown(); }, 30));
  h().RunFrames(2);
  h().BackKey();
  h().RunSeconds(0.5);
  ASSERT_TRUE(PopupShown());
  h().BackKey();
  h().RunSeconds(0.5);
  EXPECT_FALSE(PopupShown());
  EXPECT_EQ(ActiveScene(), GameData::SceneName(GameData::EScene::JigSawPuzzle));

  // And its tap closes the next opening after such a back key too.
  FingerTap(JigsawLayout::COUNT_BUTTON);
  ASSERT_TRUE(h().RunUntil([&] { return PopupShown(); }, 30));
  h().RunFrames(2);
  h().BackKey();
  h().RunSeconds(0.5);
  TapUi(EXIT);
  h().RunSeconds(0.7);
  EXPECT_FALSE(PopupShown());
}

TEST_F(GameFlowTest, AStoredCountWithoutACutFallsBackToSixPieces) {
  for (int stored : {5 /* None */, 9, -3}) {
    SCOPED_TRACE(stored);
    engine::LogCapture log;
    Open({.pieceCount = stored});
    EXPECT_EQ(Game()->CurrentCount(), EPuzzleCount::Piece6);
    EXPECT_EQ(Board()->PiecesCount(), 6);
    EXPECT_TRUE(log.ContainsFragment("has no cut; six pieces"));
    Place(2);
    EXPECT_EQ(Board()->SuccessCount(), 1);
  }
}

TEST_F(GameFlowTest, APictureOrCategoryPastTheListsGoesBackToThePictures) {
  for (auto [category, picture] : {std::pair{0, 8}, std::pair{0, -1}, std::pair{6, 0}}) {
    SCOPED_TRACE(::testing::Message() << category << "/" << picture);
    engine::LogCapture log;
    Open({.category = category, .picture = picture});
    EXPECT_TRUE(log.ContainsFragment("jigsaw: no picture"));
    EXPECT_TRUE(h().RunUntil(
        [&] { return ActiveScene() == GameData::SceneName(GameData::EScene::SubCategoryJigsaw); }, 300));
  }
}

TEST_F(GameFlowTest, TheCharacterCheersAtAPieceAndAWrongDropEndsItAtOnce) {
  Open({});
  EXPECT_FALSE(Game()->IsCharacterJoy());
  Place(0);
  EXPECT_TRUE(Game()->IsCharacterJoy());
  EXPECT_TRUE(SoundPlaying("eff_puzzle_success_01"));
  EXPECT_TRUE(SoundPlaying("eff_moxi_joy_01") || SoundPlaying("eff_moxi_joy_02") ||
              SoundPlaying("eff_moxi_joy_03"));
  FingerDrag(HolderPoint(HolderOf(1)), SpotPoint(2));
  EXPECT_FALSE(Game()->IsCharacterJoy());
  EXPECT_TRUE(SoundPlaying("eff_find_fail_01"));
  Settle();
  // A cheer lasts about a second, then the idle frames come back.
  Place(1);
  EXPECT_TRUE(Game()->IsCharacterJoy());
  h().RunSeconds(1.2);
  EXPECT_FALSE(Game()->IsCharacterJoy());
}

TEST_F(GameFlowTest, TwoLinesAtOnceGiveTwoParticlesAlongTheirLinesAndOneSound) {
  Open({});
  for (int piece : {1, 2, 3}) Place(piece);
  FingerDrag(HolderPoint(HolderOf(0)), SpotPoint(0));
  h().RunSeconds(0.2);
  const std::vector<engine::ParticleSystem*> lines = Particles("BingoParticle");
  ASSERT_EQ(lines.size(), 2u);
  std::vector<Vector2> scales;
  for (auto* ps : lines) scales.push_back(ps->shape.scale);
  // The column across its cells (3 wide for six pieces), the row along its length.
  EXPECT_NE(std::find(scales.begin(), scales.end(), Vector2{3, 7}), scales.end());
  EXPECT_NE(std::find(scales.begin(), scales.end(), Vector2{7, 2}), scales.end());
  EXPECT_TRUE(SoundPlaying("eff_puzzle_success_03"));
  EXPECT_FALSE(SoundPlaying("eff_puzzle_success_02"));
  EXPECT_EQ(Particles("CorrectParticle").size(), 4u);
  // Each goes away a second after it ends.
  h().RunSeconds(2.5);
  EXPECT_TRUE(Particles("BingoParticle").empty());
  EXPECT_TRUE(Particles("CorrectParticle").empty());
}

TEST_F(GameFlowTest, AFinishedPictureIsCelebratedAndTheCurtainOpensOnTheNextOne) {
  Open({.picture = 2, .hint = false});
  SolveAll();
  EXPECT_TRUE(Game()->IsEndGame());
  EXPECT_TRUE(Game()->popParticle->isPlaying());
  EXPECT_TRUE(Game()->endingParticle->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(Game()->endingParticle->emission.enabled);
  EXPECT_FALSE(Game()->puzzleCountButton->input->Enabled());
  // The chooser's answers are ignored once the picture is done.
  Game()->OnClosePopup(EPuzzleCount::Piece16);
  EXPECT_EQ(GameData::GetPuzzleCount(), 0);
  h().RunSeconds(1.0);
  EXPECT_GT(Game()->balloonController->objParent->GetTransform()->ChildCount(), 0) << "balloons";
  h().RunSeconds(5.0);
  EXPECT_TRUE(CurtainShown());
  EXPECT_EQ(GameData::JigsawSuccessCount, 0) << "counted only once the curtain has closed";
  h().RunSeconds(CURTAIN_SECONDS + 0.1);
  EXPECT_EQ(GameData::JigsawSubIndex, 3);
  EXPECT_EQ(GameData::JigsawSuccessCount, 1);
  EXPECT_EQ(Board()->SuccessCount(), 0);
  EXPECT_EQ(Board()->PiecesCount(), 6);
  EXPECT_EQ(Board()->boardImage->sprite(), Game()->GameStage()->listData[3]->img);
  EXPECT_EQ(Board()->boardImage->color().a, 0) << "the new board follows the hint switch";
  EXPECT_EQ(Game()->balloonController->objParent->GetTransform()->ChildCount(), 0);
  EXPECT_FALSE(Game()->endingParticle->GetGameObject()->ActiveSelf());
  h().RunSeconds(0.6 + CURTAIN_SECONDS);
  EXPECT_FALSE(CurtainShown());
  EXPECT_FALSE(Game()->IsEndGame());
  EXPECT_TRUE(Game()->puzzleCountButton->input->Enabled());
  Place(Holder(0)->Piece()->index);
  EXPECT_EQ(Board()->SuccessCount(), 1);
}

TEST_F(GameFlowTest, BackBeforeTheCurtainHasClosedDoesNotCountThePicture) {
  Open({.picture = 4});
  SolveAll();
  h().RunSeconds(ENDING_SECONDS);
  ASSERT_TRUE(CurtainShown());
  TapUi(BACK);
  ASSERT_TRUE(h().RunUntil(
      [&] { return ActiveScene() == GameData::SceneName(GameData::EScene::SubCategoryJigsaw); }, 300));
  EXPECT_EQ(GameData::JigsawSuccessCount, 0);
  h().RunSeconds(5);
  EXPECT_EQ(GameData::GetJigsawStarCount(0, 4), 0);
}

TEST_F(GameFlowTest, TheLastPictureOfACategoryCountsAndLeadsBackWithItsStar) {
  Open({.category = 2, .picture = 7});
  SolveAll();
  ASSERT_TRUE(h().RunUntil(
      [&] { return ActiveScene() == GameData::SceneName(GameData::EScene::SubCategoryJigsaw); }, 900));
  EXPECT_EQ(GameData::JigsawSubIndex, 8);
  EXPECT_EQ(GameData::JigsawSuccessCount, 1);
  // The sub-category screen flies the star in once the loading picture has gone.
  h().RunSeconds(7);
  EXPECT_EQ(GameData::GetJigsawStarCount(2, 7), 1);
}

TEST_F(GameFlowTest, TheFirstVisitPointsAtThePieceCountButtonUntilItIsPressed) {
  Open({.tutorialDone = false});
  EXPECT_TRUE(Game()->IsTutorial());
  EXPECT_TRUE(Game()->tutorialMaskRoot->ActiveSelf());
  EXPECT_FALSE(Game()->backButton->interactable);
  // The pieces cannot be taken meanwhile.
  FingerDrag(HolderPoint(HolderOf(0)), SpotPoint(0));
  Settle();
  EXPECT_TRUE(journal.events.empty());
  EXPECT_NEAR(Game()->tutorialMaskBackground->color().a, 0.7f, 1e-3f);
  EXPECT_FALSE(GameData::IsJigsawTutorial()) << "stored as seen once the veil is up";
  EXPECT_TRUE(Game()->handGuide->GetGameObject()->ActiveSelf());

  FingerTap(JigsawLayout::COUNT_BUTTON);
  h().RunSeconds(0.5);
  EXPECT_FALSE(Game()->IsTutorial());
  EXPECT_FALSE(Game()->tutorialMaskRoot->ActiveSelf());
  EXPECT_TRUE(Game()->backButton->interactable);
  EXPECT_TRUE(PopupShown());
  TapUi(EXIT);
  h().RunSeconds(0.7);
  Place(0);
  EXPECT_EQ(journal.events, (std::vector<E>{E::Touch, E::Correct}));
}

TEST_F(GameFlowTest, TheHintToggleHidesThePictureAndIsKept) {
  Open({});
  EXPECT_EQ(Board()->boardImage->color().a, 1);
  EXPECT_TRUE(Game()->hintToggle->on->ActiveSelf());
  FingerTap(JigsawLayout::HINT_TOGGLE);
  h().RunSeconds(0.2);
  EXPECT_FALSE(GameData::IsJigsawHint());
  EXPECT_EQ(Board()->boardImage->color().a, 0);
  EXPECT_TRUE(Game()->hintToggle->off->ActiveSelf());
  EXPECT_FALSE(Game()->hintToggle->on->ActiveSelf());
  h().Scenes().LoadScene(GameData::SceneName(GameData::EScene::JigSawPuzzle));
  h().RunFrames(3);
  EXPECT_EQ(Board()->boardImage->color().a, 0);
  EXPECT_TRUE(Game()->hintToggle->off->ActiveSelf());
}

// The next picture's pieces grow into their holders under the closed curtain, from nothing: once the
// curtain is open each holder shows its piece's picture, not its empty slot.
TEST_F(GameFlowTest, TheNextPicturesPiecesShowInTheirHolders) {
  Open({.picture = 2});
  auto screen = engine::ScreenRenderer::CreateHeadlessOrNull({1280, 720});
  ASSERT_NE(screen, nullptr);
  h().GetEngine().AddSystem(screen.get(), {engine::EFramePhase::FrameStart, engine::EFramePhase::Render});
  SolveAll();
  h().RunSeconds(10);
  ASSERT_EQ(GameData::JigsawSubIndex, 3);
  const engine::Texture2DPtr frame = screen->ReadPixels();
  h().GetEngine().RemoveSystem(screen.get());
  ASSERT_NE(frame, nullptr);
  const engine::Color32 slot{0xF2, 0xE4, 0xCC, 255};
  for (int i = 0; i < Board()->PiecesCount(); ++i) {
    SCOPED_TRACE(i);
    const Vector2 c = JigsawLayout::Holder(i);
    int painted = 0, all = 0;
    for (int y = static_cast<int>(c.y) - 40; y < static_cast<int>(c.y) + 40; ++y) {
      for (int x = static_cast<int>(c.x) - 40; x < static_cast<int>(c.x) + 40; ++x) {
        const engine::Color32 p = frame->GetPixel(x, frame->height() - 1 - y);
        painted += std::abs(p.r - slot.r) + std::abs(p.g - slot.g) + std::abs(p.b - slot.b) > 60;
        ++all;
      }
    }
    EXPECT_GT(painted, all / 3) << "holder " << i << " shows its piece";
  }
}

}  // namespace
}  // namespace tulvi::game::jigsaw::testing
