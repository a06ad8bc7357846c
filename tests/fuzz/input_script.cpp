// Any bytes as an input script: parsed whole, never crashing; an accepted script has its steps in time
// order, every point (pinch fingers included) inside the reference view, and no chosen finger that a
// touch step names.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string_view>

#include "engine/core/log.h"
#include "engine/input/input_script.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tulvi::engine::Log::SetConsole(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tulvi::engine;
  ScriptError error;
  auto script = InputScript::Parse(std::string_view(reinterpret_cast<const char*>(data), size), &error);
  if (!script) return 0;
  auto inside = [](Vector2 p) { return p.x >= 0 && p.x <= 1280 && p.y >= 0 && p.y <= 720; };
  std::set<int> named, chosen;
  double last = 0;
  for (const ScriptStep& s : script->Steps()) {
    if (s.time < last || !inside(s.from)) __builtin_trap();
    if ((s.kind == EScriptStep::Drag || s.kind == EScriptStep::Swipe) && !inside(s.to)) __builtin_trap();
    if (s.kind == EScriptStep::Pinch) {
      for (float t : {0.0f, 1.0f}) {
        const auto [left, right] = s.PinchFingersAt(t);
        if (!inside(left) || !inside(right)) __builtin_trap();
      }
      chosen.insert(s.secondFingerId);
    }
    if (s.kind == EScriptStep::TouchDown || s.kind == EScriptStep::TouchMove || s.kind == EScriptStep::TouchUp)
      named.insert(s.fingerId);
    else if (s.IsMotion() || s.kind == EScriptStep::Tap || s.kind == EScriptStep::Press ||
             s.kind == EScriptStep::Release)
      chosen.insert(s.fingerId);
    last = s.time;
  }
  for (int id : chosen)
    if (named.count(id)) __builtin_trap();
  return 0;
}
