/*
 * Fills slots in SVG sources and merges shared definitions by plain text search, without parsing
 * any XML. Both functions build a new string, and on failure log against the origin and return
 * nullopt, so no half-filled text gets out.
 */
#include "content/tool/art/svg_template.h"

#include "content/tool/core/files.h"

namespace tulvi::content {

std::optional<std::string> FillTemplate(const std::string& text, const TemplateValues& values,
                                        const std::string& origin) {
  std::string out;
  out.reserve(text.size());
  size_t pos = 0;
  while (true) {
    const size_t open = text.find("{{", pos);
    if (open == std::string::npos) break;
    const size_t close = text.find("}}", open);
    if (close == std::string::npos) {
      Fail(origin, "unclosed {{ slot");
      return std::nullopt;
    }
    // For "a{{X}}b", open is 1 and close is 4, so "a" is copied, the key is the one character at
    // 3, and the scan resumes at 6. Inserted values are not scanned again for slots.
    out.append(text, pos, open - pos);
    const std::string key = text.substr(open + 2, close - open - 2);
    auto it = values.find(key);
    if (it == values.end()) {
      Fail(origin, "no value for slot {{" + key + "}}");
      return std::nullopt;
    }
    out += it->second;
    pos = close + 2;
  }
  out.append(text, pos, std::string::npos);
  return out;
}

std::optional<std::string> InlineDefs(const std::string& document, const std::string& library,
                                      const std::string& origin) {
  const size_t defsOpen = library.find("<defs>");
  // Searching from the end takes in everything up to the last closing tag, which is 7 characters
  // long.
  const size_t defsClose = library.rfind("</defs>");
  const size_t end = document.rfind("</svg>");
  if (defsOpen == std::string::npos || defsClose == std::string::npos || end == std::string::npos) {
    Fail(origin, "expected an SVG document and a <defs> library");
    return std::nullopt;
  }
  std::string out = document.substr(0, end);
  out += library.substr(defsOpen, defsClose + 7 - defsOpen);
  out += document.substr(end);
  return out;
}

}  // namespace tulvi::content
