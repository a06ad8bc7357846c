// Any bytes as label text (texts come from the content bundle and from the server): parsed as rich text
// and laid out with wrapping, and cut with an ellipsis; the text without tags is never longer than the
// markup.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/log.h"
#include "engine/ui/font.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text_layout.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tulvi::engine::Log::SetConsole(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tulvi::engine;
  if (size > 4096) return 0;
  const std::string_view markup(reinterpret_cast<const char*>(data), size);
  const RichText rich = RichText::Parse(markup);
  if (rich.PlainText().size() > size) __builtin_trap();
  for (const TextRun& r : rich.runs)
    if (r.link >= static_cast<int>(rich.links.size())) __builtin_trap();
  if (auto font = Font::Default()) {
    const TextLayout layout = TextLayout::Build(*font, rich, {16, 1.0f, true, 120});
    for (const LaidOutRun& r : layout.runs)
      if (r.line < 0 || r.line >= layout.LineCount()) __builtin_trap();
    // Unwrapped lines cut with an ellipsis keep to their lines and styles.
    const TextLayout cut = TextLayout::Build(*font, rich, {16, 1.0f, false, 0, 60});
    for (const LaidOutRun& r : cut.runs)
      if (r.line < 0 || r.line >= cut.LineCount() || r.source < 0 ||
          r.source >= static_cast<int>(rich.runs.size()))
        __builtin_trap();
  }
  return 0;
}
