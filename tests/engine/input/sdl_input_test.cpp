/*
 * Feeds hand-built SDL events to HandleSdlEvent and checks what Input reports once a TestHarness
 * has run frames. The small builders fill in an event's type and the few fields the tests need,
 * with the device id telling real input from the copies SDL makes between mouse and touch. Each
 * test creates its harness first, sends events, runs a frame and then reads Input, so the order of
 * events and frames is part of what is tested. The harness screen is taken as 1280 by 720.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/input/sdl_input.h"
#include "engine/testing/test_harness.h"

namespace tulvi::engine {
namespace {

// With which left at 0 the event counts as a real mouse; SDL_TOUCH_MOUSEID marks one made from a
// finger.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  e.button.which = which;
  return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.which = which;
  return e;
}

// x and y are fractions of the screen measured from the top left, as SDL sends them.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = touch;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// A tap as a touch screen delivers it through SDL: the finger, and the mouse events SDL makes from it.
void SdlFingerTap(SDL_FingerID id, float x, float y, TestHarness& h) {
  const int px = static_cast<int>(x * 1280), py = static_cast<int>(y * 720);
  HandleSdlEvent(Finger(SDL_FINGERDOWN, id, x, y));
  HandleSdlEvent(MouseMotion(px, py, SDL_TOUCH_MOUSEID));
  HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, px, py, SDL_TOUCH_MOUSEID));
  // The frame between down and up lets the caller see the touch as Began; the release stays queued
  // until the caller's next frame.
  h.RunFrames(1);
  HandleSdlEvent(Finger(SDL_FINGERUP, id, x, y));
  HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONUP, px, py, SDL_TOUCH_MOUSEID));
}

SDL_Event Key(Uint32 type, SDL_Keycode k) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = k;
  return e;
}

TEST(SdlInput, MousePositionsAreFlippedIntoScreenPixels) {
  TestHarness h;
  EXPECT_TRUE(HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 20)));
  h.RunFrames(1);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  // The half pixel picks the pixel's centre, and y is turned to count from the bottom: 20 from the
  // top becomes 720 - 20.5 = 699.5.
  EXPECT_EQ(Input::MousePosition(), Vector3(100.5f, 720 - 20.5f, 0));
  // Mouse events that SDL makes from touches are dropped: the finger arrives as a touch.
  EXPECT_TRUE(HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONUP, 5, 5, SDL_TOUCH_MOUSEID)));
  h.RunFrames(1);
  EXPECT_TRUE(Input::GetMouseButton(0));
  // A logical drawing size: positions arrive in it and are scaled to the screen.
  SetSdlPointerSpace({640, 360});
  HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONUP, 320, 180));
  h.RunFrames(1);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  // The 640 wide space is doubled to 1280, half pixel included: (320 + 0.5) * 2 = 641.
  EXPECT_NEAR(Input::MousePosition().x, 641, 1e-3);
  SetSdlPointerSpace({0, 0});
}

TEST(SdlInput, FingersGetSmallIdsAndNormalisedPositions) {
  TestHarness h;
  HandleSdlEvent(Finger(SDL_FINGERDOWN, 987654321, 0.25f, 0.5f));
  HandleSdlEvent(Finger(SDL_FINGERDOWN, 42, 0.75f, 0.0f));
  h.RunFrames(1);
  ASSERT_EQ(Input::TouchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(320, 360));
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(1).position, Vector2(960, 720));
  HandleSdlEvent(Finger(SDL_FINGERUP, 987654321, 0.25f, 0.5f));
  // An ended touch is still listed for one frame as Ended and is gone in the second, which frees
  // its id.
  h.RunFrames(2);
  HandleSdlEvent(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));  // takes the freed id 0
  h.RunFrames(1);
  ASSERT_EQ(Input::TouchCount(), 2);
  // The list index is not the finger id: finger 42 keeps id 1 but now sits at index 0, and the new
  // finger follows it.
  EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
  HandleSdlEvent(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
  HandleSdlEvent(Finger(SDL_FINGERUP, 42, 0.5f, 0.5f));
  h.RunFrames(2);
}

TEST(SdlInput, AFingerOnADesktopTouchScreenTakesThePointerUntilARealMouseMoves) {
  TestHarness h;
  EXPECT_TRUE(Input::MousePresent());
  SdlFingerTap(5, 0.5f, 0.25f, h);
  EXPECT_FALSE(Input::MousePresent());
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, ETouchPhase::Began);
  // A quarter down from the top is 180 of 720 pixels, hence 540 from the bottom.
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(640, 540));
  EXPECT_FALSE(Input::GetMouseButton(0));  // SDL's copies of the finger are not a mouse
  h.RunFrames(1);
  EXPECT_EQ(Input::GetTouch(0).phase, ETouchPhase::Ended);
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  h.RunFrames(1);
  EXPECT_EQ(Input::TouchCount(), 0);
  EXPECT_FALSE(Input::MousePresent());
  HandleSdlEvent(MouseMotion(3, 3, SDL_TOUCH_MOUSEID));
  h.RunFrames(1);
  EXPECT_FALSE(Input::MousePresent());
  // Touches SDL makes from a mouse are not fingers; the real mouse gets the pointer back.
  HandleSdlEvent(Finger(SDL_FINGERDOWN, 0, 0.1f, 0.1f, SDL_MOUSE_TOUCHID));
  HandleSdlEvent(MouseMotion(100, 20));
  HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 20));
  h.RunFrames(1);
  EXPECT_EQ(Input::TouchCount(), 0);
  EXPECT_TRUE(Input::MousePresent());
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
}

TEST(SdlInput, ATouchScreenTakesFingersOnlyAndTurnsTheMouseAway) {
  TestHarness h({.touchScreen = true});
  HandleSdlEvent(MouseMotion(100, 20));
  HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 20));
  h.RunFrames(1);
  EXPECT_FALSE(Input::MousePresent());
  EXPECT_FALSE(Input::GetMouseButton(0));
  SdlFingerTap(9, 0.25f, 0.5f, h);
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_FALSE(Input::MousePresent());
  h.RunFrames(1);
}

TEST(SdlInput, TheAndroidBackKeyIsEscapeAndOtherEventsAreLeftAlone) {
  TestHarness h;
  HandleSdlEvent(Key(SDL_KEYDOWN, SDLK_AC_BACK));
  h.RunFrames(1);
  EXPECT_TRUE(Input::GetBackKeyDown());
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::snprintf(text.text.text, sizeof(text.text.text), "%s", "한");
  HandleSdlEvent(text);
  h.RunFrames(1);
  EXPECT_EQ(Input::InputString(), "한");
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // False tells the caller that the event was not taken here, so quitting remains its own
  // decision.
  EXPECT_FALSE(HandleSdlEvent(quit));
}

}  // namespace
}  // namespace tulvi::engine
