/*
 * Parses text tables from XML and checks that two of them agree. ReadTextTable loads a file and
 * hands it to ParseTextTable, which takes each element under the root as one entry, its name being
 * the key. CompareTables then uses Placeholders to find translations whose numbered slots differ.
 * Parsing stops at the first error, but comparing collects all problems.
 */
#include "content/tool/text/text_table.h"

#include <fstream>
#include <sstream>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <pugixml.hpp>

namespace tulvi::content {
namespace {

// Inner text with markup reduced to its text, as the game reads it.
std::string InnerText(const pugi::xml_node& node) {
  // Recursion keeps the text in document order: "Hi <b>you</b>!" becomes "Hi you!".
  std::string text;
  for (const pugi::xml_node& child : node.children()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
      text += child.value();
    else if (child.type() == pugi::node_element)
      text += InnerText(child);
  }
  return text;
}

}  // namespace

std::optional<TextTable> ParseTextTable(const std::string& xml, const std::string& name, std::string& error) {
  pugi::xml_document doc;
  pugi::xml_parse_result parsed =
      doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!parsed) {
    error = fmt::format("{}: not XML ({} at byte {})", name, parsed.description(), parsed.offset);
    return std::nullopt;
  }
  pugi::xml_node root = doc.document_element();
  if (std::string(root.name()) != "data") {
    error = fmt::format("{}: the root element is \"{}\", not \"data\"", name, root.name());
    return std::nullopt;
  }
  TextTable table;
  for (const pugi::xml_node& entry : root.children()) {
    // Text lying directly between the entries is ignored.
    if (entry.type() != pugi::node_element) continue;
    std::string key = entry.name();
    if (table.values.count(key) != 0) {
      error = fmt::format("{}: the key \"{}\" appears twice", name, key);
      return std::nullopt;
    }
    std::string value = InnerText(entry);
    // Whitespace alone counts as no text, but a value that passes is stored untrimmed.
    if (value.find_first_not_of(" \t\r\n") == std::string::npos) {
      error = fmt::format("{}: the key \"{}\" has no text", name, key);
      return std::nullopt;
    }
    // keys keeps the file's order; both members are filled together, so every key listed has a
    // value.
    table.keys.push_back(key);
    table.values[key] = value;
  }
  return table;
}

std::optional<TextTable> ReadTextTable(const std::filesystem::path& file, std::string& error) {
  // Binary mode keeps the bytes unchanged, so the byte offset in a parse error fits the file.
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file.string() + ": cannot be read";
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  return ParseTextTable(text.str(), file.string(), error);
}

// Collects one- or two-digit numbers in braces: "{0} of {12}" gives 0 and 12, while "{name}" and
// "{123}" are passed over. As a set, it ignores order and repeats, so a translation may rearrange
// its slots.
std::set<int> Placeholders(const std::string& text) {
  std::set<int> found;
  // The search resumes just after the opening brace, not after the closing one, so "{{1}}" still
  // yields 1.
  for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
    size_t close = text.find('}', open);
    if (close == std::string::npos) break;
    std::string inner = text.substr(open + 1, close - open - 1);
    if (!inner.empty() && inner.size() < 3 && inner.find_first_not_of("0123456789") == std::string::npos)
      found.insert(std::stoi(inner));
  }
  return found;
}

// An empty result means the tables match. This first pass reports keys that b lacks and differing
// placeholders.
std::vector<std::string> CompareTables(const TextTable& a, const std::string& aName, const TextTable& b,
                                       const std::string& bName) {
  std::vector<std::string> problems;
  for (const std::string& key : a.keys) {
    auto other = b.values.find(key);
    if (other == b.values.end()) {
      problems.push_back(fmt::format("\"{}\" is in {} but not in {}", key, aName, bName));
      continue;
    }
    auto pa = Placeholders(a.values.at(key)), pb = Placeholders(other->second);
    if (pa != pb)
      problems.push_back(fmt::format("\"{}\" uses placeholders {{{}}} in {} but {{{}}} in {}", key,
                                     fmt::join(pa, ","), aName, fmt::join(pb, ","), bName));
  }
  // Shared keys were compared above, so only keys missing from a remain to be found.
  for (const std::string& key : b.keys)
    if (a.values.count(key) == 0)
      problems.push_back(fmt::format("\"{}\" is in {} but not in {}", key, bName, aName));
  return problems;
}

}  // namespace tulvi::content
