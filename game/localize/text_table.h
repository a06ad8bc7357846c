#pragma once
// TextTable: the texts of one language, read from the XML of a text asset. The root element "data" holds
// one child element per text: its local name is the key, its inner text the value. In values the two
// characters backslash and n stand for a line break; they are turned into one when a text is handed out.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tulvi::game::localize {

class TextTable {
 public:
  // Reads the document; a text that is not XML or has no "data" element gives an empty table (logged).
  // what names the document in log lines. A repeated key keeps its first value (logged).
  static TextTable Read(std::string_view xml, std::string_view what = "text table");

  // The value with each backslash-n turned into a line break; empty when there is no such key.
  std::string Get(std::string_view key) const;
  // The value as written in the document; null when there is no such key.
  const std::string* Find(std::string_view key) const;
  bool Contains(std::string_view key) const { return Find(key) != nullptr; }
  size_t Size() const { return _values.size(); }
  bool Empty() const { return _values.empty(); }

  // Adds a text unless the key is taken; false when it was.
  bool Add(std::string key, std::string value);

  // Each backslash followed by n becomes a line break.
  static std::string ExpandLineBreaks(std::string_view text);

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
  };
  std::unordered_map<std::string, std::string, Hash, std::equal_to<>> _values;
};

}  // namespace tulvi::game::localize
