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
  ASSERT_EQ(s.size(), 10u);
  EXPECT_EQ(s[0].kind, EScriptStep::Tap);
  EXPECT_EQ(s[0].from, Vector2(640, 360));
  EXPECT_EQ(s[1].line, 3);
  EXPECT_EQ(s[3].kind, EScriptStep::Drag);
  EXPECT_EQ(s[3].to, Vector2(600, 100));
  EXPECT_DOUBLE_EQ(s[3].duration, 0.5);
  EXPECT_EQ(s[5].kind, EScriptStep::TouchMove);
  EXPECT_EQ(s[7].kind, EScriptStep::BackKey);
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
  };
  for (const Case& c : cases) {
    ScriptError error;
    EXPECT_FALSE(InputScript::Parse(c.text, &error)) << c.text;
    EXPECT_EQ(error.line, c.line) << c.text;
    EXPECT_EQ(error.reason, c.reason) << c.text;
  }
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
  auto script = InputScript::Parse(
      "at 0.5 tap 640 360\nat 1 drag 0 720 100 720 0.5\nat 2 touch 2 down 10 710\nat 2.1 touch 2 up 10 "
      "710\nat 2.5 key back\nat 3 screenshot shot.png\nat 3 quit",
      &error);
  ASSERT_TRUE(script) << error.Message();
  std::vector<std::string> shots;
  ScriptPlayer& player = ScriptPlayer::Install(h.GetEngine(), *script, [&](const std::string& f) {
    shots.push_back(f);
    return true;
  });
  bool tapDown = false, tapUp = false, backDown = false, touchBegan = false;
  int dragMoves = 0;
  float lastX = -1, dragReleaseX = -1;
  h.RunUntil([&] {
    tapDown |= Input::GetMouseButtonDown(0) && Input::MousePosition().x == 640.0f;
    tapUp |= Input::GetMouseButtonUp(0) && Input::MousePosition().x == 640.0f;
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
  EXPECT_GE(dragMoves, 25);  // about one move per frame over half a second
  EXPECT_GT(lastX, 90.0f);
  EXPECT_FLOAT_EQ(dragReleaseX, 100.0f);
  EXPECT_TRUE(touchBegan);
  EXPECT_TRUE(backDown);
  EXPECT_EQ(shots, std::vector<std::string>{"shot.png"});
  EXPECT_TRUE(player.Finished());
  EXPECT_NEAR(Time::UnscaledTime(), 3.0, 1.0 / 60 + 1e-6);
}

}  // namespace
}  // namespace tulvi::engine
