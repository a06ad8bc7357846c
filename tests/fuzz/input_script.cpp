// Any bytes as an input script: parsed whole, never crashing; an accepted script has its steps in time
// order and every point inside the reference view.
#include <cstddef>
#include <cstdint>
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
  double last = 0;
  for (const ScriptStep& s : script->Steps()) {
    if (s.time < last || s.from.x < 0 || s.from.x > 1280 || s.from.y < 0 || s.from.y > 720) __builtin_trap();
    last = s.time;
  }
  return 0;
}
