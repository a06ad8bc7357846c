/*
 * Rewrites the text in one pass from left to right, adding colour tags around link labels and
 * copying the rest unchanged.
 */
#include "game/popup/link_style.h"

#include <fmt/format.h>

namespace tulvi::game::popup {

std::string LinkStyle::Colorize(std::string_view text, const engine::Color& color) {
  const engine::Color32 c = engine::Color32::From(color);
  const std::string open = fmt::format("<color=#{:02X}{:02X}{:02X}>", c.r, c.g, c.b);
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    const size_t start = text.find("<link", i);
    if (start == std::string_view::npos) break;
    const size_t tagEnd = text.find('>', start);
    const size_t close = tagEnd == std::string_view::npos ? tagEnd : text.find("</link>", tagEnd);
    // A link without its end stops the search; the last append copies the remainder as it is.
    if (close == std::string_view::npos) break;
    out.append(text.substr(i, tagEnd + 1 - i));
    const std::string_view label = text.substr(tagEnd + 1, close - tagEnd - 1);
    // Only a colour tag at the very start of the label counts.
    if (label.starts_with("<color")) {
      out.append(label);
    } else {
      out.append(open).append(label).append("</color>");
    }
    out.append("</link>");
    // 7 is the length of the closing link tag.
    i = close + 7;
  }
  out.append(text.substr(i));
  return out;
}

}  // namespace tulvi::game::popup
