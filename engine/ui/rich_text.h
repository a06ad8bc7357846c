#pragma once
// Simple rich text: <color=#RRGGBB>, <color=#RRGGBBAA> or <color=red>...</color>, <b>...</b>,
// <i>...</i> and <link="address">...</link> (also <link=address>). Tags nest; a tag that is not one of
// these, or that is not closed properly, stays in the text as typed.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace tulvi::engine {

struct TextRun {
  std::string text;            // UTF-8, may contain '\n'
  std::optional<Color> color;  // none: the text's own colour
  bool bold = false;
  bool italic = false;
  int link = -1;  // index into RichText::links, -1 outside links
};

struct RichText {
  std::vector<TextRun> runs;
  std::vector<std::string> links;  // the address of each link, in order

  // Splits markup into runs; with rich off the whole string is one plain run.
  static RichText Parse(std::string_view markup, bool rich = true);
  // The text without tags.
  std::string PlainText() const;
  // Parses "#RGB"-style hex colours (#RRGGBB, #RRGGBBAA) and a few names; nullopt otherwise.
  static std::optional<Color> ParseColor(std::string_view value);
};

}  // namespace tulvi::engine
