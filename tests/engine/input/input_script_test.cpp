/*
 * Covers input scripts from text to effect. The first tests parse scripts and check the steps, the
 * fingers assigned to them and the error for a malformed line; the later ones install a player on
 * an engine, run frames until the script's quit step and watch what the Input class reports.
 * Script points are measured from the top of a 1280 x 720 view, whereas Input measures y from the
 * bottom, so y = 700 in a script is seen as 20.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/input/input_system.h"
#include "engine/input/script_player.h"
#include "engine/testing/test_harness.h"

namespace tulvi::engine {
namespace {

TEST(InputScript, AcceptsEveryStepKind) {
  ScriptError error;
  auto script = InputScript::Parse(R"(# a demo
at 0 tap 640 360
at 0.5 press 10 20   # comment after a step
at 1 release 10 20

at 1.5 drag 100 100 600 100 0.5
at 2.5 touch 0 down 1 2
at 2.6 touch 0 move 3 4
at 2.7 touch 0 up 3 4
at 3 key back
at 3.5 screenshot out/after tap.png
at 4 quit
)",
                                   &error);
  ASSERT_TRUE(script) << error.Message();
  const auto& s = script->Steps();
  // The comment line, the trailing comment and the blank line produce no steps.
  ASSERT_EQ(s.size(), 10u);
  EXPECT_EQ(s[0].kind, EScriptStep::Tap);
  EXPECT_EQ(s[0].from, Vector2(640, 360));
  // Lines are counted from 1 in the text as written, so the leading comment counts too.
  EXPECT_EQ(s[1].line, 3);
  EXPECT_EQ(s[3].kind, EScriptStep::Drag);
  EXPECT_EQ(s[3].to, Vector2(600, 100));
  EXPECT_DOUBLE_EQ(s[3].duration, 0.5);
  EXPECT_EQ(s[5].kind, EScriptStep::TouchMove);
  EXPECT_EQ(s[7].kind, EScriptStep::BackKey);
  // The file name is the rest of the line, spaces included.
  EXPECT_EQ(s[8].file, "out/after tap.png");
  EXPECT_EQ(s[9].kind, EScriptStep::Quit);
  EXPECT_DOUBLE_EQ(script->EndTime(), 4);
}

TEST(InputScript, RejectsMalformedLinesWithTheirLineAndReason) {
  struct Case {
    const char* text;
    int line;
    const char* reason;
  };
  // Each text breaks one rule, and both line and reason must match exactly. Times must not run
  // backwards, and a device cannot be used while an earlier step holds it: a drag from 1 lasting 2
  // s keeps the mouse until 3, so a tap at 2 is refused. A pinch is checked by its finger
  // positions, not just its centre: 300 apart around x 100 would put them at -50 and 250.
  const Case cases[] = {
      {"at 1 tapp 1 2", 1, "unknown step 'tapp'"},
      {"\n# fine\nwhen 1 tap 1 2", 3, "a step starts with 'at', not 'when'"},
      {"at x tap 1 2", 1, "time 'x' is not a number"},
      {"at -1 tap 1 2", 1, "time -1 is negative"},
      {"at 1 tap 1", 1, "missing y"},
      {"at 1 tap 1 2 3", 1, "unexpected '3' at the end of the step"},
      {"at 1 tap 1300 2", 1, "point (1300, 2) is outside the 1280 x 720 view"},
      {"at 1 drag 0 0 10 10", 1, "missing duration"},
      {"at 1 drag 0 0 10 10 -2", 1, "duration -2 is negative"},
      {"at 1 touch 1.5 down 1 1", 1, "finger id 1.5 is not a whole number from 0 to 1000"},
      {"at 1 touch 1 press 1 1", 1, "touch action 'press' is not down, move or up"},
      {"at 1 key home", 1, "unknown key 'home' (only 'back')"},
      {"at 1 screenshot", 1, "missing file name"},
      {"at 1 quit now", 1, "unexpected 'now' at the end of the step"},
      {"at 2 tap 1 1\nat 1 tap 1 1", 2, "time 1 comes before the previous step's 2"},
      {"at 1 release 1 1", 1, "release without a press"},
      {"at 1 press 1 1\nat 2 tap 1 1", 2, "the mouse is still pressed since line 1"},
      {"at 1 drag 0 0 9 9 2\nat 2 tap 1 1", 2, "the mouse is busy with the drag of line 1 until 3"},
      {"at 1 touch 0 down 1 1\nat 1 touch 0 down 2 2", 2, "finger 0 is already down since line 1"},
      {"at 1 touch 4 move 1 1", 1, "finger 4 is not down"},
      {"at", 1, "missing time"},
      {"at 1", 1, "missing step"},
      {"at nan tap 1 1", 1, "time 'nan' is not a number"},
      {"at 1 swipe 0 0 10 10", 1, "missing duration"},
      {"at 1 swipe 0 0 1300 10 1", 1, "point (1300, 10) is outside the 1280 x 720 view"},
      {"at 1 pinch 640 360 100", 1, "missing distance"},
      {"at 1 pinch 640 360 -1 100 1", 1, "distance -1 is negative"},
      {"at 1 pinch 100 360 50 300 1", 1, "fingers 300 apart around x 100 leave the 1280 x 720 view"},
      {"at 1 pinch 640 360 1e120 10 1", 1, "fingers 1e+120 apart around x 640 leave the 1280 x 720 view"},
      {"at 1 pinch 640 360 50 100 -1", 1, "duration -1 is negative"},
      // The first error by line, whether it is a bad step or a device used out of order.
      {"at 1 release 1 1\nat 2 tapp 1 1", 1, "release without a press"},
      {"at 1 swipe 1 1\nat 2 release 1 1", 1, "missing x"},
  };
  for (const Case& c : cases) {
    ScriptError error;
    // The text is added to the failure message to show which case went wrong.
    EXPECT_FALSE(InputScript::Parse(c.text, &error)) << c.text;
    EXPECT_EQ(error.line, c.line) << c.text;
    EXPECT_EQ(error.reason, c.reason) << c.text;
  }
}

TEST(InputScript, SwipesPinchesAndThePointerGetTheLowestFingersNoTouchStepNamesThatAreFree) {
  ScriptError error;
  // Finger 0 is named here and stays reserved for the whole script, even after it lifts at 2.
  auto script = InputScript::Parse(R"(at 0 touch 0 down 10 10
at 0 tap 640 360
at 0.5 swipe 100 100 600 100 1
at 0.5 pinch 640 360 100 400 0.5
at 1 press 20 20
at 1.5 swipe 100 200 600 200 0.2
at 2 release 30 30
at 2 touch 0 up 10 10
at 2 drag 0 0 100 100 1
at 3 tap 5 5
)",
                                   &error);
  ASSERT_TRUE(script) << error.Message();
  const auto& s = script->Steps();
  // Finger 0 is named by touch steps, so the chosen ones start at 1.
  EXPECT_EQ(s[1].fingerId, 1);  // the tap's, busy only at its own time
  EXPECT_EQ(s[2].kind, EScriptStep::Swipe);
  // The tap held finger 1 just at time 0, so the swipe can take it from 0.5 to 1.5.
  EXPECT_EQ(s[2].fingerId, 1);
  EXPECT_EQ(s[2].to, Vector2(600, 100));
  EXPECT_EQ(s[3].kind, EScriptStep::Pinch);
  // Finger 1 is busy with the swipe, so the pinch takes the next two.
  EXPECT_EQ(s[3].fingerId, 2);
  EXPECT_EQ(s[3].secondFingerId, 3);
  EXPECT_EQ(s[3].from, Vector2(640, 360));
  EXPECT_FLOAT_EQ(s[3].spreadFrom, 100);
  EXPECT_FLOAT_EQ(s[3].spreadTo, 400);
  // The fingers sit half the spread to either side of the centre: 640 -/+ 50 at the start and 640
  // -/+ 200 at the end.
  EXPECT_EQ(s[3].PinchFingersAt(0), std::make_pair(Vector2(590, 360), Vector2(690, 360)));
  EXPECT_EQ(s[3].PinchFingersAt(1), std::make_pair(Vector2(440, 360), Vector2(840, 360)));
  EXPECT_EQ(s[4].fingerId, 2);  // the pinch ended at 1; the swipe holds 1 until 1.5
  // The first swipe ends at exactly 1.5, and a finger is free again from the moment its step ends.
  EXPECT_EQ(s[5].fingerId, 1);
  EXPECT_EQ(s[6].fingerId, 2);  // the press's own finger
  // The second swipe was over at 1.7, which leaves finger 1 free for the drag from 2 to 3, and
  // then for the tap at 3.
  EXPECT_EQ(s[8].fingerId, 1);
  EXPECT_EQ(s[9].fingerId, 1);
  // The end counts durations: the drag that starts at 2 lasts until 3, the time of the final tap.
  EXPECT_DOUBLE_EQ(script->EndTime(), 3);
}

TEST(InputScript, AnUnreadableFileIsAnError) {
  ScriptError error;
  EXPECT_FALSE(InputScript::LoadFile("/nonexistent/script.txt", &error));
  EXPECT_EQ(error.Message(), "line 0: cannot read '/nonexistent/script.txt'");
  // A folder opens as an empty stream: it must not pass for a script without steps.
  const std::string folder = std::filesystem::temp_directory_path().string();
  EXPECT_FALSE(InputScript::LoadFile(folder, &error));
  EXPECT_EQ(error.Message(), "line 0: '" + folder + "' is a folder, not a script");
}

TEST(ScriptPlayer, PlaysStepsOnTheEngineClock) {
  TestHarness h;
  ScriptError error;
  // The drag runs along script y 720, which Input reports as y 0; the checks below use that to
  // tell it from the tap.
  auto script = InputScript::Parse(
      "at 0.5 tap 640 360\nat 1 drag 0 720 100 720 0.5\nat 2 touch 2 down 10 710\nat 2.1 touch 2 up 10 "
      "710\nat 2.5 key back\nat 3 screenshot shot.png\nat 3 quit",
      &error);
  ASSERT_TRUE(script) << error.Message();
  std::vector<std::string> shots;
  // The screenshot callback just notes the name and reports success, so no picture is needed.
  ScriptPlayer& player = ScriptPlayer::Install(h.GetEngine(), *script, [&](const std::string& f) {
    shots.push_back(f);
    return true;
  });
  bool tapDown = false, tapUp = false, backDown = false, touchBegan = false;
  int dragMoves = 0;
  // Starting at -1 lets a first position of x = 0 count as a move.
  float lastX = -1, dragReleaseX = -1;
  // The condition is evaluated as frames go by. Button, key and touch transitions last a single
  // frame, so they are gathered with |= instead of being read at the end.
  h.RunUntil([&] {
    tapDown |= Input::GetMouseButtonDown(0) && Input::MousePosition().x == 640.0f;
    tapUp |= Input::GetMouseButtonUp(0) && Input::MousePosition().x == 640.0f;
    // Counting just the frames in which x has grown shows that the drag advances in steps rather
    // than in one jump.
    if (Input::GetMouseButton(0) && Input::MousePosition().y == 0.0f && Input::MousePosition().x > lastX) {
      lastX = Input::MousePosition().x;
      ++dragMoves;
    }
    if (Input::GetMouseButtonUp(0) && Input::MousePosition().y == 0.0f)
      dragReleaseX = Input::MousePosition().x;
    backDown |= Input::GetBackKeyDown();
    for (const Touch& t : Input::Touches()) touchBegan |= t.fingerId == 2 && t.phase == ETouchPhase::Began;
    return h.GetEngine().IsQuitRequested();
  });
  EXPECT_TRUE(tapDown);
  EXPECT_TRUE(tapUp);
  // Half a second at 60 frames per second is 30 frames; 25 leaves room at both ends.
  EXPECT_GE(dragMoves, 25);  // about one move per frame over half a second
  EXPECT_GT(lastX, 90.0f);
  EXPECT_FLOAT_EQ(dragReleaseX, 100.0f);
  EXPECT_TRUE(touchBegan);
  EXPECT_TRUE(backDown);
  EXPECT_EQ(shots, std::vector<std::string>{"shot.png"});
  EXPECT_TRUE(player.Finished());
  // Quit is carried out by the first frame that reaches 3 s, so the clock may be off by up to one
  // frame.
  EXPECT_NEAR(Time::UnscaledTime(), 3.0, 1.0 / 60 + 1e-6);
}

TEST(ScriptPlayer, OnATouchScreenThePointerIsAFingerAndSwipesAndPinchesMoveEveryFrame) {
  TestHarness h({.touchScreen = true});
  ScriptError error;
  auto script = InputScript::Parse(
      "at 0.5 tap 640 360\nat 1 swipe 100 700 600 700 0.5\nat 2 pinch 640 360 100 300 0.5\nat 3 quit", &error);
  ASSERT_TRUE(script) << error.Message();
  // No screenshot step in this script, so no callback is given.
  ScriptPlayer& player = ScriptPlayer::Install(h.GetEngine(), *script, nullptr);
  std::vector<ETouchPhase> tap;
  int swipeMoves = 0, pinchFrames = 0;
  float swipeEnd = -1, spreadEnd = -1;
  h.RunUntil([&] {
    // The same tap step that presses the mouse on a desktop must arrive purely as a touch here.
    EXPECT_FALSE(Input::GetMouseButton(0));
    const std::vector<Touch> touches = Input::Touches();
    for (const Touch& t : touches) {
      // Gestures are told apart by place: the tap sits at (640, 360), the swipe runs along y = 720
      // - 700 = 20, and the pinch fingers stay at least 50 away from x 640.
      if (t.position.y == 360 && t.position.x == 640) tap.push_back(t.phase);
      if (t.position.y == 20 && t.phase == ETouchPhase::Moved) ++swipeMoves;
      if (t.position.y == 20 && t.phase == ETouchPhase::Ended) swipeEnd = t.position.x;
    }
    // Two fingers are down together only during the pinch. They move symmetrically about 640, so
    // their x values add up to 1280 at any spread.
    if (touches.size() == 2) {
      ++pinchFrames;
      EXPECT_FLOAT_EQ(touches[0].position.x + touches[1].position.x, 1280.0f);
      spreadEnd = touches[1].position.x - touches[0].position.x;
    }
    return h.GetEngine().IsQuitRequested();
  });
  // The tap takes two frames, one for each phase.
  EXPECT_EQ(tap, (std::vector<ETouchPhase>{ETouchPhase::Began, ETouchPhase::Ended}));
  EXPECT_GE(swipeMoves, 25);  // about one move per frame over half a second
  EXPECT_FLOAT_EQ(swipeEnd, 600.0f);
  EXPECT_GE(pinchFrames, 30);
  EXPECT_FLOAT_EQ(spreadEnd, 300.0f);
  EXPECT_TRUE(player.Finished());
}

}  // namespace
}  // namespace tulvi::engine
