#pragma once
// Settings: the typed key-value configuration of a run. Values come from the JSON settings file
// (--settings FILE) and are overridden by command-line options; code reads them with a default.
// Nested JSON objects flatten to dotted keys ({"server": {"url": ...}} is "server.url"). Reads convert
// between types where the text allows it (the command line gives text); a value of the wrong type is
// logged once and the default is used. The README lists the keys. Main thread only.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace tulvi::engine {

class Settings {
 public:
  // The settings of this run (filled at start-up by the launcher, read by everyone).
  static Settings& Global();

  // Reads a JSON object from a file; its keys replace existing ones. On failure returns false, sets error
  // (when given) and changes nothing.
  bool LoadFile(const std::filesystem::path& file, std::string* error = nullptr);
  bool LoadJson(std::string_view text, std::string* error = nullptr);
  // Copies every key of other over this one.
  void Merge(const Settings& other);

  bool Has(std::string_view key) const;
  void Remove(std::string_view key);
  void Clear() { _values.clear(); }
  std::vector<std::string> Keys() const;

  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  int GetInt(std::string_view key, int fallback = 0) const;
  int64_t GetInt64(std::string_view key, int64_t fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0) const;
  double GetDouble(std::string_view key, double fallback = 0) const;
  // true/false, 1/0, yes/no, on/off.
  bool GetBool(std::string_view key, bool fallback = false) const;
  // A JSON array (items as text), or a single value as a one-item list.
  std::vector<std::string> GetStringList(std::string_view key, std::vector<std::string> fallback = {}) const;

  void SetString(std::string key, std::string value);
  void SetInt(std::string key, int64_t value);
  void SetFloat(std::string key, double value);
  void SetBool(std::string key, bool value);
  void SetStringList(std::string key, std::vector<std::string> values);
  // Adds one item to a list value (creating it; a single value becomes the first item).
  void Append(std::string key, std::string value);

 private:
  const nlohmann::json* Find(std::string_view key) const;
  void Flatten(const std::string& prefix, const nlohmann::json& object);
  void WarnType(std::string_view key, const char* wanted) const;

  std::map<std::string, nlohmann::json, std::less<>> _values;
  mutable std::set<std::string, std::less<>> _warned;
};

}  // namespace tulvi::engine
