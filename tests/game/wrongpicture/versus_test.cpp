/*
 * Plays matches against the timed opponent, from the introduction and count-down to the end popup
 * and the stage after it. The child's finds are real taps, while the opponent's claims come from
 * its own waits, so the tests run the clock until its count changes and compare game times. Five
 * finds by either side decide a match of nine differences. Tests that need the child to win
 * silence the opponent, because its claims would otherwise compete with the taps.
 */
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "game/common/ui_button.h"
#include "game/wrongpicture/icon_vs_gauge.h"
#include "game/wrongpicture/pop_up_vs_end.h"
#include "tests/game/wrongpicture/wrong_pic_game_fixture.h"

namespace tulvi::game::wrongpicture::testing {
namespace {

class VersusTest : public WrongPicGameFixture {
 protected:
  // Versus mode is set whatever the caller passes; the other options go through unchanged.
  void OpenVersus(GameOptions options = {}) {
    options.mode = GameData::ESpotMode::VSMode;
    Open(options);
  }
  // Through the introduction and the count-down.
  void WaitForStart() {
    // A failed ASSERT leaves only this helper, so after a timeout of 1200 frames the calling test
    // still carries on.
    ASSERT_TRUE(h().RunUntil([&] { return Game()->IsGameStart(); }, 60 * 20));
  }
  double Now() { return engine::Time::GameTime(); }
  // Runs until the opponent's count moves; the game time then.
  double NextClaim() {
    const int before = Game()->SuccessAiCount();
    // A timeout is recorded as a failure, but the current time is returned all the same.
    EXPECT_TRUE(h().RunUntil([&] { return Game()->SuccessAiCount() != before; }, 60 * 20));
    return Now();
  }
  PopUpVsEnd* EndPopup() { return h().Find("GamePopupCanvas/PopUpVsEnd")->GetComponent<PopUpVsEnd>(); }
  std::string StageText() {
    return h().Find("HeaderCanvas/VsHeader/StageBadge/Stage")->GetComponent<engine::Text>()->GetText();
  }
  common::UIButton* Back() { return h().Find("HeaderCanvas/BackButton")->GetComponent<common::UIButton>(); }
  // Child's finds: the first n unfound differences on the wrong picture.
  void ChildFinds(int n) {
    for (size_t i = 0; i < Game()->Targets().size() && n > 0; ++i) {
      if (Game()->Targets()[i].IsFound) continue;
      TapTarget(i);
      h().RunFrames(2);
      // This counts taps and not accepted finds, so the loop also ends when the game refuses them,
      // as it does after a finished match.
      --n;
    }
  }
};

TEST_F(VersusTest, TheIntroductionThenTheCountDownStartThePlay) {
  OpenVersus();
  EXPECT_FALSE(h().Find("HeaderCanvas/SingleHeader")->ActiveSelf());
  EXPECT_TRUE(h().Find("HeaderCanvas/VsHeader")->ActiveSelf());
  EXPECT_EQ(Game()->Targets().size(), 9u);
  EXPECT_EQ(StageText(), "1");
  EXPECT_TRUE(h().Find("Overlays/VsDisplay")->ActiveSelf());
  EXPECT_FALSE(Back()->interactable);
  EXPECT_FALSE(Game()->IsGameStart());
  // Taps during the introduction are ignored.
  TapTarget(0);
  EXPECT_EQ(Game()->SuccessUserCount(), 0);
  ASSERT_TRUE(h().RunUntil([&] { return !h().Find("Overlays/VsDisplay")->ActiveSelf(); }, 60 * 10));
  EXPECT_TRUE(Back()->interactable);
  h().RunSeconds(0.85);
  EXPECT_TRUE(SoundPlaying("eff_find_vs_count"));
  EXPECT_TRUE(h().Find("CountDownCanvas/CountDown")->ActiveSelf());
  EXPECT_FALSE(Game()->IsGameStart());
  WaitForStart();
}

TEST_F(VersusTest, TheOpponentClaimsThreeSecondsAfterTheStartThenByItsStep) {
  OpenVersus();
  WaitForStart();
  const double start = Now();
  double last = NextClaim();
  // The tolerance is 2.5 frames at 60 a second, since the count is only looked at between frames.
  EXPECT_NEAR(last - start, 3.0, 2.5 / 60);
  const FakeAiSeeker::WaitRange range = FakeAiSeeker::GetWaitRange(GameData::eAiSTep);
  for (int claim = 0; claim < 3; ++claim) {
    const double now = NextClaim();
    EXPECT_GE(now - last, range.min - 1e-6);
    // With Step1, set by Open, the range is 8 to 10 s, so a gap of up to about 10.04 s passes.
    EXPECT_LE(now - last, range.max + 2.5 / 60);
    last = now;
  }
  EXPECT_EQ(Game()->SuccessAiCount(), 4);
}

TEST_F(VersusTest, TheChildsFirstFindPushesTheFirstClaimBack) {
  OpenVersus();
  WaitForStart();
  // Two seconds is short of the first claim at 3 s, so the opponent still has nothing when the
  // child finds target 0.
  h().RunSeconds(2);
  TapTarget(0);
  // The child's star lands on the gauge, and the opponent's wait starts over.
  ASSERT_TRUE(h().RunUntil(
      [&] { return h().Find("HeaderCanvas/VsHeader/UserGauge")->GetComponent<IconVsGauge>()->IsFilled(0); },
      120));
  const double landed = Now();
  EXPECT_EQ(Game()->SuccessAiCount(), 0);
  // Without the new wait the claim would come 3 s after the start; here it comes 3 s after the
  // landing, more than 5 s after the start.
  EXPECT_NEAR(NextClaim() - landed, 3.0, 2.5 / 60);
}

TEST_F(VersusTest, FourFindsLoseAgainstFiveAndRestartKeepsTheStage) {
  OpenVersus();
  WaitForStart();
  // Four is one short of a win, so the match stays open for the opponent.
  ChildFinds(4);
  while (Game()->SuccessAiCount() < 5) NextClaim();
  EXPECT_TRUE(Game()->IsComplete());
  // Nothing more counts for the child.
  ChildFinds(1);
  EXPECT_EQ(Game()->SuccessUserCount(), 4);
  ASSERT_TRUE(h().RunUntil([&] { return EndPopup()->GetGameObject()->ActiveSelf(); }, 120));
  EXPECT_FALSE(EndPopup()->UserWin());
  // A loss adds nothing to the stored win count.
  EXPECT_EQ(GameData::GetVsCount(), 0);
  EXPECT_TRUE(EndPopup()->ButtonBlocked());
  h().RunSeconds(5.1);
  EXPECT_FALSE(EndPopup()->ButtonBlocked());
  TapUi("GamePopupCanvas/PopUpVsEnd/Button");
  ASSERT_TRUE(h().RunUntil([&] { return !EndPopup()->GetGameObject()->ActiveSelf(); }, 120));
  EXPECT_EQ(Game()->CurrentStage(), 0);
  EXPECT_EQ(StageText(), "1");
  EXPECT_EQ(Game()->SuccessUserCount(), 0);
  EXPECT_EQ(Game()->SuccessAiCount(), 0);
  EXPECT_EQ(Game()->Targets().size(), 9u);
  WaitForStart();
}

TEST_F(VersusTest, FiveFindsWinAndNextGoesToTheFollowingStage) {
  // Three stored wins open stage 3, counted from 0, which the badge shows as 4.
  OpenVersus({.vsCount = 3, .quietOpponent = true});
  EXPECT_EQ(StageText(), "4");
  WaitForStart();
  ChildFinds(5);
  ASSERT_TRUE(h().RunUntil([&] { return EndPopup()->GetGameObject()->ActiveSelf(); }, 120));
  EXPECT_TRUE(EndPopup()->UserWin());
  // The win is already stored while the popup shows, before its button is pressed.
  EXPECT_EQ(GameData::GetVsCount(), 4);
  EXPECT_TRUE(h().Find("Overlays/ParticleFanfare")->ActiveSelf());
  h().RunSeconds(5.1);
  TapUi("GamePopupCanvas/PopUpVsEnd/Button");
  ASSERT_TRUE(h().RunUntil([&] { return !EndPopup()->GetGameObject()->ActiveSelf(); }, 120));
  EXPECT_FALSE(h().Find("Overlays/ParticleFanfare")->ActiveSelf());
  EXPECT_EQ(Game()->CurrentStage(), 4);
  EXPECT_EQ(StageText(), "5");
  // Later stages skip the introduction: a count-down only.
  EXPECT_FALSE(h().Find("Overlays/VsDisplay")->ActiveSelf());
  const double shown = Now();
  WaitForStart();
  EXPECT_LT(Now() - shown, 5.0);
}

TEST_F(VersusTest, TheStoredWinCountStopsAt120) {
  OpenVersus({.vsCount = 120, .quietOpponent = true});
  EXPECT_EQ(StageText(), "121");
  WaitForStart();
  ChildFinds(5);
  ASSERT_TRUE(h().RunUntil([&] { return EndPopup()->GetGameObject()->ActiveSelf(); }, 120));
  // The same win took the count from 3 to 4 in the test above, but at 120 it no longer rises.
  EXPECT_EQ(GameData::GetVsCount(), 120);
}

TEST_F(VersusTest, WaitsFollowTheStepTable) {
  using S = GameData::EAiStep;
  struct Case {
    S step;
    float min, max;
  };
  // The numbered steps listed here lose 0.5 s at both ends per step: Step6 is five steps after
  // Step1, so 8 - 2.5 = 5.5 s and 10 - 2.5 = 7.5 s.
  for (const Case& c : {Case{S::Step1, 8, 10}, Case{S::Step2, 7.5f, 9.5f}, Case{S::Step6, 5.5f, 7.5f},
                        Case{S::Step7, 5, 7}, Case{S::Step11, 3, 5}, Case{S::Step12, 2.5f, 4.5f},
                        Case{S::HellMode, 0.1f, 0.5f}, Case{static_cast<S>(13), 0, 0}}) {
    const FakeAiSeeker::WaitRange r = FakeAiSeeker::GetWaitRange(c.step);
    EXPECT_FLOAT_EQ(r.min, c.min) << static_cast<int>(c.step);
    EXPECT_FLOAT_EQ(r.max, c.max) << static_cast<int>(c.step);
    // The wait varies within its range, so one sample would prove little; where the range is 0 to
    // 0 it must be exactly 0.
    for (int i = 0; i < 20; ++i) {
      const float w = FakeAiSeeker::GetWaitTimeByStep(c.step);
      EXPECT_GE(w, c.min);
      EXPECT_LE(w, c.max);
    }
  }
}

}  // namespace
}  // namespace tulvi::game::wrongpicture::testing
