// The parental gate: the order asked for and the circles' shuffle on the seeded random source, wrong
// attempts with their shake, the third failure closing the gate, and the callbacks of ParentGate::Open.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/common/ui_button.h"
#include "game/popup/kidslock.h"
#include "game/popup/parent_gate.h"
#include "game/popup/popup_extension.h"
#include "game/popup/popup_layout.h"
#include "game/popup/simple_one_button.h"
#include "tests/game/popup/popup_fixture.h"

namespace tulvi::game::popup {
namespace {

using engine::Random;
using engine::Ref;
using testing::PopupTest;

// Each test opens a gate, touches its circles through the event system and reads the outcome from
// the gate's own state and from calls, which records the callbacks in the order they ran. Gates
// are held in a Ref, which turns false once the gate is destroyed, so a closed gate can still be
// asked about.
class ParentGateTest : public PopupTest {
 protected:
  // The colour numbers are those of CorrectList: 0 yellow, 1 green, 2 blue. They stay with their
  // circle wherever the shuffle puts it on the screen.
  common::UIButton* Circle(Kidslock* gate, int colour) {
    switch (colour) {
      case 0:
        return gate->circle1Button.Get();
      case 1:
        return gate->circle2Button.Get();
      default:
        return gate->circle3Button.Get();
    }
  }
  // Touches the circle of a colour; presses of one button closer than a second apart are dropped, so each
  // touch waits that long first.
  void Touch(const Ref<Kidslock>& gate, int colour) {
    h.RunSeconds(1.05);
    Tap(Circle(gate.Get(), colour));
  }
  void TouchAll(const Ref<Kidslock>& gate, const std::vector<int>& colours) {
    for (int c : colours) Touch(gate, c);
  }
  // Any order but the one asked for.
  static std::vector<int> WrongOrder(const std::vector<int>& correct) {
    // The order holds three different colours, so swapping the first two always makes it wrong:
    // {2, 0, 1} becomes {0, 2, 1}.
    return {correct[1], correct[0], correct[2]};
  }
  static engine::Color ColourOf(common::UIButton* circle) {
    return circle->GetGameObject()->GetComponent<engine::Image>()->GetColor();
  }
  std::vector<std::string> ScreenOrder(Kidslock* gate) {
    std::vector<std::string> names;
    engine::Transform* row = gate->buttonsRect.Get();
    // The child order of the row is the order on the screen, so the names show the result of the
    // shuffle.
    for (int i = 0; i < row->ChildCount(); ++i) names.push_back(row->GetChild(i)->GetGameObject()->Name());
    return names;
  }
  // Both callbacks write to the same list, so a test can check which ran, how often and in what
  // order.
  Kidslock* Open() {
    return ParentGate::Open([this] { calls.push_back("success"); },
                            {.onClose = [this] { calls.push_back("close"); }});
  }

  std::vector<std::string> calls;
};

TEST_F(ParentGateTest, TheQuestionAndTheCirclesAreShuffledOnTheSeededRandomSource) {
  for (uint32_t seed : {1u, 7u, 42u, 2024u, 99991u}) {
    SCOPED_TRACE(seed);
    // The seed is set twice, once for the draws by hand and once before the gate is built, so both
    // read the same sequence. Any additional draw in the gate, or the circles drawn before the
    // question, would change the result.
    Random::InitState(seed);
    // The same draws, done here by hand: ten swaps of the order, then ten moves of a circle to the front.
    std::vector<int> order = {0, 1, 2};
    // Range leaves out its upper bound, so it draws slot 0, 1 or 2. A first draw of 2 swaps slots
    // 2 and 0 and turns {0, 1, 2} into {2, 1, 0}.
    for (int i = 0; i < 10; ++i) std::swap(order[Random::Range(0, 3)], order[i % 3]);
    std::vector<std::string> row = {"Yellow", "Green", "Blue"};
    for (int i = 0; i < 10; ++i) {
      // The draw picks a name from the fixed list, not from the current row. Drawing Blue while
      // the row is Yellow, Green, Blue gives Blue, Yellow, Green.
      const std::string moved = std::vector<std::string>{"Yellow", "Green", "Blue"}[Random::Range(0, 3)];
      row.erase(std::find(row.begin(), row.end(), moved));
      row.insert(row.begin(), moved);
    }

    Random::InitState(seed);
    Kidslock* gate =
        Manager().Extension().CreateKidslockOrNull("{0}-{1}-{2}", "yellow", "green", "blue", nullptr);
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->CorrectList(), order);
    EXPECT_EQ(ScreenOrder(gate), row);
    const std::string names[] = {"yellow", "green", "blue"};
    EXPECT_EQ(gate->titleText->GetText(), names[order[0]] + "-" + names[order[1]] + "-" + names[order[2]]);
    // The gate is removed and a frame run before the next seed, so that each round starts without
    // an old gate.
    Manager().DestroyPopup();
    h.RunFrames(1);
  }
}

TEST_F(ParentGateTest, TheTitleNamesEachColourExactlyOnce) {
  Kidslock* gate = Open();
  ASSERT_NE(gate, nullptr);
  Ref<Kidslock> ref(gate);
  // Forty rounds cover many shuffles of the three colours; each starts from the question set at
  // the end of the round before.
  for (int round = 0; round < 40; ++round) {
    const std::string title = ref->titleText->GetText();
    for (const char* colour : {"Yellow", "Green", "Blue"}) {
      size_t first = title.find(colour);
      ASSERT_NE(first, std::string::npos) << title;
      // Searching again from one character past the first hit finds a second mention of the
      // colour, if there is one.
      EXPECT_EQ(title.find(colour, first + 1), std::string::npos) << title;
    }
    std::vector<int> sorted = ref->CorrectList();
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2}));
    // The next round reads the title without running a frame, so the text has to change within
    // this call.
    ref->ResetQuestion();
  }
  // The English question of the content bundle, with the colours in the order asked for.
  EXPECT_EQ(ref->titleText->GetText().rfind("For grown-ups\nTap the colors in this order:\n[", 0), 0u);
}

TEST_F(ParentGateTest, TouchingOneColourThreeTimesIsAWrongAttempt) {
  Ref<Kidslock> gate = Open();
  h.RunSeconds(0.5);
  // An attempt is judged after three touches, even when they all fall on one circle.
  TouchAll(gate, {0, 0, 0});
  EXPECT_TRUE(gate->IsShaking());
  // The shake lasts 0.3 s and the attempt is counted at its end, so 0.35 s is just enough.
  h.RunSeconds(0.35);
  ASSERT_TRUE(gate);
  EXPECT_EQ(gate->WrongCount(), 1);
  EXPECT_TRUE(calls.empty());
}

TEST_F(ParentGateTest, TheShakeMovesThePopupSidewaysAndTouchesDuringItChangeNothing) {
  Ref<Kidslock> gate = Open();
  h.RunSeconds(0.5);
  auto* rect = PopupLayout::RectOf(gate.Get());
  // Only two touches go through the helper; the third is pressed and released by hand so that the
  // frames can be counted from its release.
  TouchAll(gate, {0, 0});
  // The third touch: pressed on one frame, released (and judged) on the next.
  const engine::Vector2 p = PointOf(Circle(gate.Get(), 0));
  h.RunSeconds(1.05);
  h.Press(p.x, p.y);
  h.Release(p.x, p.y);
  ASSERT_TRUE(gate->IsShaking());
  const std::vector<int> touched = gate->TouchList();
  EXPECT_EQ(touched.size(), 3u);

  // Linear: -10 at 0.05 s, +10 at 0.15 s, -10 at 0.25 s, back at 0.3 s (3, 9, 15 and 18 frames).
  h.RunFrames(2);
  // The frame of the release counts as the first, so two more make three frames, or 0.05 s.
  EXPECT_NEAR(rect->AnchoredPosition().x, -10, 0.01);
  // A touch while it shakes (on another circle, so no press guard applies).
  const engine::Vector2 q = PointOf(Circle(gate.Get(), 1));
  h.Tap(q.x, q.y);
  EXPECT_EQ(gate->TouchList(), touched);
  // The circle keeps its active colour, which shows that the touch was ignored and not merely left
  // out of the list.
  EXPECT_EQ(ColourOf(Circle(gate.Get(), 1)), Kidslock::ACTIVE_COLOR);
  // The tap above took two frames, so four more lead from frame 3 to frame 9.
  h.RunFrames(4);
  EXPECT_NEAR(rect->AnchoredPosition().x, 10, 0.01);
  h.RunFrames(6);
  EXPECT_NEAR(rect->AnchoredPosition().x, -10, 0.01);
  // The attempt is not counted while the popup still shakes; the count rises when it is back in
  // place at frame 18.
  EXPECT_EQ(gate->WrongCount(), 0);
  h.RunFrames(3);
  EXPECT_NEAR(rect->AnchoredPosition().x, 0, 0.01);
  EXPECT_FALSE(gate->IsShaking());
  EXPECT_EQ(gate->WrongCount(), 1);
}

TEST_F(ParentGateTest, TwoWrongAttemptsAskAgainAndTheThirdClosesTheGateWithOnlyOnClose) {
  Ref<Kidslock> gate = Open();
  h.RunSeconds(0.5);
  for (int attempt = 1; attempt <= 2; ++attempt) {
    SCOPED_TRACE(attempt);
    // The order is read anew for each attempt, because a wrong one makes the gate ask a new
    // question.
    const std::vector<int> order = gate->CorrectList();
    TouchAll(gate, WrongOrder(order));
    // A touched circle stays inactive until the shake has ended; then all three are active again
    // and the touch list is empty.
    EXPECT_EQ(ColourOf(Circle(gate.Get(), order[0])), Kidslock::INACTIVE_COLOR);
    h.RunSeconds(0.35);
    ASSERT_TRUE(gate);
    EXPECT_EQ(gate->WrongCount(), attempt);
    EXPECT_TRUE(gate->TouchList().empty());
    for (int c = 0; c < 3; ++c) EXPECT_EQ(ColourOf(Circle(gate.Get(), c)), Kidslock::ACTIVE_COLOR);
  }
  TouchAll(gate, WrongOrder(gate->CorrectList()));
  h.RunSeconds(0.35);
  // One more frame after the shake lets the closed gate go, so that the Ref turns false.
  h.RunFrames(1);
  EXPECT_FALSE(gate);
  EXPECT_EQ(calls, std::vector<std::string>{"close"});
  EXPECT_EQ(Manager().ActiveCount(), 0);
}

TEST_F(ParentGateTest, ARightOrderOnTheThirdAttemptClosesTheGateThenRunsTheAction) {
  Ref<Kidslock> gate = Open();
  h.RunSeconds(0.5);
  for (int attempt = 0; attempt < 2; ++attempt) {
    TouchAll(gate, WrongOrder(gate->CorrectList()));
    h.RunSeconds(0.35);
  }
  ASSERT_TRUE(gate);
  TouchAll(gate, gate->CorrectList());
  h.RunFrames(1);
  EXPECT_FALSE(gate);
  // The gate reports its closing first and then runs the action, so the action starts with no gate
  // in front of it.
  EXPECT_EQ(calls, (std::vector<std::string>{"close", "success"}));
  EXPECT_EQ(Manager().ActiveCount(), 0);
}

TEST_F(ParentGateTest, TheExitButtonClosesTheGateWithoutTheAction) {
  Ref<Kidslock> gate = Open();
  h.RunSeconds(0.5);
  // One correct touch leaves the attempt unfinished; closing now must still count as closing, not
  // as success.
  Touch(gate, gate->CorrectList()[0]);
  TapAndSettle(gate->exitButton.Get());
  h.RunFrames(1);
  EXPECT_FALSE(gate);
  EXPECT_EQ(calls, std::vector<std::string>{"close"});
}

TEST_F(ParentGateTest, WithoutASuccessCallbackARightOrderDoesNothingMore) {
  Ref<Kidslock> gate = Manager().Extension().CreateKidslockOrNull("{0}{1}{2}", "Y", "G", "B", nullptr);
  h.RunSeconds(0.5);
  TouchAll(gate, gate->CorrectList());
  h.RunSeconds(0.5);
  // With no callback the gate does not close by itself: it keeps the three touches, does not shake
  // and counts no failure.
  ASSERT_TRUE(gate);
  EXPECT_FALSE(gate->IsShaking());
  EXPECT_EQ(gate->WrongCount(), 0);
  EXPECT_EQ(gate->TouchList().size(), 3u);
}

TEST_F(ParentGateTest, TheGateOnTheSettingsTrackHidesThemUntilItCloses) {
  // The notice shares track 3 with the gate and can be rewound, so it comes back when the gate
  // above it goes.
  Ref<PopupBase> below(Manager().Extension().CreateNotificationOrNull("below", "OK", nullptr,
                                                                      {.track = 3, .canRewind = true}));
  Ref<Kidslock> gate = ParentGate::Open(nullptr, {.track = 3});
  h.RunFrames(1);
  EXPECT_FALSE(below->GetGameObject()->ActiveSelf());
  EXPECT_EQ(gate->trackNumber, 3);
  // Unlike the notice, the gate cannot be rewound, as its options leave canRewind at its default.
  EXPECT_FALSE(gate->canRewind);
  // This removes the popup on top, which is the gate; the notice below is shown again a frame
  // later.
  Manager().DestroyPopup();
  h.RunFrames(1);
  EXPECT_TRUE(below->GetGameObject()->ActiveSelf());
}

}  // namespace
}  // namespace tulvi::game::popup
