/*
 * Keeps settings as one flat, sorted map from dotted key to JSON value and converts on read, not
 * on load. Loading parses the text, checks its shape and flattens it into the map that the setters
 * also write to. Typed getters look a key up, directly or through a wider getter, try the
 * conversions they accept, and otherwise warn and return the caller's fallback. The last write to
 * a key wins, so sources with higher priority must be applied later.
 */
#include "engine/core/settings.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/json_text.h"
#include "engine/core/log.h"

namespace tulvi::engine {
namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  // The cast to unsigned char matters: std::tolower is undefined for negative values, which bytes
  // above 0x7F give where char is signed.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string Trim(std::string_view s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  size_t e = s.find_last_not_of(" \t\r\n");
  return b == std::string_view::npos ? std::string() : std::string(s.substr(b, e - b + 1));
}

// The whole trimmed text must be a decimal number that fits 64 bits: " 12 " gives 12, while
// "12px", "1.5", "+5" and an overflowing value give nothing.
std::optional<int64_t> ParseInt(std::string_view text) {
  std::string t = Trim(text);
  int64_t v = 0;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  if (ec != std::errc() || end != t.data() + t.size() || t.empty()) return std::nullopt;
  return v;
}

std::optional<double> ParseDouble(std::string_view text) {
  std::string t = Trim(text);
  if (t.empty()) return std::nullopt;
  std::istringstream in(t);
  // The classic locale keeps "." as the decimal point whatever the process locale is.
  in.imbue(std::locale::classic());
  double v = 0;
  in >> v;
  // Reaching the end of the text proves nothing was left over: "1.5x" stops at the x and is
  // refused.
  if (in.fail() || !in.eof()) return std::nullopt;
  return v;
}

std::optional<bool> ParseBool(std::string_view text) {
  std::string t = Lower(Trim(text));
  if (t == "true" || t == "1" || t == "yes" || t == "on") return true;
  if (t == "false" || t == "0" || t == "no" || t == "off") return false;
  return std::nullopt;
}

// Strings come back raw because dump() would put quotes around them; 5 becomes "5" and true
// becomes "true".
std::string AsText(const nlohmann::json& v) {
  return v.is_string() ? v.get<std::string>() : v.dump();
}

}  // namespace

Settings& Settings::Global() {
  static Settings settings;
  return settings;
}

bool Settings::LoadFile(const std::filesystem::path& file, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot read settings file " + file.string();
    return false;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  std::string inner;
  if (!LoadJson(buffer.str(), &inner)) {
    if (error) *error = "settings file " + file.string() + ": " + inner;
    return false;
  }
  return true;
}

bool Settings::LoadJson(std::string_view text, std::string* error) {
  std::string reason;
  std::optional<nlohmann::json> parsed = JsonText::Parse(text, &reason);
  if (!parsed) {
    if (error) *error = "not valid JSON: " + reason;
    return false;
  }
  const nlohmann::json& doc = *parsed;
  if (!doc.is_object()) {
    if (error) *error = "the top level must be a JSON object";
    return false;
  }
  // Runs only after both checks have passed, so a failed load leaves the stored values untouched.
  Flatten("", doc);
  return true;
}

// Recurses into objects only, so {"a": {"b": 1, "c": [2]}} stores a.b = 1 and a.c = [2]. Arrays
// stay whole, and an empty object adds no key.
void Settings::Flatten(const std::string& prefix, const nlohmann::json& object) {
  for (const auto& [key, value] : object.items()) {
    std::string full = prefix.empty() ? key : prefix + "." + key;
    if (value.is_object()) {
      Flatten(full, value);
    } else {
      _values[full] = value;
    }
  }
}

void Settings::Merge(const Settings& other) {
  for (const auto& [key, value] : other._values) _values[key] = value;
}

bool Settings::Has(std::string_view key) const {
  return Find(key) != nullptr;
}

void Settings::Remove(std::string_view key) {
  if (auto it = _values.find(key); it != _values.end()) _values.erase(it);
}

std::vector<std::string> Settings::Keys() const {
  std::vector<std::string> keys;
  for (const auto& [key, value] : _values) keys.push_back(key);
  return keys;
}

// A stored null counts as missing, so a later source can blank out a key with null and readers get
// their fallback. The pointer refers into the map and must not be kept once the key may be
// removed.
const nlohmann::json* Settings::Find(std::string_view key) const {
  auto it = _values.find(key);
  return it == _values.end() || it->second.is_null() ? nullptr : &it->second;
}

void Settings::WarnType(std::string_view key, const char* wanted) const {
  // Only the first insert of a key succeeds, so repeated reads log once, even when a different
  // getter complains later.
  if (_warned.insert(std::string(key)).second)
    Log::Warning("setting {} is not {}; its default is used", key, wanted);
}

std::string Settings::GetString(std::string_view key, std::string_view fallback) const {
  const nlohmann::json* v = Find(key);
  if (!v) return std::string(fallback);
  if (v->is_array() || v->is_object()) {
    WarnType(key, "a single value");
    return std::string(fallback);
  }
  return AsText(*v);
}

int64_t Settings::GetInt64(std::string_view key, int64_t fallback) const {
  const nlohmann::json* v = Find(key);
  if (!v) return fallback;
  if (v->is_number_integer()) return v->get<int64_t>();
  if (v->is_number_float()) {
    double d = v->get<double>();
    // 3.0 is accepted as 3; 2.5 falls through to the warning.
    if (std::floor(d) == d) return static_cast<int64_t>(d);
  }
  if (v->is_string())
    if (auto parsed = ParseInt(v->get<std::string>())) return *parsed;
  WarnType(key, "a whole number");
  return fallback;
}

// Reads at 64 bits first so that an oversized value is noticed instead of wrapping: 3000000000
// exceeds INT32_MAX and gives the fallback.
int Settings::GetInt(std::string_view key, int fallback) const {
  int64_t v = GetInt64(key, fallback);
  if (v < INT32_MIN || v > INT32_MAX) {
    WarnType(key, "a 32-bit number");
    return fallback;
  }
  return static_cast<int>(v);
}

double Settings::GetDouble(std::string_view key, double fallback) const {
  const nlohmann::json* v = Find(key);
  if (!v) return fallback;
  if (v->is_number()) return v->get<double>();
  if (v->is_string())
    if (auto parsed = ParseDouble(v->get<std::string>())) return *parsed;
  WarnType(key, "a number");
  return fallback;
}

float Settings::GetFloat(std::string_view key, float fallback) const {
  return static_cast<float>(GetDouble(key, fallback));
}

bool Settings::GetBool(std::string_view key, bool fallback) const {
  const nlohmann::json* v = Find(key);
  if (!v) return fallback;
  if (v->is_boolean()) return v->get<bool>();
  // Any nonzero JSON integer is true, but text is stricter: the string "2" warns and gives the
  // fallback.
  if (v->is_number_integer()) return v->get<int64_t>() != 0;
  if (v->is_string())
    if (auto parsed = ParseBool(v->get<std::string>())) return *parsed;
  WarnType(key, "true or false");
  return fallback;
}

std::vector<std::string> Settings::GetStringList(std::string_view key,
                                                 std::vector<std::string> fallback) const {
  const nlohmann::json* v = Find(key);
  if (!v) return fallback;
  if (v->is_object()) {
    WarnType(key, "a list");
    return fallback;
  }
  // Text is not split, so "a,b" is one item.
  if (!v->is_array()) return {AsText(*v)};
  std::vector<std::string> out;
  for (const auto& item : *v) out.push_back(AsText(item));
  return out;
}

void Settings::SetString(std::string key, std::string value) {
  _values[std::move(key)] = std::move(value);
}
void Settings::SetInt(std::string key, int64_t value) {
  _values[std::move(key)] = value;
}
void Settings::SetFloat(std::string key, double value) {
  _values[std::move(key)] = value;
}
void Settings::SetBool(std::string key, bool value) {
  _values[std::move(key)] = value;
}
void Settings::SetStringList(std::string key, std::vector<std::string> values) {
  _values[std::move(key)] = std::move(values);
}

void Settings::Append(std::string key, std::string value) {
  nlohmann::json& slot = _values[key];
  // operator[] creates a null entry for a new key, so a new key and a stored null both start as an
  // empty list.
  if (slot.is_null()) slot = nlohmann::json::array();
  if (!slot.is_array()) slot = nlohmann::json::array({slot});
  slot.push_back(std::move(value));
  // The value is now a list, so forget the earlier warning and let a later mismatch be logged
  // again.
  _warned.erase(key);
}

}  // namespace tulvi::engine
