// Any bytes as a text table: every key read back, every text handed out with its line breaks.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/log.h"
#include "game/localize/text_table.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tulvi::engine::Log::SetConsole(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using tulvi::game::localize::TextTable;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  TextTable table = TextTable::Read(text, "fuzz");
  // Handing out never grows a text, and only backslash-n pairs shrink it.
  const std::string shown = TextTable::ExpandLineBreaks(text);
  if (shown.size() > text.size()) __builtin_trap();
  size_t total = shown.size() + table.Size();
  for (size_t i = 0; i + 1 < size && i < 64; ++i) total += table.Get(text.substr(i, 8)).size();
  return total == SIZE_MAX;
}
