/*
 * Follows a hint from the button press to its markers, the badge text and the stored count. A
 * press either places a marker pair and spends one hint, shakes the button when no difference is
 * left to mark, or asks for a rewarded advert when the count is used up. The tests set the stored
 * count through Open and the advert's result through TestBridge::rewardResult before they tap,
 * then compare what is on screen with what GameData holds.
 */
#include <fmt/format.h>

#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "game/common/ui_button.h"
#include "game/popup/popup_manager.h"
#include "game/popup/simple_one_button.h"
#include "game/wrongpicture/hint_effect.h"
#include "game/wrongpicture/popup_hint.h"
#include "tests/game/wrongpicture/wrong_pic_game_fixture.h"

namespace tulvi::game::wrongpicture::testing {
namespace {

class HintTest : public WrongPicGameFixture {
 protected:
  std::string Label() {
    return h()
        .Find("HeaderCanvas/SingleHeader/HintButton/CountBadge/Count")
        ->GetComponent<engine::Text>()
        ->GetText();
  }
  // Pairs stand in the order they were added, so the second hint is at indexes 2 and 3. The list
  // is a snapshot and has to be fetched again after markers come or go.
  std::vector<GameObject*> Markers() {
    std::vector<GameObject*> markers;
    engine::Transform* root = h().Find("Background/HintRoot")->GetTransform();
    for (int i = 0; i < root->ChildCount(); ++i) markers.push_back(root->GetChild(i)->GetGameObject());
    return markers;
  }
  // Taps the hint button and waits for its press animation, after which the button completes.
  void TapHintAndComplete() {
    TapHint();
    h().RunSeconds(0.35);
  }
  // The same, and past the button's one-second guard against repeated presses.
  void PressHint() {
    TapHintAndComplete();
    // Together with the 0.35 s before it this makes 1.1 s, just over the guard, so the next press
    // counts.
    h().RunSeconds(0.75);
  }
};

TEST_F(HintTest, AHintSendsAMarkerPairToTheFirstUnhintedDifference) {
  Open({});
  EXPECT_EQ(Label(), "6");
  PressHint();
  std::vector<GameObject*> markers = Markers();
  ASSERT_EQ(markers.size(), 2u);
  EXPECT_EQ(markers[0]->Name(), "hint0");
  EXPECT_EQ(markers[1]->Name(), "hint0");
  EXPECT_TRUE(Game()->Targets()[0].HasHint);
  EXPECT_EQ(Game()->CurrentHintCount(), 1);
  EXPECT_EQ(Label(), "5");
  EXPECT_EQ(GameData::GetWrongPicHintCount(), 5);
  // One marker lands on the answer picture, the other on the same spot of the wrong picture.
  const Vector3 a = markers[0]->GetTransform()->Position();
  const Vector3 b = markers[1]->GetTransform()->Position();
  EXPECT_NEAR(a.x, TargetPoint(0, true).x, 1e-3);
  EXPECT_NEAR(a.y, TargetPoint(0, true).y, 1e-3);
  EXPECT_NEAR(b.x, TargetPoint(0).x, 1e-3);
  EXPECT_NEAR(b.y, TargetPoint(0).y, 1e-3);
  EXPECT_EQ(markers[0]->GetComponent<HintEffect>()->AnimationStep(), 1);

  // The next hint skips the hinted and the found differences.
  TapTarget(1);
  // Difference 0 has its marker and 1 has been found, so the hint must go to 2.
  PressHint();
  markers = Markers();
  ASSERT_EQ(markers.size(), 4u);
  EXPECT_EQ(markers[2]->Name(), "hint2");
  EXPECT_TRUE(Game()->Targets()[2].HasHint);
}

TEST_F(HintTest, FindingAHintedDifferenceRemovesItsMarkers) {
  Open({});
  PressHint();
  ASSERT_EQ(Markers().size(), 2u);
  TapTarget(0);
  h().RunFrames(1);
  EXPECT_TRUE(Markers().empty());
  // This counts the hints on show, not those spent, so it falls back to 0 with the markers.
  EXPECT_EQ(Game()->CurrentHintCount(), 0);
}

TEST_F(HintTest, WhenEveryRemainingDifferenceHasAMarkerTheButtonShakesInstead) {
  Open({});
  // One of the three differences is found and two hints mark the others, which takes the stored
  // count from 6 to 4. The third press must then leave both the markers and the count as they are.
  TapTarget(0);
  PressHint();
  PressHint();
  ASSERT_EQ(Markers().size(), 4u);
  EXPECT_EQ(GameData::GetWrongPicHintCount(), 4);
  TapHintAndComplete();
  EXPECT_TRUE(SoundPlaying("eff_hint_over"));
  h().RunFrames(2);
  EXPECT_EQ(Markers().size(), 4u);
  EXPECT_EQ(GameData::GetWrongPicHintCount(), 4);
  EXPECT_EQ(Label(), "4");
}

TEST_F(HintTest, TheLastHintShowsAdAndAGrantedRewardBringsAMarkerAfterThePopup) {
  Open({.hintCount = 1});
  EXPECT_EQ(Label(), "1");
  PressHint();
  EXPECT_EQ(Label(), "AD");
  EXPECT_EQ(GameData::GetWrongPicHintCount(), 0);
  EXPECT_FALSE(Game()->IsIdlePulseRunning());
  ASSERT_EQ(Markers().size(), 2u);

  // Here 0 stands for a granted reward; the tests without an advert use 1. It is set before the
  // tap because the tap asks for the advert.
  TestBridge::rewardResult = 0;
  TapHintAndComplete();
  GameObject* popup = h().Find("GamePopupCanvas/PopupHint");
  EXPECT_TRUE(popup->ActiveSelf());
  // The reward is stored at once, from 0 to 1, and spent only when the popup closes and the marker
  // appears, which brings the count back to 0.
  EXPECT_EQ(GameData::GetWrongPicHintCount(), 1);
  // The hint picture grows in front of its light.
  h().RunSeconds(0.6);
  EXPECT_NEAR(popup->GetComponent<PopupHint>()->objHint.Get()->GetTransform()->LocalScale().x, 1.0f, 1e-3);
  EXPECT_NEAR(popup->GetComponent<PopupHint>()->objLight.Get()->GetTransform()->LocalScale().x, 1.0f, 1e-3);
  // The popup is still open 2.4 s after it was first seen and gone at 2.8 s; until then no new
  // marker may appear behind it.
  h().RunSeconds(1.8);
  EXPECT_TRUE(popup->ActiveSelf());
  EXPECT_EQ(Markers().size(), 2u);
  h().RunSeconds(0.4);
  EXPECT_FALSE(popup->ActiveSelf());
  ASSERT_EQ(Markers().size(), 4u);
  EXPECT_EQ(Markers()[2]->Name(), "hint1");
  EXPECT_EQ(GameData::GetWrongPicHintCount(), 0);
  EXPECT_EQ(Label(), "AD");
}

TEST_F(HintTest, WithoutAnAdvertANoticeOpensAndNothingIsSpent) {
  Open({.hintCount = 0});
  EXPECT_EQ(Label(), "AD");
  TestBridge::rewardResult = 1;
  TapHintAndComplete();
  h().RunFrames(2);
  EXPECT_EQ(popup::PopupManager::Instance()->ActiveCount(), 1);
  EXPECT_TRUE(Markers().empty());
  // The count must stay at 0 and not drop below it.
  EXPECT_EQ(GameData::GetWrongPicHintCount(), 0);
  EXPECT_FALSE(h().Find("GamePopupCanvas/PopupHint")->ActiveSelf());
}

// The notice must be answered with its button: the back key neither closes the game behind it (the notice
// would then follow the child to the next screen) nor anything else.
TEST_F(HintTest, TheBackKeyOnTheNoAdvertNoticeLeavesTheGameAlone) {
  Open({.hintCount = 0});
  TestBridge::rewardResult = 1;
  TapHintAndComplete();
  h().RunSeconds(0.5);
  ASSERT_EQ(popup::PopupManager::Instance()->ActiveCount(), 1);
  // The key gets a full second to take effect, after which both the scene and the notice must be
  // unchanged.
  h().BackKey();
  h().RunSeconds(1);
  EXPECT_EQ(h().Scenes().GetActiveScene().Name(), scenes::WRONG_PIC_GAME_SCENE);
  EXPECT_EQ(popup::PopupManager::Instance()->ActiveCount(), 1);
  // Answered, the notice goes.
  auto* notice = dynamic_cast<popup::SimpleOneButton*>(popup::PopupManager::Instance()->Top());
  ASSERT_NE(notice, nullptr);
  h().Tap(h().PointOf(dynamic_cast<engine::RectTransform*>(notice->confirmButton.Get()->GetTransform())));
  h().RunSeconds(0.5);
  EXPECT_EQ(popup::PopupManager::Instance()->ActiveCount(), 0);
}

TEST_F(HintTest, ANegativeStoredCountReadsAsNoneAndARewardStillBringsAHint) {
  Open({.hintCount = -3});
  EXPECT_EQ(Label(), "AD");
  TestBridge::rewardResult = 0;
  TapHintAndComplete();
  h().RunSeconds(3);
  EXPECT_EQ(Markers().size(), 2u);
  // The reward has to count from none: 0 plus 1, then spent, gives 0. Added to the stored -3 it
  // would give -2 and leave no hint to spend.
  EXPECT_EQ(GameData::GetWrongPicHintCount(), 0);
}

TEST_F(HintTest, SixHintsFromAFreshInstallEndAtAd) {
  Open({});
  std::vector<std::string> labels;
  for (int stage = 0; stage < 6; ++stage) {
    // Hints are spent one per difference; a new stage is needed once all three have markers.
    if (Markers().size() == 6) {
      FindAll();
      h().RunSeconds(2.5);
      TapUi("GamePopupCanvas/PopUpNext/NextButton");
      h().RunSeconds(1);
    }
    PressHint();
    labels.push_back(Label());
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"5", "4", "3", "2", "1", "AD"}));
}

TEST_F(HintTest, TheButtonPulsesAfterFourIdleSecondsAndATapPutsItOff) {
  Open({});
  engine::Transform* button = h().Find("HeaderCanvas/SingleHeader/HintButton")->GetTransform();
  // The small margin above 1 keeps rounding in the scale from passing for a pulse.
  auto pulsing = [&] { return button->LocalScale().x > 1.001f; };
  h().RunSeconds(3.5);
  EXPECT_FALSE(pulsing());
  TapWorld(EmptyPoint());
  bool pulsed = false;
  // These 210 frames are 3.5 s. Counted from the start the button would have been idle for 7 s, so
  // seeing no pulse proves that the tap restarted the four seconds.
  for (int frame = 0; frame < 60 * 3 + 30; ++frame) {
    h().RunFrames(1);
    pulsed = pulsed || pulsing();
  }
  EXPECT_FALSE(pulsed) << "restarted by the tap";
  // Two more seconds reach 5.5 s after the tap. Each frame is sampled because a pulse returns to
  // normal size, and a single look at the end could miss it.
  for (int frame = 0; frame < 60 * 2; ++frame) {
    h().RunFrames(1);
    pulsed = pulsed || pulsing();
  }
  EXPECT_TRUE(pulsed);
}

}  // namespace
}  // namespace tulvi::game::wrongpicture::testing
