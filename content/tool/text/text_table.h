#pragma once
// A text table as the game reads it: an XML document whose root "data" holds one element per key, the
// element's text being the value ("\n" written as backslash and n). Used to check the sources before they
// are bundled.
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tulvi::content {

struct TextTable {
  std::vector<std::string> keys;              // in document order
  std::map<std::string, std::string> values;  // key -> inner text as written
};

// Parses a table; nullopt with error (file and reason) when it is not XML, has no root "data", repeats a
// key or has an empty value.
std::optional<TextTable> ReadTextTable(const std::filesystem::path& file, std::string& error);
std::optional<TextTable> ParseTextTable(const std::string& xml, const std::string& name, std::string& error);

// The "{n}" placeholders a text uses.
std::set<int> Placeholders(const std::string& text);

// Differences between two languages' tables of the same texts: keys missing on either side and keys whose
// placeholders differ. Empty when they match.
std::vector<std::string> CompareTables(const TextTable& a, const std::string& aName, const TextTable& b,
                                       const std::string& bName);

}  // namespace tulvi::content
