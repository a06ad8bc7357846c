/*
 * Parses an XML document into a hash map of keys and raw values, then serves look-ups from it.
 * Values are stored as written; Get expands the line breaks on each call, while Find hands out the
 * raw text.
 */
#include "game/localize/text_table.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/io/xml_document.h"

namespace tulvi::game::localize {

using engine::Log;

TextTable TextTable::Read(std::string_view xml, std::string_view what) {
  TextTable table;
  auto document = engine::XmlDocument::ParseOrNull(xml, what);
  if (!document) return table;
  const engine::XmlElement data = document->FindFirst("data");
  if (!data) {
    Log::Warning("{}: no \"data\" element; the table is empty", what);
    return table;
  }
  for (const engine::XmlElement& entry : data.Children()) {
    std::string key(entry.LocalName());
    // Add receives a copy of the key, because the warning below still prints it.
    if (!table.Add(key, entry.InnerText())) {
      Log::Warning("{}: the key \"{}\" appears again; its first text is kept", what, key);
    }
  }
  return table;
}

std::string TextTable::Get(std::string_view key) const {
  const std::string* value = Find(key);
  return value ? ExpandLineBreaks(*value) : std::string();
}

const std::string* TextTable::Find(std::string_view key) const {
  auto it = _values.find(key);
  return it == _values.end() ? nullptr : &it->second;
}

bool TextTable::Add(std::string key, std::string value) {
  // try_emplace leaves an existing entry untouched, which is what keeps the first text of a
  // repeated key.
  return _values.try_emplace(std::move(key), std::move(value)).second;
}

std::string TextTable::ExpandLineBreaks(std::string_view text) {
  size_t at = text.find("\\n");
  if (at == std::string_view::npos) return std::string(text);
  std::string out;
  out.reserve(text.size());
  size_t from = 0;
  while (at != std::string_view::npos) {
    out.append(text, from, at - from);
    out += '\n';
    // Skips both characters of the mark. For the four characters a, backslash, n, b the mark is at
    // 1, so "a" and a break are written and copying resumes at 3 with "b".
    from = at + 2;
    at = text.find("\\n", from);
  }
  out.append(text, from);
  return out;
}

}  // namespace tulvi::game::localize
