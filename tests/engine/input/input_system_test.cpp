/*
 * Tests how queued device events become the per-frame state read through Input. Events pushed
 * straight into the InputSystem use screen points with y upwards and show after the next frame.
 * The harness helpers Press, Move, Release and Touch take reference points with y downwards, and
 * their effect can be read as soon as they return. The tests also cover which device owns the
 * pointer, on a desktop and on a touch screen.
 */
#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/testing/test_harness.h"

namespace tulvi::engine {
namespace {

TEST(InputSystem, MouseButtonTransitionsLastOneFrame) {
  TestHarness h;
  h.Press(100, 100);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  // One more frame ends the "down" transition while the button itself stays held.
  h.RunFrames(1);
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  h.Release(100, 100);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST(InputSystem, PressAndReleaseInOneBurstAreSeenInTwoFrames) {
  TestHarness h;
  InputSystem& in = h.GetInput();
  // Both events arrive before a frame runs. The release is held back by one frame, otherwise a
  // quick click would never be seen as down.
  in.PushMouseButton(0, true, {10, 10});
  in.PushMouseButton(0, false, {10, 10});
  h.RunFrames(1);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  h.RunFrames(1);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(in.HasPendingEvents());
}

TEST(InputSystem, ReferencePointsMapOntoTheLetterboxedScreen) {
  TestHarness h;
  InputSystem& in = h.GetInput();
  struct Case {
    Vector2Int screen;
    Vector2 reference, expected;
  };
  // The 1280 x 720 reference is scaled to fit and centred, with y flipped. On 1024 x 768 the scale
  // is 0.8, the picture is 576 high and each bar is (768 - 576) / 2 = 96. On 1560 x 720 the scale
  // is 1 and each side bar is (1560 - 1280) / 2 = 140.
  const Case cases[] = {
      {{1280, 720}, {0, 0}, {0, 720}},
      {{1280, 720}, {640, 360}, {640, 360}},
      {{2560, 1440}, {1280, 720}, {2560, 0}},
      {{1024, 768}, {0, 0}, {0, 768 - 96}},         // 4:3: bars above and below
      {{1560, 720}, {1280, 720}, {140 + 1280, 0}},  // 19.5:9: bars left and right
  };
  for (const Case& c : cases) {
    Application::SetScreenSize(c.screen);
    const Vector2 s = in.ReferenceToScreen(c.reference);
    EXPECT_NEAR(s.x, c.expected.x, 1e-3) << c.screen.x << "x" << c.screen.y;
    EXPECT_NEAR(s.y, c.expected.y, 1e-3) << c.screen.x << "x" << c.screen.y;
    // The inverse has to take off the same bars and scale.
    const Vector2 back = in.ScreenToReference(s);
    EXPECT_NEAR(back.x, c.reference.x, 1e-3);
    EXPECT_NEAR(back.y, c.reference.y, 1e-3);
  }
  // The size is set through a static call, so it is put back for whatever runs next.
  Application::SetScreenSize({1280, 720});
}

TEST(InputSystem, TouchesCarryFingerIdsAndPhases) {
  TestHarness h;
  h.Touch(3, ETouchPhase::Began, 100, 620);
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
  EXPECT_EQ(Input::GetTouch(0).phase, ETouchPhase::Began);
  // The helper's y of 620 from the top is 720 - 620 = 100 from the bottom.
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(100, 100));

  h.Touch(5, ETouchPhase::Began, 300, 620);
  ASSERT_EQ(Input::TouchCount(), 2);
  // A finger without news in a frame is still listed, as Stationary, and keeps its index.
  EXPECT_EQ(Input::GetTouch(0).phase, ETouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 5);

  h.Touch(3, ETouchPhase::Moved, 110, 600);
  EXPECT_EQ(Input::GetTouch(0).phase, ETouchPhase::Moved);
  // Moving up from 620 to 600 in reference points is +20 on the screen, where y grows upwards.
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(10, 20));
  EXPECT_EQ(Input::GetTouch(1).phase, ETouchPhase::Stationary);

  h.Touch(5, ETouchPhase::Canceled, 300, 620);
  // A cancelled finger is still reported for one frame so that listeners can react, and is dropped
  // in the next.
  EXPECT_EQ(Input::GetTouch(1).phase, ETouchPhase::Canceled);
  h.Touch(3, ETouchPhase::Ended, 110, 600);
  ASSERT_EQ(Input::TouchCount(), 1);  // the cancelled finger is gone
  EXPECT_EQ(Input::GetTouch(0).phase, ETouchPhase::Ended);
  h.RunFrames(1);
  EXPECT_EQ(Input::TouchCount(), 0);
}

TEST(InputSystem, ATouchThatBeginsAndEndsAtOnceIsSeenBeganThenEnded) {
  TestHarness h;
  InputSystem& in = h.GetInput();
  // The move is merged into the first frame, which shows Began at the moved position (8, 5). The
  // end waits for a second frame, so both phases can be seen.
  in.PushTouch(0, ETouchPhase::Began, {5, 5});
  in.PushTouch(0, ETouchPhase::Moved, {8, 5});
  in.PushTouch(0, ETouchPhase::Ended, {8, 5});
  h.RunFrames(1);
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, ETouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(8, 5));
  h.RunFrames(1);
  EXPECT_EQ(Input::GetTouch(0).phase, ETouchPhase::Ended);
}

TEST(InputSystem, WithMultiTouchOffOnlyTheFirstFingerCounts) {
  TestHarness h;
  Input::SetMultiTouchEnabled(false);
  h.Touch(0, ETouchPhase::Began, 10, 10);
  h.Touch(1, ETouchPhase::Began, 20, 10);
  // Finger 1 is ignored from landing to lifting, because finger 0 was there first.
  h.Touch(1, ETouchPhase::Moved, 30, 10);
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  h.Touch(1, ETouchPhase::Ended, 30, 10);
  h.Touch(0, ETouchPhase::Ended, 10, 10);
  // Lets the ended finger 0 leave the list before another one lands.
  h.RunFrames(1);
  h.Touch(1, ETouchPhase::Began, 20, 10);
  ASSERT_EQ(Input::TouchCount(), 1);
  // The limit is on the number of fingers, not on their id: finger 1 is accepted once it lands
  // first.
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
}

TEST(InputSystem, TheMouseHasThePointerUntilAFingerLandsAndAgainOnceItIsUsed) {
  TestHarness h;
  InputSystem& in = h.GetInput();
  EXPECT_TRUE(Input::MousePresent());  // a desktop starts with its mouse
  h.Touch(0, ETouchPhase::Began, 10, 10);
  EXPECT_FALSE(Input::MousePresent());
  // While a finger is down the touches keep the pointer, whatever the mouse does.
  h.Move(50, 50);
  EXPECT_FALSE(Input::MousePresent());
  h.Touch(0, ETouchPhase::Ended, 10, 10);
  EXPECT_FALSE(Input::MousePresent());  // the lifting frame still has the finger
  h.RunFrames(1);
  EXPECT_TRUE(Input::MousePresent());  // it moved meanwhile
  h.Touch(1, ETouchPhase::Began, 10, 10);
  h.Touch(1, ETouchPhase::Ended, 10, 10);
  h.RunFrames(1);
  EXPECT_FALSE(Input::MousePresent());  // lifted with no mouse used since
  // Turning the wheel counts as using the mouse, just as moving it does.
  in.PushMouseWheel({0, 1});
  h.RunFrames(1);
  EXPECT_TRUE(Input::MousePresent());
}

TEST(InputSystem, ATouchScreenHasNoMouseAndItsPointerIsAFinger) {
  TestHarness h({.touchScreen = true});
  InputSystem& in = h.GetInput();
  EXPECT_TRUE(in.TouchScreen());
  EXPECT_FALSE(Input::MousePresent());
  in.PushMouseButton(0, true, {10, 10});
  in.PushMouseWheel({0, 1});
  h.RunFrames(1);
  // Mouse events are discarded rather than left waiting in the queue.
  EXPECT_FALSE(in.HasPendingEvents());
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::MousePresent());
  // The helpers' pointer presses with the lowest finger that is not down.
  h.Touch(0, ETouchPhase::Began, 10, 10);
  // Finger 0 is down, so the helper's press becomes finger 1; the following move and release act
  // on that same finger.
  h.Press(100, 620);
  ASSERT_EQ(Input::TouchCount(), 2);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(1).phase, ETouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(1).position, Vector2(100, 100));
  h.Move(110, 620);
  EXPECT_EQ(Input::GetTouch(1).phase, ETouchPhase::Moved);
  h.Release(120, 620);
  EXPECT_EQ(Input::GetTouch(1).phase, ETouchPhase::Ended);
  // The release point is applied in the ending frame, so the touch ends where it was let go, at x
  // 120.
  EXPECT_EQ(Input::GetTouch(1).position, Vector2(120, 100));
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST(InputSystem, BecomingATouchScreenDropsTheMousesWaitingEventsAndItsHeldButton) {
  TestHarness desktop;
  desktop.Press(10, 10);
  // Pushed but not yet processed, as no frame runs before the switch.
  desktop.GetInput().PushMouseButton(0, false, {10, 10});
  desktop.GetInput().SetTouchScreen(true);
  desktop.RunFrames(1);
  EXPECT_FALSE(Input::GetMouseButton(0));
  // The held button is let go silently: no "up" is reported, neither for it nor for the dropped
  // release.
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::MousePresent());
}

TEST(InputSystem, BackKeyAndTypedText) {
  TestHarness h;
  InputSystem& in = h.GetInput();
  // The Escape key serves as the back key.
  in.PushKey(EKeyCode::Escape, true);
  h.RunFrames(1);
  EXPECT_TRUE(Input::GetBackKeyDown());
  in.PushKey(EKeyCode::Escape, false);
  h.RunFrames(1);
  EXPECT_TRUE(Input::GetBackKeyUp());
  h.TypeText("가a");
  // Typed text is passed through unchanged, including characters that take several bytes in UTF-8.
  EXPECT_EQ(Input::InputString(), "가a");
  h.RunFrames(1);
  // Typed text lasts for one frame, like the button transitions.
  EXPECT_EQ(Input::InputString(), "");
}

// No harness is created here, so the queries must fall back to false and 0 when no engine exists.
TEST(InputSystem, NothingIsPressedWithoutAnEngine) {
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::TouchCount(), 0);
  EXPECT_FALSE(Input::GetBackKeyDown());
}

}  // namespace
}  // namespace tulvi::engine
