/*
 * Plays the single-player game in its real scene, from the first stage to the popup that leads to
 * the next one. Each test starts from a freshly opened game, sends taps through the fixture,
 * advances the virtual clock and then reads the controller, the header and the scene objects.
 * Waiting is part of the checks: counts change with the tap itself, while stars, marks, the shake
 * and the popup need frames or seconds to appear or finish.
 */
#include <set>
#include <string>

#include "engine/ui/text.h"
#include "game/scenes/wrongpicture/game_scene.h"
#include "game/wrongpicture/icon_star.h"
#include "game/wrongpicture/pop_up_next.h"
#include "game/wrongpicture/star_controller.h"
#include "tests/game/wrongpicture/wrong_pic_game_fixture.h"

namespace tulvi::game::wrongpicture::testing {
namespace {

class SinglePlayTest : public WrongPicGameFixture {
 protected:
  // The default options select single mode with the tutorial already done, so taps on differences
  // count from the start.
  void SetUp() override { Open({}); }
  // Looks the label up on each call, because a test may call Open again and that replaces the
  // whole scene.
  std::string Level() {
    return h().Find("HeaderCanvas/SingleHeader/Level")->GetComponent<engine::Text>()->GetText();
  }
  StarController* Stars() {
    return h().Find("HeaderCanvas/SingleHeader/StarAnchor/StarRow")->GetComponent<StarController>();
  }
};

TEST_F(SinglePlayTest, TheFirstStageAsksForThreeOfNineDifferences) {
  ASSERT_NE(Game(), nullptr);
  EXPECT_TRUE(Game()->IsGameStart());
  EXPECT_EQ(Level(), "Level 1/20");
  EXPECT_EQ(Game()->StageSuccessCountByData(), 3);
  ASSERT_EQ(Game()->Targets().size(), 3u);
  EXPECT_EQ(Stars()->StarCount(), 3);
  EXPECT_EQ(Game()->GeneratorLeft()->HitAreas().size(), 3u);
  EXPECT_EQ(Game()->GeneratorRight()->HitAreas().size(), 3u);
  EXPECT_EQ(Game()->Templates().size(), 20u);
  // The visit's order is a permutation in which no picture keeps its place.
  std::set<std::string> names;
  for (size_t i = 0; i < Game()->Templates().size(); ++i) {
    names.insert(Game()->Templates()[i]->name);
    // The content's names end in a two-digit index, so finding name i at position i would mean
    // that picture had not moved.
    EXPECT_NE(Game()->Templates()[i]->name, fmt::format("WrongPic_Habit_{0:02}", i));
  }
  // A set drops repeats, so 20 names out of 20 entries means no picture is used twice.
  EXPECT_EQ(names.size(), 20u);
}

// The caption comes from the text table of the device's language.
TEST_F(SinglePlayTest, TheLevelCaptionIsInTheDevicesLanguage) {
  for (auto [language, caption] : {std::pair{"English", "Level 1/20"}, std::pair{"Korean", "레벨 1/20"}}) {
    Open({.language = language});
    EXPECT_EQ(Level(), caption) << language;
  }
}

TEST_F(SinglePlayTest, AFindOnEitherPictureCountsOnceAndMarksBoth) {
  for (bool left : {true, false}) {
    // The first find is made on the left picture and the second on the right, each with its own
    // target, so the expected count is 1 and then 2.
    const size_t index = left ? 0 : 1;
    TapTarget(index, left);
    EXPECT_TRUE(Game()->Targets()[index].IsFound);
    EXPECT_EQ(Game()->SuccessUserCount(), static_cast<int>(index) + 1);
    EXPECT_TRUE(SoundPlaying("eff_find_correct"));
    h().RunFrames(1);
    // A find leaves one mark on each picture, which makes 2 children after the first find and 4
    // after the second.
    EXPECT_EQ(ChildCount("Background/SuccessRoot"), 2 * static_cast<int>(index + 1));
    // Again on either side: nothing, no miss.
    TapTarget(index, !left);
    TapTarget(index, left);
    EXPECT_EQ(Game()->SuccessUserCount(), static_cast<int>(index) + 1);
    EXPECT_EQ(MissMarks(), 0);
  }
  // The star lands when the mark's flight and its pulse are over.
  h().RunSeconds(1.5);
  EXPECT_TRUE(Stars()->Star(0)->IsComplete());
  EXPECT_TRUE(Stars()->Star(1)->IsComplete());
  EXPECT_FALSE(Stars()->Star(2)->IsComplete());
}

TEST_F(SinglePlayTest, TwoMissesWithinTwoSecondsShakeTheScreenAndVibrate) {
  // EmptyPoint avoids the hit areas of both pictures, since a difference can be found from either
  // side.
  const Vector2 miss = EmptyPoint();
  TapWorld(miss);
  h().RunFrames(1);
  // One miss gives two marks, at the tapped spot and at the same spot on the other picture.
  EXPECT_EQ(MissMarks(), 2);
  EXPECT_TRUE(SoundPlaying("eff_find_fail_01"));
  EXPECT_TRUE(Game()->IsPreventionOfConsecutiveHits());
  h().RunSeconds(1);
  // One second after the first miss, so still inside its two-second window; this tap starts the
  // shake.
  TapWorld(miss);
  EXPECT_TRUE(Game()->IsBlockAnimating());
  EXPECT_TRUE(SoundPlaying("eff_find_fail_02"));
  EXPECT_EQ(TestBridge::vibrations, 1);
  // During the shake a miss does nothing.
  TapWorld(miss);
  EXPECT_EQ(TestBridge::vibrations, 1);
  h().RunSeconds(0.6);
  EXPECT_FALSE(Game()->IsBlockAnimating());
  // The shake has to end with the background exactly at its resting place, because TapWorld
  // converts points with a fixed mapping and would otherwise land off the pictures' spots.
  EXPECT_FLOAT_EQ(h().Find("Background")->GetTransform()->Position().x, 0.0f);
  // The window of the first miss has closed: a miss shows marks again.
  h().RunSeconds(1);
  EXPECT_FALSE(Game()->IsPreventionOfConsecutiveHits());
  TapWorld(miss);
  h().RunFrames(1);
  EXPECT_GE(MissMarks(), 2);
  EXPECT_TRUE(Game()->IsPreventionOfConsecutiveHits());
}

TEST_F(SinglePlayTest, WithVibrationOffTheShakeIsSilentToTheDevice) {
  // Flips the stored setting instead of setting a value, so the test depends on vibration being on
  // by default.
  GameData::ChangeVibratorOption();
  const Vector2 miss = EmptyPoint();
  TapWorld(miss);
  // No wait is needed between the taps; the second falls within the window opened by the first.
  TapWorld(miss);
  EXPECT_TRUE(Game()->IsBlockAnimating());
  EXPECT_EQ(TestBridge::vibrations, 0);
}

TEST_F(SinglePlayTest, MissMarksFadeAndRemoveThemselves) {
  TapWorld(EmptyPoint());
  h().RunFrames(1);
  EXPECT_EQ(MissMarks(), 2);
  h().RunSeconds(1.3);
  EXPECT_EQ(MissMarks(), 0);
}

TEST_F(SinglePlayTest, TapsOnTheHeaderAreNotMisses) {
  TapUi("HeaderCanvas/HeaderBar");
  h().RunFrames(1);
  EXPECT_EQ(MissMarks(), 0);
  // A header tap must not open the window either, or the next real miss would already shake the
  // screen.
  EXPECT_FALSE(Game()->IsPreventionOfConsecutiveHits());
}

TEST_F(SinglePlayTest, AFinishedStageOffersTheNextOne) {
  FindAll();
  EXPECT_TRUE(Game()->IsComplete());
  // The stage counts as complete at the last find, but the game stops and the popup opens only
  // after the closing effects have had time to run.
  h().RunSeconds(1.5);
  EXPECT_FALSE(Game()->IsGameStart());
  GameObject* next = h().Find("GamePopupCanvas/PopUpNext");
  ASSERT_TRUE(next->ActiveSelf());
  // Taps behind the popup are ignored.
  TapTarget(0);
  EXPECT_EQ(Game()->SuccessUserCount(), 3);
  h().RunSeconds(0.6);
  TapUi("GamePopupCanvas/PopUpNext/NextButton");
  h().RunSeconds(0.5);
  EXPECT_FALSE(next->ActiveSelf());
  // Stages count from 0 and the caption from 1, so stage 1 reads as level 2.
  EXPECT_EQ(Game()->CurrentStage(), 1);
  EXPECT_EQ(Level(), "Level 2/20");
  EXPECT_TRUE(Game()->IsGameStart());
  EXPECT_EQ(Game()->SuccessUserCount(), 0);
  // The marks of the finished stage have to go with its count, or they would lie over the new
  // picture.
  EXPECT_EQ(ChildCount("Background/SuccessRoot"), 0);
  EXPECT_EQ(Game()->Targets().size(), 3u);
}

TEST_F(SinglePlayTest, EachNextStagePopupStartsAtItsFirstFrameWithTheButtonBelow) {
  // One popup object serves all stages and is only switched on and off, so these pointers stay
  // valid through the loop. The second pass is the one that shows whether the first left anything
  // behind.
  auto* popup = h().Find("GamePopupCanvas/PopUpNext")->GetComponent<PopUpNext>();
  engine::Transform* button = h().Find("GamePopupCanvas/PopUpNext/NextButton")->GetTransform();
  for (int stage = 0; stage < 2; ++stage) {
    FindAll();
    // Waits for the popup itself, not for a fixed time, so that the next checks see its very first
    // frames. The limit of 300 frames stops the test if it never opens.
    ASSERT_TRUE(h().RunUntil([&] { return popup->GetGameObject()->ActiveSelf(); }, 300)) << stage;
    h().RunFrames(1);
    EXPECT_EQ(popup->FrameIndex(), 0) << stage;
    EXPECT_LT(button->LocalPosition().y, PopUpNext::BUTTON_SHOWN_Y - 100) << stage;
    // The frames move on every 0.5 s and the button rises to its place.
    h().RunSeconds(1.3);
    // At 0.5 seconds a frame, about two changes have happened by now.
    EXPECT_NE(popup->FrameIndex(), 0) << stage;
    EXPECT_NEAR(button->LocalPosition().y, PopUpNext::BUTTON_SHOWN_Y, 0.5f) << stage;
    TapUi("GamePopupCanvas/PopUpNext/NextButton");
    ASSERT_TRUE(h().RunUntil([&] { return !popup->GetGameObject()->ActiveSelf(); }, 120)) << stage;
    // Closing puts the button back at its hidden height, which is what lets the next opening start
    // from below again.
    EXPECT_FLOAT_EQ(button->LocalPosition().y, PopUpNext::BUTTON_HIDDEN_Y) << stage;
  }
  EXPECT_EQ(Game()->CurrentStage(), 2);
}

}  // namespace
}  // namespace tulvi::game::wrongpicture::testing
