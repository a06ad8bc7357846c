// The popup stack: tracks and rewinding, the dim background, the opening animation, the camera binding and
// the manager's warnings.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "game/common/back_key.h"
#include "game/common/ui_button.h"
#include "game/popup/popup_extension.h"
#include "game/popup/setting.h"
#include "game/popup/simple_one_button.h"
#include "game/popup/toast.h"
#include "tests/game/popup/popup_fixture.h"

namespace tulvi::game::popup {
namespace {

using engine::LogCapture;
using engine::Ref;
using testing::PopupTest;

class PopupManagerTest : public PopupTest {
 protected:
  // The defaults open a notice without a track and without rewinding; tests that need either pass
  // them explicitly.
  SimpleOneButton* Notice(const std::string& title, int track = -1, bool canRewind = false) {
    return Manager().Extension().CreateNotificationOrNull(title, "OK", nullptr,
                                                          {.track = track, .canRewind = canRewind});
  }
  // The dim background is tested for null first, because the popup layer does not exist until a
  // popup has been requested.
  bool DimShown() { return Manager().DimBackground() && Manager().DimBackground()->ActiveSelf(); }
  // False covers both a hidden popup and a destroyed one, since the reference itself turns false
  // when its object is gone. Tests that must tell the two apart check the reference as well.
  static bool Shown(const Ref<SimpleOneButton>& p) { return p && p->GetGameObject()->ActiveSelf(); }
};

TEST_F(PopupManagerTest, TwoPopupsWithoutATrackStayVisibleAndClosingTheFrontOneLeavesTheOther) {
  Ref<SimpleOneButton> first = Notice("first");
  Ref<SimpleOneButton> second = Notice("second");
  h.RunFrames(1);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(Manager().ActiveCount(), 2);
  EXPECT_TRUE(Shown(first));
  EXPECT_TRUE(Shown(second));
  // The stack's top and the sibling order below must agree, or the popup closed next would not be
  // the one in front.
  EXPECT_EQ(Manager().Top(), second.Get());
  EXPECT_GT(second->GetTransform()->GetSiblingIndex(), first->GetTransform()->GetSiblingIndex());
  EXPECT_TRUE(DimShown());

  // Without an argument the call closes the top of the stack. A frame runs afterwards, because the
  // references are expected to be empty only once the removal has completed.
  Manager().DestroyPopup();
  h.RunFrames(1);
  EXPECT_FALSE(second);
  EXPECT_TRUE(Shown(first));
  EXPECT_EQ(Manager().ActiveCount(), 1);
  EXPECT_TRUE(DimShown());
}

TEST_F(PopupManagerTest, ARewindablePopupIsHiddenByItsTrackAndShownAgainWhenTheLaterOneCloses) {
  Ref<Setting> settings = Manager().Extension().CreateSettingOrNull(
      "Privacy", "Vibration", "GDPR", nullptr, nullptr, nullptr, {.track = 0, .canRewind = true});
  h.RunFrames(1);
  // It shares track 0 with the settings, and this is what hides them.
  Ref<SimpleOneButton> notice = Notice("on top", 0);
  h.RunFrames(1);
  ASSERT_TRUE(settings && notice);
  EXPECT_FALSE(settings->GetGameObject()->ActiveSelf());
  // A hidden popup still counts as active, so the count tells how many are on the stack and not
  // how many can be seen.
  EXPECT_EQ(Manager().ActiveCount(), 2);

  int settingsClosed = 0;
  // The counter proves that the settings were hidden and shown again and not closed and rebuilt:
  // their destroyed event must never fire.
  settings->onDestroyed.AddListener([&] { ++settingsClosed; });
  Manager().DestroyPopup();
  h.RunFrames(1);
  EXPECT_FALSE(notice);
  ASSERT_TRUE(settings);
  EXPECT_TRUE(settings->GetGameObject()->ActiveSelf());
  EXPECT_EQ(settingsClosed, 0);
  EXPECT_EQ(Manager().ActiveCount(), 1);
  EXPECT_TRUE(DimShown());
}

TEST_F(PopupManagerTest, ClosingTheLastOfATrackClosesTheOnesBehindItThatCannotRewind) {
  std::vector<int> notified;
  Ref<SimpleOneButton> popups[3];
  for (int i = 0; i < 3; ++i) {
    // All three share track 5 and none can rewind, so each new one hides the one before it.
    popups[i] = Notice("track five " + std::to_string(i), 5, false);
    popups[i]->onDestroyed.AddListener([&notified, i] { notified.push_back(i); });
    h.RunFrames(1);
  }
  EXPECT_FALSE(Shown(popups[0]));
  EXPECT_FALSE(Shown(popups[1]));
  EXPECT_TRUE(Shown(popups[2]));
  EXPECT_EQ(Manager().ActiveCount(), 3);

  Manager().DestroyPopup();
  h.RunFrames(1);
  // Closing the last one empties the whole track, because there is nothing behind it that may be
  // shown again.
  for (const auto& p : popups) EXPECT_FALSE(p);
  // The braces make a list with the single value 2: only the popup that was closed directly
  // notifies its listeners, while the two hidden behind it go without an event.
  EXPECT_EQ(notified, std::vector<int>{2});
  EXPECT_EQ(Manager().ActiveCount(), 0);
  EXPECT_FALSE(DimShown());
}

TEST_F(PopupManagerTest, APopupOnAnotherTrackNeitherHidesNorClosesTheOneBehind) {
  // Two real tracks with different numbers, unlike the earlier test where neither popup had one.
  Ref<SimpleOneButton> back = Notice("track two", 2);
  Ref<SimpleOneButton> front = Notice("track one", 1);
  h.RunFrames(1);
  EXPECT_TRUE(Shown(back));
  EXPECT_TRUE(Shown(front));
  Manager().DestroyPopup();
  h.RunFrames(1);
  EXPECT_FALSE(front);
  EXPECT_TRUE(Shown(back));
  EXPECT_EQ(Manager().ActiveCount(), 1);
}

TEST_F(PopupManagerTest, KindsWithoutATemplateAreNotCreatedAndLeaveTheLayerAsItWas) {
  LogCapture log;
  EXPECT_EQ(Manager().Extension().CreateReviewStarOrNull("Rate us", [](int) {}), nullptr);
  EXPECT_EQ(Manager().Extension().CreateReviewInputOrNull("Tell us", "Send", "...", nullptr), nullptr);
  EXPECT_EQ(Manager().CreatePopup(EType::Image4Button), nullptr);
  // One warning for each of the three refused kinds, whether asked for through the extension or
  // through the manager.
  EXPECT_EQ(log.Count("유효하지 않는 팝업 타입입니다. 팝업이 생성되지 않습니다."), 3);
  EXPECT_EQ(Manager().ActiveCount(), 0);
  // The request builds the layer even though no popup comes of it, so the dim background exists
  // but must stay hidden.
  ASSERT_NE(Manager().DimBackground(), nullptr);
  EXPECT_FALSE(DimShown());
  EXPECT_EQ(Manager().PopupRoot()->ChildCount(), 0);
}

TEST_F(PopupManagerTest, ClosingWithNothingOpenOnlyWarns) {
  LogCapture log;
  Manager().DestroyPopup();
  EXPECT_TRUE(log.Contains("삭제할 팝업이 없습니다."));
  EXPECT_EQ(Manager().ActiveCount(), 0);
  // Closing does not build the layer, in contrast to a refused creation.
  EXPECT_EQ(Manager().PopupCanvas(), nullptr);
}

TEST_F(PopupManagerTest, ThePopupGrowsFromNothingWithAnOutBackAfterTheEndCallbackSawItPlaced) {
  // The starting values match none of the expected ones, so a callback that never ran would fail
  // the checks below.
  engine::Vector3 scaleInCallback{-1, -1, -1};
  int stackInCallback = -1;
  PopupBase* popup = Manager().CreatePopup(EType::SimpleOneButton, [&](PopupBase* p) {
    scaleInCallback = p->GetTransform()->LocalScale();
    stackInCallback = Manager().ActiveCount();
  });
  ASSERT_NE(popup, nullptr);
  // The callback runs while the popup still has its full scale and is already on the stack, so a
  // caller can measure or place it there. The scale drops to 0 only afterwards.
  EXPECT_EQ(scaleInCallback, engine::Vector3(1, 1, 1));
  EXPECT_EQ(stackInCallback, 1);
  EXPECT_EQ(popup->GetTransform()->Parent(), Manager().PopupRoot());
  Ref<PopupBase> ref(popup);
  // The animation has set its starting value by the time creation returns, so the popup cannot
  // flash at full size for a frame.
  EXPECT_EQ(ref->GetTransform()->LocalScale().x, 0.0f);

  // Out-back overshoots 1 before it settles there at 0.25 s (15 frames).
  float largest = 0;
  h.RunFrames(1);
  EXPECT_GT(ref->GetTransform()->LocalScale().x, 0.0f);
  EXPECT_LT(ref->GetTransform()->LocalScale().x, 1.0f);
  // This covers frames 2 to 14; the frame before the loop and the one after it bring the total to
  // the 15 of the whole animation.
  for (int i = 1; i < 14; ++i) {
    h.RunFrames(1);
    largest = std::max(largest, ref->GetTransform()->LocalScale().x);
  }
  // The peak is collected over the frames because the overshoot is over again by the last one,
  // where the scale is exactly 1.
  EXPECT_GT(largest, 1.0f);
  h.RunFrames(1);
  EXPECT_FLOAT_EQ(ref->GetTransform()->LocalScale().x, 1.0f);
}

TEST_F(PopupManagerTest, AfterASceneChangeTheNextPopupIsDrawnWithTheNewMainCamera) {
  ASSERT_NE(Notice("first"), nullptr);
  auto* canvas = Manager().PopupCanvas()->GetComponent<engine::Canvas>();
  EXPECT_EQ(canvas->renderMode, engine::ERenderMode::ScreenSpaceCamera);
  engine::Camera* firstCamera = engine::Camera::main();
  EXPECT_EQ(canvas->worldCamera.Get(), firstCamera);
  Manager().DestroyPopup();

  h.Scenes().LoadScene("Other");
  h.RunFrames(2);
  // The old camera went with its scene, so the surviving canvas is left with a dead reference
  // until another popup is created.
  EXPECT_FALSE(canvas->worldCamera.IsAlive());
  // Creating the popup is what binds the canvas to the current main camera.
  ASSERT_NE(Notice("second"), nullptr);
  EXPECT_NE(canvas->worldCamera.Get(), nullptr);
  EXPECT_EQ(canvas->worldCamera.Get(), engine::Camera::main());
  // The layer itself survived the change.
  EXPECT_EQ(Manager().PopupCanvas()->GetComponent<engine::Canvas>(), canvas);
}

TEST_F(PopupManagerTest, WhileAPopupIsOpenTheDimBackgroundTakesTouchesMeantForTheScreen) {
  // The screen's own button, on a camera canvas as the game's screens have, covering the whole view.
  engine::GameObject* canvasObject = engine::GameObject::Create("ScreenCanvas");
  canvasObject->AddComponent<engine::RectTransform>();
  auto* canvas = canvasObject->AddComponent<engine::Canvas>();
  canvas->renderMode = engine::ERenderMode::ScreenSpaceCamera;
  canvas->worldCamera = engine::Camera::main();
  canvas->SetSortingLayerName("UI");
  canvasObject->AddComponent<engine::CanvasScaler>();
  canvasObject->AddComponent<engine::GraphicRaycaster>();
  engine::GameObject* buttonObject = engine::GameObject::Create("Button", canvasObject->GetTransform());
  // Stretched over the whole canvas, so a tap on any point of the view would hit the button if
  // nothing lay in front.
  buttonObject->AddComponent<engine::RectTransform>()->Stretch();
  buttonObject->AddComponent<engine::Image>();
  int clicks = 0;
  buttonObject->AddComponent<engine::Button>()->onClick.AddListener([&] { ++clicks; });
  h.RunFrames(1);

  ASSERT_NE(Notice("dimmed"), nullptr);
  // Waits out the opening animation, so the tap meets the popup in its final state.
  h.RunSeconds(0.5);
  h.Tap(60, 60);  // a corner, outside the popup's panel
  EXPECT_EQ(clicks, 0);
  Manager().DestroyPopup();
  h.RunFrames(1);
  // The same tap now counts, which proves that the point does hit the button and that the earlier
  // zero was due to the open popup.
  h.Tap(60, 60);
  EXPECT_EQ(clicks, 1);
}

TEST_F(PopupManagerTest, PopupsLiveInTheLayerThatOutlivesSceneChanges) {
  Ref<SimpleOneButton> popup = Notice("still here");
  h.Scenes().LoadScene("Other");
  // Two frames pass after the load, so anything belonging to the old scene has had time to go.
  h.RunFrames(2);
  EXPECT_TRUE(popup);
  EXPECT_EQ(Manager().ActiveCount(), 1);
}

TEST_F(PopupManagerTest, TheExitButtonClosesThePopupAfterTheCallersListener) {
  std::vector<std::string> order;
  Ref<SimpleOneButton> popup = Notice("bye");
  // The caller's listener is added to the closing behaviour and does not replace it: the popup is
  // still alive inside the callback and is destroyed afterwards.
  popup->SetExitButton([&](PopupBase* p) {
    order.push_back("caller");
    EXPECT_EQ(p, popup.Get());
  });
  popup->onDestroyed.AddListener([&] { order.push_back("destroyed"); });
  h.RunSeconds(0.5);
  TapAndSettle(popup->exitButton.Get());
  // The exact sequence also shows that a single tap runs each listener only once.
  EXPECT_EQ(order, (std::vector<std::string>{"caller", "destroyed"}));
  EXPECT_FALSE(popup);
  EXPECT_FALSE(DimShown());
}

TEST_F(PopupManagerTest, TheBackKeyClosesTheForemostPopupUnlessItMustBeAnswered) {
  // The screen's own back button, behind the popups.
  int screenBacks = 0;
  engine::GameObject* screenBack = engine::GameObject::Create("ScreenBack");
  auto* backButton = screenBack->AddComponent<common::UIButton>();
  screenBack->AddComponent<common::BackKey>();
  // Counts the presses that get past the popups. The counter is never reset, so the final value
  // covers the whole test.
  backButton->onComplete.AddListener([&] { ++screenBacks; });
  h.RunFrames(1);

  Ref<SimpleOneButton> back = Notice("back");
  Ref<SimpleOneButton> front = Notice("front");
  h.RunSeconds(0.5);
  // One press closes one popup, so the notice behind stays open.
  h.BackKey();
  h.RunFrames(1);
  EXPECT_FALSE(front);
  ASSERT_TRUE(back);

  // A popup that must be answered keeps the key: it stays, and the screen behind it does not go back.
  back->HideExitButton();
  h.BackKey();
  h.RunFrames(1);
  EXPECT_TRUE(back);
  EXPECT_EQ(Manager().ActiveCount(), 1);
  EXPECT_EQ(screenBacks, 0);

  // Answered, it leaves the key to the screen again.
  Manager().DestroyPopup();
  h.RunFrames(1);
  h.BackKey();
  // The total is 1, so neither of the two earlier presses reached the screen's button.
  EXPECT_EQ(screenBacks, 1);
}

TEST_F(PopupManagerTest, AButtonCallbackGetsThePopupAndLeavesItOpen) {
  int calls = 0;
  PopupBase* received = nullptr;
  Ref<SimpleOneButton> popup =
      Manager().Extension().CreateNotificationOrNull("Update?", "OK", [&](PopupBase* p) {
        ++calls;
        received = p;
      });
  h.RunSeconds(0.5);
  // Unlike the exit button, the confirm button does not close anything by itself; a callback that
  // wants the popup gone has to close it.
  TapAndSettle(popup->confirmButton.Get());
  EXPECT_EQ(calls, 1);
  // The callback receives the popup it belongs to, so it can act on it without having kept a
  // pointer.
  EXPECT_EQ(received, popup.Get());
  EXPECT_TRUE(popup);
  EXPECT_EQ(Manager().ActiveCount(), 1);
}

TEST_F(PopupManagerTest, ToastsStayOffTheStackAndSitAtTheBottom) {
  Toast* toast = Manager().CreateToast();
  ASSERT_NE(toast, nullptr);
  // Toasts have a root of their own, apart from the popups, so they do not mix with the popups'
  // sibling order.
  EXPECT_EQ(toast->GetTransform()->Parent(), Manager().ToastRoot());
  auto* rect = dynamic_cast<engine::RectTransform*>(toast->GetTransform());
  EXPECT_EQ(rect->AnchoredPosition(), engine::Vector2(0, 48.5f));
  // A toast leaves the stack and the dim background untouched, so it does not become the popup
  // that DestroyPopup would close.
  EXPECT_EQ(Manager().ActiveCount(), 0);
  EXPECT_FALSE(DimShown());
  Toast* second = Manager().CreateToast();
  // The first toast keeps index 0 and the second follows it under the same root, so a new toast
  // does not replace an earlier one.
  EXPECT_EQ(second->GetTransform()->GetSiblingIndex(), 1);
}

}  // namespace
}  // namespace tulvi::game::popup
