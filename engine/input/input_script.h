#pragma once
// InputScript: a text file of timed input steps for demos and end-to-end runs, one step per line:
//
//   at T tap X Y                      press and release the pointer at (X, Y)
//   at T press X Y / at T release X Y
//   at T drag X1 Y1 X2 Y2 DURATION    press at 1, move in a straight line for DURATION s, release at 2
//   at T touch ID down|move|up X Y    finger ID (0 to 1000)
//   at T swipe X1 Y1 X2 Y2 DURATION   a finger down at 1, moving every frame for DURATION s, up at 2
//   at T pinch CX CY D1 D2 DURATION   two fingers on a level line through (CX, CY), D1 pixels apart at
//                                     first and D2 at the end, moving every frame for DURATION s
//   at T key back                     the back key (Escape)
//   at T screenshot FILE              the rest of the line is the file name
//   at T quit
//
// T and DURATION are seconds (T counted from the start of the run); X, Y and D are pixels of the 1280 x
// 720 reference view, origin at the top-left. '#' starts a comment; blank lines are skipped. Steps must
// come in time order, and the pointer and each finger must be used consistently (no release without a
// press, no tap during a drag, no finger down twice). Parsing checks everything, so that a bad line stops
// the run before any step plays.
//
// The pointer (tap, press, release, drag) is the mouse's left button; on a touch-only screen, which has
// no mouse, it is a finger. That finger, and the fingers of swipes and pinches, are the lowest ids that
// no touch step of the script names and that are not down at the time (0, then 1, in a script without
// touch steps).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/math.h"

namespace tulvi::engine {

enum class EScriptStep {
  Tap,
  Press,
  Release,
  Drag,
  TouchDown,
  TouchMove,
  TouchUp,
  Swipe,
  Pinch,
  BackKey,
  Screenshot,
  Quit
};

struct ScriptStep {
  int line = 0;  // 1-based line in the file
  double time = 0;
  EScriptStep kind = EScriptStep::Tap;
  // Reference pixels: the point of taps, presses, releases and touches, the start of drags and swipes,
  // the centre of pinches.
  Vector2 from{0, 0};
  Vector2 to{0, 0};  // end of a drag or a swipe
  double duration = 0;
  // Pinches: the distance between the two fingers at the start and at the end (reference pixels).
  float spreadFrom = 0;
  float spreadTo = 0;
  // Touch steps: the finger named. Swipes, pinches (the left finger) and the pointer's steps (when they
  // are played on a touch-only screen): the finger chosen for them.
  int fingerId = 0;
  int secondFingerId = -1;  // pinches: the right finger
  std::string file;

  // Whether the step lasts `duration` (drags, swipes, pinches).
  bool IsMotion() const;
  // Where the fingers of a pinch are at its start (t 0) and end (t 1): left and right.
  std::pair<Vector2, Vector2> PinchFingersAt(float t) const;
};

struct ScriptError {
  int line = 0;
  std::string reason;
  // "line 3: unknown step 'tapp'"
  std::string Message() const;
};

class InputScript {
 public:
  // The steps of text, or nullopt with the first error in *error.
  static std::optional<InputScript> Parse(std::string_view text, ScriptError* error);
  // Reads and parses a file; an unreadable file is an error of line 0.
  static std::optional<InputScript> LoadFile(const std::filesystem::path& file, ScriptError* error);

  const std::vector<ScriptStep>& Steps() const { return _steps; }
  // Time at which the last step ends (a drag ends after its duration).
  double EndTime() const;

 private:
  std::vector<ScriptStep> _steps;
};

}  // namespace tulvi::engine
