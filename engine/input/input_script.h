#pragma once
// InputScript: a text file of timed input steps for demos and end-to-end runs, one step per line:
//
//   at T tap X Y                      press and release the mouse at (X, Y)
//   at T press X Y / at T release X Y
//   at T drag X1 Y1 X2 Y2 DURATION    press at 1, move in a straight line for DURATION s, release at 2
//   at T touch ID down|move|up X Y    finger ID (0 or more)
//   at T key back                     the back key (Escape)
//   at T screenshot FILE              the rest of the line is the file name
//   at T quit
//
// T and DURATION are seconds (T counted from the start of the run); X and Y are pixels of the 1280 x 720
// reference view, origin at the top-left. '#' starts a comment; blank lines are skipped. Steps must come
// in time order, and the mouse and each finger must be used consistently (no release without a press,
// no tap during a drag, no finger down twice). Parsing checks everything, so that a bad line stops the
// run before any step plays.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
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
  BackKey,
  Screenshot,
  Quit
};

struct ScriptStep {
  int line = 0;  // 1-based line in the file
  double time = 0;
  EScriptStep kind = EScriptStep::Tap;
  Vector2 from{0, 0};  // reference pixels; the only point of taps, presses, releases and touches
  Vector2 to{0, 0};    // end of a drag
  double duration = 0;
  int fingerId = 0;
  std::string file;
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
