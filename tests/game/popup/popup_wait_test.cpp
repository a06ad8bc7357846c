// Popups awaited inside timed sequences: the sequence goes on in the frame its popup closed in, a popup
// hidden by its track is still open, a sequence whose owner goes away mid-wait ends without touching the
// popup, and the parental gate is awaited, or put in front of a button, like any popup.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "game/common/ui_button.h"
#include "game/popup/kidslock.h"
#include "game/popup/parent_gate.h"
#include "game/popup/popup_extension.h"
#include "game/popup/popup_wait.h"
#include "game/popup/simple_one_button.h"
#include "tests/game/popup/popup_fixture.h"

namespace tulvi::game::popup {
namespace {

using engine::GameObject;
using engine::Ref;
using testing::PopupTest;

// What a waiting sequence saw, kept outside its owner (which a test may destroy).
struct Seen {
  int64_t resumedAtFrame = -1;
  // The sequence's frame and its locals exist.
  bool frameAlive = false;
};

// Marks the life of the frame that holds it.
struct FrameLife {
  explicit FrameLife(bool* alive) : _alive(alive) { *_alive = true; }
  ~FrameLife() { *_alive = false; }
  bool* _alive;
};

class PopupWaiter : public engine::Component {
 public:
  engine::Task CWaitFor(PopupBase* popup, Seen* seen) {
    FrameLife life(&seen->frameAlive);
    PopupWait wait(popup);
    co_await wait.CUntilClosed();
    seen->resumedAtFrame = engine::Time::FrameCount();
  }
};

// Closes the foremost popup late in the frame after it is armed, after that frame's sequences ran, as a
// button's completion at the end of its press animation does.
class Closer : public engine::Component {
 public:
  bool armed = false;
  int64_t closedAtFrame = -1;

 protected:
  void LateUpdate() override {
    if (!armed) return;
    armed = false;
    closedAtFrame = engine::Time::FrameCount();
    PopupManager::Instance()->DestroyPopup();
  }
};

class PopupWaitTest : public PopupTest {
 protected:
  PopupWaiter* Waiter() { return GameObject::Create("Waiter")->AddComponent<PopupWaiter>(); }
  SimpleOneButton* Notice(const std::string& title, PopupOptions options = {}) {
    return Manager().Extension().CreateNotificationOrNull(title, "OK", nullptr, options);
  }
  void PassGate(Kidslock* gate) {
    common::UIButton* circles[3] = {gate->circle1Button.Get(), gate->circle2Button.Get(),
                                    gate->circle3Button.Get()};
    const std::vector<int> order = gate->CorrectList();
    for (int colour : order) gate->OnTouchColorButton(circles[colour], colour);
  }
};

TEST_F(PopupWaitTest, TheSequenceGoesOnAtTheEndOfTheFrameThePopupClosedIn) {
  ASSERT_NE(Notice("Hello"), nullptr);
  auto* closer = GameObject::Create("Closer")->AddComponent<Closer>();
  Seen seen;
  PopupWaiter* waiter = Waiter();
  waiter->StartCoroutine(waiter->CWaitFor(Manager().Top(), &seen));
  h.RunSeconds(1);
  EXPECT_EQ(seen.resumedAtFrame, -1);
  EXPECT_TRUE(seen.frameAlive);

  closer->armed = true;
  h.RunFrames(1);
  ASSERT_NE(closer->closedAtFrame, -1);
  EXPECT_EQ(Manager().Top(), nullptr);
  EXPECT_EQ(seen.resumedAtFrame, closer->closedAtFrame);
  EXPECT_FALSE(seen.frameAlive);
}

TEST_F(PopupWaitTest, APopupThatCouldNotOpenCountsAsClosedAtOnce) {
  Seen seen;
  PopupWaiter* waiter = Waiter();
  const int64_t now = engine::Time::FrameCount();
  waiter->StartCoroutine(waiter->CWaitFor(nullptr, &seen));
  EXPECT_EQ(seen.resumedAtFrame, now);
  EXPECT_FALSE(seen.frameAlive);
}

TEST_F(PopupWaitTest, APopupHiddenBehindALaterOneOfItsTrackIsStillOpen) {
  Ref<SimpleOneButton> first(Notice("first", {.track = 0, .canRewind = true}));
  Seen seen;
  PopupWaiter* waiter = Waiter();
  waiter->StartCoroutine(waiter->CWaitFor(first.Get(), &seen));
  ASSERT_NE(Notice("second", {.track = 0}), nullptr);
  h.RunFrames(2);
  EXPECT_FALSE(first->GetGameObject()->ActiveSelf());
  EXPECT_EQ(seen.resumedAtFrame, -1);

  // Closing the later one brings the first back: still open.
  Manager().DestroyPopup();
  h.RunFrames(2);
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->GetGameObject()->ActiveSelf());
  EXPECT_EQ(seen.resumedAtFrame, -1);

  Manager().DestroyPopup();
  h.RunFrames(1);
  EXPECT_NE(seen.resumedAtFrame, -1);
}

TEST_F(PopupWaitTest, AnOwnerDestroyedMidWaitEndsTheSequenceAndLeavesThePopupAlone) {
  Ref<SimpleOneButton> notice(Notice("Hello"));
  const int listeners = notice->onDestroyed.ListenerCount();
  Seen seen;
  PopupWaiter* waiter = Waiter();
  waiter->StartCoroutine(waiter->CWaitFor(notice.Get(), &seen));
  h.RunFrames(1);
  EXPECT_TRUE(seen.frameAlive);
  // The wait registers nothing on the popup, so there is nothing to call back into.
  EXPECT_EQ(notice->onDestroyed.ListenerCount(), listeners);

  engine::Object::Destroy(waiter->GetGameObject());
  h.RunFrames(1);
  EXPECT_FALSE(seen.frameAlive);
  EXPECT_TRUE(notice);

  Manager().DestroyPopup();
  h.RunFrames(2);
  EXPECT_FALSE(notice);
  EXPECT_EQ(seen.resumedAtFrame, -1);
}

TEST_F(PopupWaitTest, TheGateIsAwaitedLikeAnyPopupAndItsActionRunsBeforeTheSequenceGoesOn) {
  std::vector<std::string> calls;
  Kidslock* gate = ParentGate::Open([&calls] { calls.push_back("action"); });
  ASSERT_NE(gate, nullptr);
  Seen seen;
  PopupWaiter* waiter = Waiter();
  waiter->StartCoroutine(waiter->CWaitFor(gate, &seen));
  h.RunSeconds(0.5);
  EXPECT_EQ(seen.resumedAtFrame, -1);

  PassGate(gate);
  EXPECT_EQ(calls, std::vector<std::string>{"action"});
  h.RunFrames(1);
  EXPECT_NE(seen.resumedAtFrame, -1);
  EXPECT_EQ(Manager().Top(), nullptr);
}

TEST_F(PopupWaitTest, AGuardedButtonOpensTheGateInFrontAndItsActionRunsOnceTheGateIsPassed) {
  int actions = 0;
  Ref<SimpleOneButton> notice(Manager().Extension().CreateNotificationOrNull(
      "Open the page", "OK", ParentGate::Guard([&actions] { ++actions; })));
  h.RunSeconds(0.5);

  TapAndSettle(notice->confirmButton.Get());
  auto* gate = dynamic_cast<Kidslock*>(Manager().Top());
  ASSERT_NE(gate, nullptr);
  EXPECT_EQ(actions, 0);
  // Its exit takes nothing.
  gate->exitButton.Get()->OnComplete();
  h.RunSeconds(0.5);
  EXPECT_EQ(Manager().Top(), notice.Get());
  EXPECT_EQ(actions, 0);

  h.RunSeconds(1);
  TapAndSettle(notice->confirmButton.Get());
  gate = dynamic_cast<Kidslock*>(Manager().Top());
  ASSERT_NE(gate, nullptr);
  PassGate(gate);
  h.RunSeconds(0.5);
  EXPECT_EQ(actions, 1);
  // The action decides about the popup behind the gate; this one leaves it open.
  EXPECT_EQ(Manager().Top(), notice.Get());
}

}  // namespace
}  // namespace tulvi::game::popup
