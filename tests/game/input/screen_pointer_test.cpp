// ScreenPointer: one pointer for a screen that reads presses itself, the first finger or the mouse.
#include "game/input/screen_pointer.h"

#include "tests/game/input/input_fixture.h"

namespace tulvi::game::input::testing {
namespace {

using engine::ETouchPhase;

class ScreenPointerTest : public InputFixture {
 protected:
  // The pointer's state this frame: "down", "held", "up" as they hold, and where, in reference pixels.
  std::string State() {
    std::string s;
    if (pointer.Down()) s += "down ";
    if (pointer.Held()) s += "held ";
    if (pointer.Up()) s += "up ";
    return s;
  }
  Vector2 Where() { return pointer.ReferencePosition(); }
  ScreenPointer pointer;
};

TEST_F(ScreenPointerTest, TheFirstFingerIsThePointerUntilItLifts) {
  TouchScreen();
  Finger(4, ETouchPhase::Began, {-2, 1});
  EXPECT_EQ(State(), "down held ");
  EXPECT_EQ(State(), "down held ");  // asked again in the same frame: the same answer
  EXPECT_EQ(Where(), At({-2, 1}));
  // A second finger changes nothing, wherever it goes.
  Finger(6, ETouchPhase::Began, {2, 0});
  EXPECT_EQ(State(), "held ");
  Finger(6, ETouchPhase::Moved, {3, 0});
  Finger(4, ETouchPhase::Moved, {-1, 1});
  EXPECT_EQ(State(), "held ");
  EXPECT_EQ(Where(), At({-1, 1}));
  Finger(4, ETouchPhase::Ended, {-1, 1});
  EXPECT_EQ(State(), "up ");
  // The second finger went down before, so it is no new press; the next finger is.
  h.RunFrames(1);
  EXPECT_EQ(State(), "");
  Finger(6, ETouchPhase::Ended, {3, 0});
  EXPECT_EQ(State(), "");
  Finger(8, ETouchPhase::Began, {0, -1});
  EXPECT_EQ(State(), "down held ");
  EXPECT_EQ(Where(), At({0, -1}));
  Finger(8, ETouchPhase::Canceled, {0, -1});
  EXPECT_EQ(State(), "up ");
}

TEST_F(ScreenPointerTest, WithAMouseTheLeftButtonIsThePointer) {
  MousePress({1, 1});
  EXPECT_EQ(State(), "down held ");
  MouseMove({2, 1});
  EXPECT_EQ(State(), "held ");
  EXPECT_EQ(Where(), At({2, 1}));
  MouseRelease({2, 0});
  EXPECT_EQ(State(), "up ");
}

TEST_F(ScreenPointerTest, APressOverTheUiSaysSo) {
  TouchScreen();
  MakeUiPanel({-2, 0}, {2, 2});
  h.RunFrames(1);
  Finger(1, ETouchPhase::Began, {-2, 0});
  EXPECT_TRUE(pointer.Down());
  EXPECT_TRUE(pointer.OverUI());
  Finger(1, ETouchPhase::Ended, {-2, 0});
  EXPECT_TRUE(pointer.Up());
  Finger(2, ETouchPhase::Began, {2, 0});
  EXPECT_TRUE(pointer.Down());
  EXPECT_FALSE(pointer.OverUI());
}

}  // namespace
}  // namespace tulvi::game::input::testing
