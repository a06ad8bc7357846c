/*
 * Sends simulated pointer and Back key input to the animated button and counts the events that
 * come out. A press shrinks the target to 80 %, a release grows it back, and completion is
 * reported only when that growth ends. Accepted presses must be a second apart, so tests that tap
 * again first run the clock past that, unless the guard itself is what they check. Pointer
 * position (640, 360) is the middle of the canvas, where a button sits unless a test places it
 * elsewhere.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/common/audio_manager.h"
#include "game/common/back_key.h"
#include "game/common/ui_button.h"
#include "tests/game/common/common_fixture.h"

namespace tulvi::game::common {
namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

class UIButtonTest : public ::testing::Test, public testing::CommonFixture {
 protected:
  // The listeners added in MakeButton() keep a raw pointer to this, so it has to outlive any input
  // sent to the button.
  struct Counts {
    int press = 0, release = 0, complete = 0;
  };

  // A 200 x 100 button at `at` (canvas units from the middle) whose own image shrinks and grows.
  UIButton* MakeButton(const std::string& name, Vector2 at = {0, 0}, Counts* counts = nullptr) {
    GameObject* go = GameObject::Create(name, GameObject::Find("SceneCanvas")->GetTransform());
    // Fields are set before the button wakes, as a template would.
    go->SetActive(false);
    RectTransform* rt = go->AddComponent<RectTransform>();
    rt->SetSizeDelta({200, 100});
    rt->SetAnchoredPosition(at);
    engine::Image* image = go->AddComponent<engine::Image>();
    UIButton* button = go->AddComponent<UIButton>();
    button->scaleTarget = image;
    go->SetActive(true);
    if (counts) {
      button->onPress.AddListener([counts] { ++counts->press; });
      button->onRelease.AddListener([counts] { ++counts->release; });
      button->onComplete.AddListener([counts] { ++counts->complete; });
    }
    h.RunFrames(1);
    return button;
  }
  // The cast works because MakeButton() adds a RectTransform, which then serves as the object's
  // transform.
  static RectTransform* Rect(UIButton* b) { return dynamic_cast<RectTransform*>(b->GetTransform()); }
  // Counts the sound objects now under the audio manager by their name, each match adding 1. It is
  // a count of what is there, not of everything ever played.
  int ButtonSounds() {
    int n = 0;
    engine::Transform* t = AudioManager::Instance()->GetTransform();
    for (int i = 0; i < t->ChildCount(); ++i) n += t->GetChild(i)->GetGameObject()->Name() == "eff_button_08";
    return n;
  }
};

TEST_F(UIButtonTest, PressShrinksReleaseGrowsBackThenCompletes) {
  Counts counts;
  UIButton* button = MakeButton("Button", {0, 0}, &counts);
  // The harness's button under it must not take the press: ours is drawn later, in front.
  h.Press(640, 360);
  EXPECT_EQ(counts.press, 1);
  EXPECT_EQ(ButtonSounds(), 1);
  h.RunSeconds(0.3);
  // 80 % of the 200 x 100 size is 160 x 80.
  EXPECT_NEAR(Rect(button)->SizeDelta().x, 160.0f, 1e-3f);
  EXPECT_NEAR(Rect(button)->SizeDelta().y, 80.0f, 1e-3f);
  h.Release(640, 360);
  EXPECT_EQ(counts.release, 1);
  EXPECT_EQ(counts.complete, 0);  // completion waits for the animation
  // The growth ends between 0.25 and 0.35 s after the release, and completion comes with it.
  h.RunSeconds(0.25);
  EXPECT_EQ(counts.complete, 0);
  h.RunSeconds(0.1);
  EXPECT_EQ(counts.complete, 1);
  EXPECT_NEAR(Rect(button)->SizeDelta().x, 200.0f, 1e-3f);
  EXPECT_EQ(clicks, 0);
}

TEST_F(UIButtonTest, APressWithinASecondOfTheLastIsIgnoredCompletely) {
  Counts counts;
  MakeButton("Button", {0, 0}, &counts);
  h.Tap(640, 360);
  h.RunSeconds(0.5);
  const int soundsBefore = ButtonSounds();
  h.Tap(640, 360);  // 500 ms after the first press
  h.RunSeconds(0.4);
  EXPECT_EQ(counts.press, 1);
  // The second tap's release is dropped along with its press; otherwise this would be 2.
  EXPECT_EQ(counts.release, 1);
  EXPECT_EQ(counts.complete, 1);
  EXPECT_EQ(ButtonSounds(), soundsBefore);
  h.RunSeconds(0.2);  // now over a second since the first accepted press
  // About 1.1 s after the first tap but only 0.6 s after the ignored one. It is accepted, so an
  // ignored tap must not start the second again.
  h.Tap(640, 360);
  h.RunSeconds(0.4);
  EXPECT_EQ(counts.press, 2);
  EXPECT_EQ(counts.complete, 2);
}

TEST_F(UIButtonTest, TheGuardRunsOnRealTimeWhateverTheGameSpeed) {
  Counts counts;
  MakeButton("Button", {0, 0}, &counts);
  // With game time stopped, a guard counting game time would never run out and the third tap would
  // be refused too. In real time the taps come at about 0, 0.5 and 1.6 s, so the first and third
  // count.
  engine::Time::SetTimeScale(0);
  h.Tap(640, 360);
  h.RunSeconds(0.5);
  h.Tap(640, 360);
  h.RunSeconds(1.1);
  h.Tap(640, 360);
  EXPECT_EQ(counts.press, 2);
  // The time scale is global, so it goes back to 1 for the tests that follow.
  engine::Time::SetTimeScale(1);
}

TEST_F(UIButtonTest, OnceButtonsCompleteOncePerEnabling) {
  Counts counts;
  UIButton* button = MakeButton("Button", {0, 0}, &counts);
  button->once = true;
  for (int i = 0; i < 3; ++i) {
    h.Tap(640, 360);
    // 1.1 s keeps each tap clear of the one-second guard, so all three presses count and only
    // completion is held to one.
    h.RunSeconds(1.1);
  }
  EXPECT_EQ(counts.press, 3);
  EXPECT_EQ(counts.complete, 1);
  EXPECT_TRUE(button->PlayedOnce());
  button->GetGameObject()->SetActive(false);
  // Enabling the button again clears the played mark, so the next tap can complete once more.
  button->GetGameObject()->SetActive(true);
  EXPECT_FALSE(button->PlayedOnce());
  h.Tap(640, 360);
  h.RunSeconds(1.1);
  EXPECT_EQ(counts.complete, 2);
  // Without once, OnComplete fires every time.
  button->once = false;
  // Direct calls skip the pointer guard, so both count at once: 2 + 2 = 4.
  button->OnComplete();
  button->OnComplete();
  EXPECT_EQ(counts.complete, 4);
}

TEST_F(UIButtonTest, PressLeaveAndReleaseOutsideRestoresTheSizeWithoutCompleting) {
  Counts counts;
  UIButton* button = MakeButton("Button", {0, 0}, &counts);
  h.Press(640, 360);
  h.RunSeconds(0.1);
  h.Move(100, 100);
  EXPECT_FALSE(button->IsEnter());
  h.RunSeconds(0.4);
  // The pointer is still held down here: leaving the button is enough to start the growth back,
  // without waiting for the release.
  EXPECT_NEAR(Rect(button)->SizeDelta().x, 200.0f, 1e-3f);
  h.Release(100, 100);
  h.RunSeconds(0.5);
  // The release is still reported to the button that was pressed, but with the pointer outside it
  // does not lead to completion.
  EXPECT_EQ(counts.release, 1);
  EXPECT_EQ(counts.complete, 0);
  EXPECT_NEAR(Rect(button)->SizeDelta().x, 200.0f, 1e-3f);
}

TEST_F(UIButtonTest, ScaleBasedButtonsScaleAboutTheirCentreAndKeepTheirPivot) {
  Counts counts;
  UIButton* button = MakeButton("Button", {0, 0}, &counts);
  button->isBasedScale = true;
  RectTransform* rt = Rect(button);
  rt->SetPivot({0, 0});
  // Moving the pivot from the middle to the lower left corner would shift the rect by half its
  // size, 100 and 50 units. This offset cancels the shift, so the press at the middle still hits
  // the button.
  rt->SetAnchoredPosition({-100, -50});  // still centred on the screen
  const engine::Vector3 centre = rt->TransformPoint(engine::Vector3(rt->GetRect().center(), 0));
  h.Press(640, 360);
  h.RunSeconds(0.3);
  EXPECT_NEAR(rt->LocalScale().x, 0.8f, 1e-4f);
  EXPECT_NEAR(rt->LocalScale().y, 0.8f, 1e-4f);
  EXPECT_EQ(rt->LocalScale().z, 1.0f);
  // In this mode the size itself stays at 200; only the x and y scale change.
  EXPECT_NEAR(rt->SizeDelta().x, 200.0f, 1e-3f);
  h.Release(640, 360);
  h.RunSeconds(0.35);
  EXPECT_EQ(counts.complete, 1);
  EXPECT_NEAR(rt->LocalScale().x, 1.0f, 1e-4f);
  // Checked once the growth is over: a pivot changed for the animation and not put back would show
  // here, and the centre below would show any drift.
  EXPECT_EQ(rt->Pivot(), Vector2(0, 0));
  const engine::Vector3 after = rt->TransformPoint(engine::Vector3(rt->GetRect().center(), 0));
  EXPECT_NEAR(after.x, centre.x, 1e-3f);
  EXPECT_NEAR(after.y, centre.y, 1e-3f);
}

TEST_F(UIButtonTest, ButtonsThatAreNotInteractableIgnoreThePointer) {
  Counts counts;
  UIButton* button = MakeButton("Button", {0, 0}, &counts);
  button->interactable = false;
  h.Tap(640, 360);
  h.RunSeconds(0.5);
  EXPECT_EQ(counts.press + counts.release + counts.complete, 0);
  EXPECT_EQ(ButtonSounds(), 0);
  button->interactable = true;
  button->useSound = false;
  // Only half a second after the tap that was ignored. It completes, so a tap on a button that is
  // not interactable must not start the one-second guard.
  h.Tap(640, 360);
  h.RunSeconds(0.5);
  EXPECT_EQ(counts.complete, 1);
  EXPECT_EQ(ButtonSounds(), 0);
}

TEST_F(UIButtonTest, TheImageRectSizeIsThatOfTheTargetsSprite) {
  UIButton* button = MakeButton("Button");
  // Without a sprite on the target the size is zero.
  EXPECT_EQ(button->GetImageRectSize().width, 0.0f);
  auto texture = std::make_shared<engine::Texture2D>(64, 32, engine::Color32{255, 255, 255, 255});
  button->scaleTarget->SetSprite(engine::Sprite::Create(texture, engine::Rect{8, 4, 40, 20}));
  // The result is the sprite's own part, 40 x 20 at (8, 4), not the whole 64 x 32 texture.
  const engine::Rect r = button->GetImageRectSize();
  EXPECT_EQ(r.x, 8.0f);
  EXPECT_EQ(r.width, 40.0f);
  EXPECT_EQ(r.height, 20.0f);
}

TEST_F(UIButtonTest, DestroyingTheButtonKillsItsAnimations) {
  Counts counts;
  UIButton* button = MakeButton("Button", {0, 0}, &counts);
  h.Tap(640, 360);
  // The tap has already been released, so the growth that ends in completion is under way. The 0.5
  // s below is longer than it would need.
  engine::Object::Destroy(button->GetGameObject());
  h.RunSeconds(0.5);
  EXPECT_EQ(counts.complete, 0);
}

TEST_F(UIButtonTest, TheBackKeyCompletesOnlyTheBackButtonEnabledLast) {
  Counts first, second;
  UIButton* a = MakeButton("Back A", {-300, 0}, &first);
  a->GetGameObject()->AddComponent<BackKey>();
  UIButton* b = MakeButton("Back B", {300, 0}, &second);
  b->GetGameObject()->AddComponent<BackKey>();
  h.BackKey();
  EXPECT_EQ(first.complete, 0);
  EXPECT_EQ(second.complete, 1);
  EXPECT_EQ(second.press, 0);  // no press, no animation
  EXPECT_NEAR(Rect(b)->SizeDelta().x, 200.0f, 1e-3f);

  // With the last one gone, the key goes to the one before.
  b->GetGameObject()->SetActive(false);
  h.BackKey();
  EXPECT_EQ(first.complete, 1);
  EXPECT_EQ(second.complete, 1);
  // Enabled again, it is the last once more.
  b->GetGameObject()->SetActive(true);
  h.BackKey();
  EXPECT_EQ(second.complete, 2);
  EXPECT_EQ(first.complete, 1);
}

TEST_F(UIButtonTest, OneBackKeyReleaseClosesOneThingEvenWhenItDisablesItsButton) {
  Counts first, second;
  // B comes first in the tree (so its back key looks first) but is enabled after A.
  UIButton* b = MakeButton("Back B", {300, 0}, &second);
  b->GetGameObject()->AddComponent<BackKey>();
  UIButton* a = MakeButton("Back A", {-300, 0}, &first);
  a->GetGameObject()->AddComponent<BackKey>();
  // Switching both off and then on again, A first, makes B the one enabled last while it stays
  // first in the tree.
  b->GetGameObject()->SetActive(false);
  a->GetGameObject()->SetActive(false);
  a->GetGameObject()->SetActive(true);
  b->GetGameObject()->SetActive(true);
  // Like a popup's close button: completing it hides it, which makes A the last in the same frame.
  b->onComplete.AddListener([b] { b->GetGameObject()->SetActive(false); });
  // B completes and hides itself, and A's back key then looks at the same release with A now the
  // last one enabled. The release must count as used, or both would close.
  h.BackKey();
  EXPECT_EQ(second.complete, 1);
  EXPECT_EQ(first.complete, 0);
  h.BackKey();
  EXPECT_EQ(first.complete, 1);
}

}  // namespace
}  // namespace tulvi::game::common
