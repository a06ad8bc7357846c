/*
 * Runs the click, drag and zoom hand guides through simulated time and checks when they act, what
 * they report and how they stop. A test builds a guide from its scene template, starts it,
 * advances the harness clock and then looks at the fixture's event log, which keeps animation
 * events such as SoundCallback with the frame they came in. Where timing matters, the frame number
 * is read just before StartHandGuide, because the expected times are counted from there. The click
 * guide repeats through a timed loop, while the drag guide is triggered once per start and goes on
 * within its animation.
 */
#include <gtest/gtest.h>

#include <utility>

#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "game/common/audio_manager.h"
#include "game/guide/hand_guide_click.h"
#include "game/guide/hand_guide_drag.h"
#include "game/guide/hand_guide_zoom.h"
#include "tests/game/guide/guide_fixture.h"

namespace tulvi::game::guide::testing {
namespace {

using scenes::HAND_GUIDE_CLICK_TEMPLATE;
using scenes::HAND_GUIDE_DRAG_TEMPLATE;
using scenes::HAND_GUIDE_ZOOM_TEMPLATE;

using HandGuideTest = GuideFixture;

constexpr int FPS = 60;

// With a 0.5 s delay the first tap is due 55 to 57 frames after the start, and the next ones
// follow 211 to 213 frames apart. The 11 s run is 660 frames long, so it holds the taps near
// frames 55, 267 and 479 and ends before a fourth near 691.
TEST_F(HandGuideTest, TheClickGuideTapsAfterItsDelayAndAgainEveryDelayPlusInterval) {
  HandGuideClick* guide = Build<HandGuideClick>(HAND_GUIDE_CLICK_TEMPLATE);
  ASSERT_NE(guide, nullptr);
  EXPECT_FALSE(guide->GetGameObject()->ActiveSelf());  // built hidden
  const int64_t start = Frame();
  guide->StartHandGuide(0.5f);
  EXPECT_TRUE(guide->GetGameObject()->ActiveSelf());
  h.RunSeconds(0.5);
  EXPECT_TRUE(events["SoundCallback"].empty());  // the hand waits for its delay
  h.RunSeconds(10.5);

  // A tap lands 0.4 s into its animation; the animation starts one frame plus the delay after the start,
  // then every delay + interval (and the loop's frame) later.
  const std::vector<int64_t>& taps = events["SoundCallback"];
  ASSERT_EQ(taps.size(), 3u);
  const int64_t first = taps[0] - start;
  EXPECT_GE(first, 1 + (0.5 + 0.4) * FPS);
  EXPECT_LE(first, 3 + (0.5 + 0.4) * FPS);
  for (size_t i = 1; i < taps.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_GE(taps[i] - taps[i - 1], (0.5 + 3.0) * FPS + 1);
    EXPECT_LE(taps[i] - taps[i - 1], (0.5 + 3.0) * FPS + 3);
  }
  EXPECT_EQ(events["EndAnimator"].size(), 3u);
  // Between taps the hand rests on its last frame with the player held.
  EXPECT_FALSE(guide->GetAnimator()->Enabled());
  EXPECT_FALSE(guide->IsPlaying());
  EXPECT_TRUE(guide->IsLooping());
}

// The restart comes 0.8 s into a 1 s delay. Had the first loop survived, it would tap about 0.6 s
// after the restart and make two taps within the 2 s watched; the new loop alone taps once, 85 to
// 87 frames after the restart.
TEST_F(HandGuideTest, StartingARunningClickGuideRestartsItsLoopFromTheBeginning) {
  HandGuideClick* guide = Build<HandGuideClick>(HAND_GUIDE_CLICK_TEMPLATE);
  guide->StartHandGuide(1.0f);
  h.RunSeconds(0.8);
  const int64_t restart = Frame();
  guide->StartHandGuide(1.0f);
  h.RunSeconds(2.0);
  const std::vector<int64_t>& taps = events["SoundCallback"];
  ASSERT_EQ(taps.size(), 1u);
  EXPECT_GE(taps[0] - restart, 1 + (1.0 + 0.4) * FPS);
  EXPECT_LE(taps[0] - restart, 3 + (1.0 + 0.4) * FPS);
}

TEST_F(HandGuideTest, StoppingHidesAtOnceAndLeavesTheAnimationRewoundForTheNextStart) {
  HandGuideClick* guide = Build<HandGuideClick>(HAND_GUIDE_CLICK_TEMPLATE);
  guide->StartHandGuide(0);
  h.RunSeconds(0.3);  // in the middle of the tap
  engine::Animator* animator = guide->GetAnimator();
  EXPECT_GT(animator->StateTime(), 0.1f);
  // The stop falls before the tap at 0.4 s, so no sound may come. The rewind is checked without
  // running a frame, which means it has to happen in StopHandGuide and cannot wait for a later
  // update.
  guide->StopHandGuide();
  EXPECT_FALSE(guide->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(guide->IsLooping());
  EXPECT_EQ(animator->StateTime(), 0.0f);
  // Five seconds cover the rest of the interrupted tap and the 3 s interval after it, so a loop
  // that was still alive would show up here.
  h.RunSeconds(5);
  EXPECT_TRUE(events["SoundCallback"].empty());

  const int64_t start = Frame();
  guide->StartHandGuide(0);
  h.RunSeconds(1);
  ASSERT_EQ(events["SoundCallback"].size(), 1u);
  EXPECT_LE(events["SoundCallback"][0] - start, 3 + 0.4 * FPS);
}

TEST_F(HandGuideTest, TheTapSoundIsTheGuideSoundAndIsNotDoubled) {
  HandGuideClick* guide = Build<HandGuideClick>(HAND_GUIDE_CLICK_TEMPLATE);
  guide->StartHandGuide(0);
  h.RunSeconds(0.5);
  ASSERT_EQ(events["SoundCallback"].size(), 1u);
  common::AudioManager* audio = common::AudioManager::Instance();
  ASSERT_NE(audio->FindSound(HandGuide::GUIDE_SOUND), nullptr);
  // The tap has already left a sound under the audio manager; calling the callback by hand while
  // it is there must not add a second child of the same name.
  guide->SoundCallback();
  int sounds = 0;
  for (int i = 0; i < audio->GetTransform()->ChildCount(); ++i)
    sounds += audio->GetTransform()->GetChild(i)->GetGameObject()->Name() == HandGuide::GUIDE_SOUND;
  EXPECT_EQ(sounds, 1);
}

TEST_F(HandGuideTest, AnimationHoldingFreezesTheHandUntilTheNextStart) {
  HandGuideClick* guide = Build<HandGuideClick>(HAND_GUIDE_CLICK_TEMPLATE);
  guide->StartHandGuide(0);
  h.RunSeconds(0.2);
  // Held at about 0.2 s, the animation stays short of the tap at 0.4 s, though the clock runs on
  // to 0.7 s. The time is compared exactly because a held animator must not advance at all.
  guide->AnimationHolding();
  const float held = guide->GetAnimator()->StateTime();
  h.RunSeconds(0.5);
  EXPECT_EQ(guide->GetAnimator()->StateTime(), held);
  EXPECT_TRUE(events["SoundCallback"].empty());
  guide->StartHandGuide(0);
  h.RunSeconds(0.6);
  EXPECT_EQ(events["SoundCallback"].size(), 1u);
}

TEST_F(HandGuideTest, TheDragGuidePlaysItsAnimationOncePerStartAndReportsAlternatingStrokes) {
  HandGuideDrag* guide = Build<HandGuideDrag>(HAND_GUIDE_DRAG_TEMPLATE);
  std::vector<std::pair<int, bool>> strokes;
  guide->onAnimationDragCallback = [&](int index, bool flag) { strokes.emplace_back(index, flag); };
  guide->StartHandGuide(0.2f);
  engine::Transform* hand = guide->objHand->GetTransform();
  const float restX = hand->LocalPosition().x;
  h.RunSeconds(1.0);
  EXPECT_TRUE(guide->GetAnimator()->IsInState("Drag"));
  EXPECT_TRUE(guide->IsPlaying());
  h.RunSeconds(0.5);
  EXPECT_GT(hand->LocalPosition().x, restX + 0.5f);  // on its way to the right
  h.RunSeconds(10);

  // Pressed once, triggered into the drag once, never started again while it runs.
  EXPECT_EQ(events["AnimationTrigger"].size(), 1u);
  ASSERT_GE(strokes.size(), 6u);
  for (size_t i = 0; i < strokes.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(strokes[i].first, i % 2 == 0 ? 1 : 2);
    // The animation passes isRight 1, 0, 1, ...; the scene hears its negation.
    EXPECT_EQ(strokes[i].second, i % 2 == 1);
  }

  guide->StopHandGuide();
  EXPECT_FALSE(guide->GetGameObject()->ActiveSelf());
  // A new start triggers the drag again but keeps the count: after seven strokes in total the last
  // index is 1, after eight it is 2.
  guide->StartHandGuide(0);
  h.RunSeconds(1.0);
  EXPECT_EQ(events["AnimationTrigger"].size(), 2u);
  // The stroke count goes on where it was.
  EXPECT_EQ(strokes.back().first, strokes.size() % 2 == 1 ? 1 : 2);
}

TEST_F(HandGuideTest, CallbackArgumentsFollowTheStrokeCountAndNegateTheEventParameter) {
  struct Case {
    int parameter;
    int index;
    bool flag;
  };
  // The index goes 1, 2, 1, 2, 1 by call, whatever the parameter, and a parameter of 7 gives false
  // just as 1 does.
  const Case cases[] = {{1, 1, false}, {1, 2, false}, {0, 1, true}, {0, 2, true}, {7, 1, false}};
  HandGuideDrag* drag = Build<HandGuideDrag>(HAND_GUIDE_DRAG_TEMPLATE);
  HandGuideZoom* zoom = Build<HandGuideZoom>(HAND_GUIDE_ZOOM_TEMPLATE);
  std::vector<std::pair<int, bool>> fromDrag, fromZoom;
  drag->onAnimationDragCallback = [&](int i, bool f) { fromDrag.emplace_back(i, f); };
  zoom->onAnimationZoomCallback = [&](int i, bool f) { fromZoom.emplace_back(i, f); };
  // The guides are called in turn and still number their strokes alike, so each must keep its own
  // count; a shared one would give the drag guide 1 every time.
  for (const Case& c : cases) {
    drag->AnimationDragCallback(c.parameter);
    zoom->AnimationZoomCallback(c.parameter);
  }
  ASSERT_EQ(fromDrag.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(fromDrag[i], std::make_pair(cases[i].index, cases[i].flag));
    EXPECT_EQ(fromZoom[i], std::make_pair(cases[i].index, cases[i].flag));
  }
  // No listener: nothing happens.
  drag->onAnimationDragCallback = nullptr;
  drag->AnimationDragCallback(1);
}

TEST_F(HandGuideTest, TheZoomGuidePinchesOverAndOverAndItsArrowShowsTheKindOfZoom) {
  HandGuideZoom* guide = Build<HandGuideZoom>(HAND_GUIDE_ZOOM_TEMPLATE);
  std::vector<std::pair<int, bool>> pinches;
  guide->onAnimationZoomCallback = [&](int index, bool flag) { pinches.emplace_back(index, flag); };
  engine::SpriteRenderer* arrow = guide->sprArrow.Get();
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(arrow->sprite(), guide->sprZoomIn);
  guide->SetAnimationType(HandGuideZoom::EAnim::ZoomOut);
  EXPECT_EQ(arrow->sprite(), guide->sprZoomOut);
  guide->SetAnimationType(HandGuideZoom::EAnim::ZoomIn);
  EXPECT_EQ(arrow->sprite(), guide->sprZoomIn);

  guide->StartHandGuide();
  EXPECT_TRUE(guide->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(guide->GetAnimator()->IsInState("Pinch"));
  // Three full rounds take 5.4 s, so the run ends 0.6 s into the fourth, after its report.
  h.RunSeconds(6.0);  // a pinch and a rest take 1.8 s
  ASSERT_EQ(pinches.size(), 4u);
  EXPECT_EQ(pinches[0], std::make_pair(1, true));
  EXPECT_EQ(pinches[1], std::make_pair(2, true));
  EXPECT_EQ(pinches[2], std::make_pair(1, true));
  // EndAnimator comes twice per pinch (the fourth has not got there yet); only index 0 moves the hand on
  // to its rest.
  EXPECT_EQ(events["EndAnimator"].size(), 6u);
  EXPECT_TRUE(events["SoundCallback"].size() >= 4u);
  EXPECT_EQ(common::AudioManager::InstanceIfExists(), nullptr);  // the pinch makes no sound

  guide->StopHandGuide();
  EXPECT_FALSE(guide->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(guide->GetAnimator()->IsInState("Pinch"));
  EXPECT_EQ(guide->GetAnimator()->StateTime(), 0.0f);
}

TEST_F(HandGuideTest, OnlyEndAnimatorZeroFiresTheZoomTrigger) {
  HandGuideZoom* guide = Build<HandGuideZoom>(HAND_GUIDE_ZOOM_TEMPLATE);
  guide->StartHandGuide();
  engine::Animator* animator = guide->GetAnimator();
  animator->SetEnabled(false);  // hold it, so only our calls move it
  // Index 1 is tried first, while the animator is still in Pinch; once index 0 has moved it on to
  // Rest, the check for Pinch would mean nothing. The trigger takes effect in the small manual
  // update after the call.
  guide->EndAnimator(1);
  animator->Update(0.01f);
  EXPECT_TRUE(animator->IsInState("Pinch"));
  guide->EndAnimator(0);
  animator->Update(0.01f);
  EXPECT_TRUE(animator->IsInState("Rest"));
}

}  // namespace
}  // namespace tulvi::game::guide::testing
