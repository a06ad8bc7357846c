/*
 * Turns script text into timed steps and refuses the whole script at its first error. Parse cuts
 * the text into lines and hands each non-blank one to ParseStep, which reads it word by word
 * through a LineParser. The steps then go in order through one DeviceCheck, which remembers what
 * the mouse and the fingers are doing and writes the chosen finger ids into the steps. That second
 * pass has to wait until all lines are read, because a choice depends on the ids named by touch
 * steps further down.
 */
#include "engine/input/input_script.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <fmt/format.h>

namespace tulvi::engine {
namespace {

constexpr float VIEW_W = 1280.0f;
constexpr float VIEW_H = 720.0f;

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

// '\r' counts as space here, so lines that end in "\r\n" parse like those that end in "\n".
std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

// Splits off the next word; `rest` keeps what follows.
std::string_view NextWord(std::string_view& rest) {
  rest = Trim(rest);
  size_t end = 0;
  while (end < rest.size() && !IsSpace(rest[end])) ++end;
  std::string_view word = rest.substr(0, end);
  rest = Trim(rest.substr(end));
  return word;
}

// Accepts a word only when all of it is a finite number: "12px" stops before the end of the word,
// and "inf" or "nan", which from_chars reads, fail the isfinite test. The range checks of the
// callers rely on this, since a NaN would pass comparisons such as x < 0.
bool ParseNumber(std::string_view word, double& out) {
  if (word.empty()) return false;
  const char* first = word.data();
  // from_chars takes a leading minus but not a plus, so the plus is stepped over first.
  if (*first == '+') ++first;
  auto [ptr, ec] = std::from_chars(first, word.data() + word.size(), out);
  return ec == std::errc() && ptr == word.data() + word.size() && std::isfinite(out);
}

// Reads one step from left to right; each read takes its word off _rest. The views point into the
// script text, which must outlive the parser.
class LineParser {
 public:
  LineParser(int line, std::string_view rest, ScriptError* error) : _line(line), _rest(rest), _error(error) {}

  // Returns false so that a caller can report and leave in one statement. A null error pointer
  // just drops the reason.
  bool Fail(std::string reason) {
    if (_error) *_error = ScriptError{_line, std::move(reason)};
    return false;
  }

  bool Word(std::string_view what, std::string_view& out) {
    out = NextWord(_rest);
    if (out.empty()) return Fail(fmt::format("missing {}", what));
    return true;
  }

  bool Number(std::string_view what, double& out) {
    std::string_view w;
    if (!Word(what, w)) return false;
    if (!ParseNumber(w, out)) return Fail(fmt::format("{} '{}' is not a number", what, w));
    return true;
  }

  bool Point(Vector2& out) {
    double x, y;
    if (!Number("x", x) || !Number("y", y)) return false;
    // The edges belong to the view: x = 1280 passes and 1280.5 fails. The test runs on the
    // doubles, before they are narrowed to float.
    if (x < 0 || x > VIEW_W || y < 0 || y > VIEW_H)
      return Fail(fmt::format("point ({}, {}) is outside the 1280 x 720 view", x, y));
    out = {static_cast<float>(x), static_cast<float>(y)};
    return true;
  }

  bool Duration(double& out) {
    if (!Number("duration", out)) return false;
    if (out < 0) return Fail(fmt::format("duration {} is negative", out));
    return true;
  }

  bool End() {
    // Names just the first leftover word: "at 1 quit now please" complains about 'now'.
    if (!_rest.empty()) return Fail(fmt::format("unexpected '{}' at the end of the step", NextWord(_rest)));
    return true;
  }

  std::string_view Rest() const { return _rest; }

 private:
  int _line;
  std::string_view _rest;
  ScriptError* _error;
};

// Checks that the pointer and the fingers are used in a sensible order, and chooses the fingers of the
// pointer's steps, swipes and pinches.
class DeviceCheck {
 public:
  explicit DeviceCheck(std::set<int> named) : _named(std::move(named)) {}

  // Takes the steps in time order, since it keeps one running state and frees fingers by the time
  // of the current step. It fills in the finger ids of s, except for touch steps, which name their
  // own.
  bool Check(ScriptStep& s, ScriptError* error) {
    auto fail = [&](std::string reason) {
      if (error) *error = ScriptError{s.line, std::move(reason)};
      return false;
    };
    // Has to come before the switch, so that Choose can hand out again the fingers whose time is
    // over.
    std::erase_if(_chosen, [&](const auto& entry) { return entry.second.FreeAt(s.time); });
    const bool pointerStep = s.kind == EScriptStep::Tap || s.kind == EScriptStep::Press ||
                             s.kind == EScriptStep::Release || s.kind == EScriptStep::Drag;
    // A drag at 1 lasting 2 s ends at 3: a tap at 2.9 fails and a tap at 3 passes. Swipes, pinches
    // and touch steps are not held up by a drag.
    if (pointerStep && s.time < _dragEnd)
      return fail(fmt::format("the mouse is busy with the drag of line {} until {}", _dragLine, _dragEnd));
    switch (s.kind) {
      case EScriptStep::Tap:
      case EScriptStep::Drag:
        if (_pressLine) return fail(fmt::format("the mouse is still pressed since line {}", _pressLine));
        if (s.kind == EScriptStep::Drag) {
          _dragEnd = s.time + s.duration;
          _dragLine = s.line;
          s.fingerId = Choose({s.time + s.duration, false});
        } else {
          // Released on the next frame: the finger is busy at the tap's own time too.
          s.fingerId = Choose({s.time, true});
        }
        return true;
      case EScriptStep::Press:
        if (_pressLine) return fail(fmt::format("the mouse is already pressed since line {}", _pressLine));
        _pressLine = s.line;
        // The time of the release is not known yet, so the finger is booked without an end and
        // kept in _pressFinger. The release step takes the same id and gives it back.
        s.fingerId = _pressFinger = Choose({FOREVER, false});
        return true;
      case EScriptStep::Release:
        if (!_pressLine) return fail("release without a press");
        _pressLine = 0;
        s.fingerId = _pressFinger;
        _chosen.erase(_pressFinger);
        return true;
      case EScriptStep::Swipe:
        s.fingerId = Choose({s.time + s.duration, false});
        return true;
      case EScriptStep::Pinch:
        s.fingerId = Choose({s.time + s.duration, false});
        // The first call has already booked the left finger, so this one gets a different, higher
        // id.
        s.secondFingerId = Choose({s.time + s.duration, false});
        return true;
      case EScriptStep::TouchDown:
        if (_fingers.count(s.fingerId))
          return fail(
              fmt::format("finger {} is already down since line {}", s.fingerId, _fingers[s.fingerId]));
        _fingers[s.fingerId] = s.line;
        return true;
      case EScriptStep::TouchMove:
      case EScriptStep::TouchUp:
        if (!_fingers.count(s.fingerId)) return fail(fmt::format("finger {} is not down", s.fingerId));
        if (s.kind == EScriptStep::TouchUp) _fingers.erase(s.fingerId);
        return true;
      default:
        return true;
    }
  }

 private:
  static constexpr double FOREVER = 1e300;
  // Until when a chosen finger is busy; a tap's finger also at that time itself.
  struct Busy {
    double until;
    bool inclusive;
    // A tap at 2 keeps its finger at 2 and frees it for any later time; a swipe that ends at 3
    // frees its finger for a step at 3.
    bool FreeAt(double t) const { return inclusive ? t > until : t >= until; }
  };
  // The lowest finger id that no touch step names and that is not busy.
  int Choose(Busy busy) {
    // With finger 0 named by a touch step and 1 busy, the result is 2. The search ends because
    // both sets are finite.
    int id = 0;
    while (_named.count(id) || _chosen.count(id)) ++id;
    _chosen[id] = busy;
    return id;
  }

  // Line of the open press; 0 means none, which works because script lines count from 1.
  int _pressLine = 0;
  int _pressFinger = 0;
  // Starts below zero, so that a first step at time 0 does not count as busy.
  double _dragEnd = -1;
  int _dragLine = 0;
  std::map<int, int> _fingers;  // named fingers down: the line that put them down
  std::map<int, Busy> _chosen;  // chosen fingers in use
  std::set<int> _named;
};

// Fills step from one line that is already trimmed and free of comments. The && chains read the
// words in the order they are written and stop at the first failure, so the error kept is the
// leftmost one. On false, step may be half filled and must not be used.
bool ParseStep(int lineNumber, std::string_view text, ScriptStep& step, ScriptError* error) {
  LineParser p(lineNumber, text, error);
  step.line = lineNumber;
  std::string_view word;
  if (!p.Word("'at'", word)) return false;
  if (word != "at") return p.Fail(fmt::format("a step starts with 'at', not '{}'", word));
  if (!p.Number("time", step.time)) return false;
  if (step.time < 0) return p.Fail(fmt::format("time {} is negative", step.time));
  if (!p.Word("step", word)) return false;
  if (word == "tap" || word == "press" || word == "release") {
    step.kind =
        word == "tap" ? EScriptStep::Tap : (word == "press" ? EScriptStep::Press : EScriptStep::Release);
    return p.Point(step.from) && p.End();
  }
  if (word == "drag" || word == "swipe") {
    step.kind = word == "drag" ? EScriptStep::Drag : EScriptStep::Swipe;
    return p.Point(step.from) && p.Point(step.to) && p.Duration(step.duration) && p.End();
  }
  if (word == "pinch") {
    step.kind = EScriptStep::Pinch;
    double from, to;
    if (!p.Point(step.from) || !p.Number("distance", from) || !p.Number("distance", to)) return false;
    auto leaves = [&](double d) {
      return p.Fail(fmt::format("fingers {} apart around x {} leave the 1280 x 720 view", d, step.from.x));
    };
    for (double d : {from, to}) {
      if (d < 0) return p.Fail(fmt::format("distance {} is negative", d));
      // Rules out huge distances before the casts to float below; one wider than twice the view
      // cannot fit around any centre.
      if (d > 2 * VIEW_W) return leaves(d);
    }
    step.spreadFrom = static_cast<float>(from);
    step.spreadTo = static_cast<float>(to);
    // Checked where the player puts the fingers, in its own arithmetic.
    for (float t : {0.0f, 1.0f}) {
      // The fingers move evenly between the two ends, so testing both ends covers the way between.
      // With the centre at x 100 and a distance of 300, the left finger would be at -50 and the
      // step is refused. The y needs no test, as it is that of the centre, which Point has
      // checked.
      const auto [left, right] = step.PinchFingersAt(t);
      if (!(left.x >= 0 && right.x <= VIEW_W)) return leaves(t == 0 ? from : to);
    }
    return p.Duration(step.duration) && p.End();
  }
  if (word == "touch") {
    double id;
    if (!p.Number("finger id", id)) return false;
    // The range and whole-number tests come before the cast to int: 7.5 and 1001 are refused, 0
    // and 1000 pass.
    if (id < 0 || id != std::floor(id) || id > 1000)
      return p.Fail(fmt::format("finger id {} is not a whole number from 0 to 1000", id));
    step.fingerId = static_cast<int>(id);
    std::string_view action;
    if (!p.Word("touch action", action)) return false;
    if (action == "down")
      step.kind = EScriptStep::TouchDown;
    else if (action == "move")
      step.kind = EScriptStep::TouchMove;
    else if (action == "up")
      step.kind = EScriptStep::TouchUp;
    else
      return p.Fail(fmt::format("touch action '{}' is not down, move or up", action));
    return p.Point(step.from) && p.End();
  }
  if (word == "key") {
    std::string_view key;
    if (!p.Word("key name", key)) return false;
    if (key != "back") return p.Fail(fmt::format("unknown key '{}' (only 'back')", key));
    step.kind = EScriptStep::BackKey;
    return p.End();
  }
  if (word == "screenshot") {
    step.kind = EScriptStep::Screenshot;
    // Takes the whole rest instead of one word, so a name may contain spaces. A '#' cannot be part
    // of it, because Parse has already cut the line there.
    step.file = std::string(p.Rest());
    if (step.file.empty()) return p.Fail("missing file name");
    return true;
  }
  if (word == "quit") {
    step.kind = EScriptStep::Quit;
    return p.End();
  }
  return p.Fail(fmt::format("unknown step '{}'", word));
}

}  // namespace

std::string ScriptError::Message() const {
  return fmt::format("line {}: {}", line, reason);
}

// An empty text, or one of blank lines and comments alone, gives a script without steps and no
// error.
std::optional<InputScript> InputScript::Parse(std::string_view text, ScriptError* error) {
  // The steps up to the first bad line; the fingers are chosen once every named one is known.
  InputScript script;
  std::optional<ScriptError> bad;
  int lineNumber = 0;
  double lastTime = 0;
  while ((!text.empty() || lineNumber == 0) && !bad) {
    ++lineNumber;
    size_t nl = text.find('\n');
    // Without a newline, nl is npos and the substr takes all that is left, so the last line needs
    // no newline at its end.
    std::string_view line = text.substr(0, nl);
    text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
    if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    line = Trim(line);
    // The number has already gone up, so blank and comment lines count and errors point at the
    // true line of the file.
    if (line.empty()) continue;
    ScriptStep step;
    ScriptError stepError;
    // The error goes into a local first: a device error on an earlier line may still take its
    // place in *error.
    if (!ParseStep(lineNumber, line, step, &stepError)) {
      bad = stepError;
    } else if (step.time < lastTime) {
      bad = ScriptError{lineNumber,
                        fmt::format("time {} comes before the previous step's {}", step.time, lastTime)};
    } else {
      lastTime = step.time;
      script._steps.push_back(std::move(step));
    }
  }
  std::set<int> named;
  for (const ScriptStep& s : script._steps) {
    if (s.kind == EScriptStep::TouchDown || s.kind == EScriptStep::TouchMove || s.kind == EScriptStep::TouchUp)
      named.insert(s.fingerId);
  }
  // Errors are told in line order: a device error before the bad line comes first.
  DeviceCheck devices(std::move(named));
  for (ScriptStep& s : script._steps)
    if (!devices.Check(s, error)) return std::nullopt;
  if (bad) {
    if (error) *error = *bad;
    return std::nullopt;
  }
  return script;
}

std::optional<InputScript> InputScript::LoadFile(const std::filesystem::path& file, ScriptError* error) {
  // A folder opens as an empty stream here, which would read as a script without steps.
  std::error_code ec;
  // The overload with ec does not throw. A missing file gives false here and is reported by the
  // stream test below.
  if (std::filesystem::is_directory(file, ec)) {
    if (error) *error = ScriptError{0, fmt::format("'{}' is a folder, not a script", file.string())};
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (error) *error = ScriptError{0, fmt::format("cannot read '{}'", file.string())};
    return std::nullopt;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  // The temporary string lives until Parse returns, and the steps hold no views into it, since a
  // file name is copied into its step.
  return Parse(buffer.str(), error);
}

bool ScriptStep::IsMotion() const {
  return kind == EScriptStep::Drag || kind == EScriptStep::Swipe || kind == EScriptStep::Pinch;
}

// Interpolates the distance and puts half of it on either side of the centre. From 100 to 300
// around x 640, t = 0.5 gives half = 100 and fingers at 540 and 740.
std::pair<Vector2, Vector2> ScriptStep::PinchFingersAt(float t) const {
  const float half = (spreadFrom + (spreadTo - spreadFrom) * t) * 0.5f;
  return {{from.x - half, from.y}, {from.x + half, from.y}};
}

// The last step in the list need not end last: a drag at 1 for 5 s ends at 6, after a quit at 2. A
// script without steps ends at 0.
double InputScript::EndTime() const {
  double end = 0;
  for (const ScriptStep& s : _steps) end = std::max(end, s.time + (s.IsMotion() ? s.duration : 0));
  return end;
}

}  // namespace tulvi::engine
