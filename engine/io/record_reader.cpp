#include "engine/io/record_reader.h"

namespace tulvi::engine {
namespace {

// A short picture of a value for error messages (never dumps containers: they may be deep).
std::string Describe(const nlohmann::json& j) {
  switch (j.type()) {
    case nlohmann::json::value_t::string: {
      const std::string& s = j.get_ref<const std::string&>();
      return s.size() <= 40 ? fmt::format("the string \"{}\"", s)
                            : fmt::format("the string \"{}...\"", s.substr(0, 40));
    }
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float:
    case nlohmann::json::value_t::boolean:
      return j.dump();
    default:
      return fmt::format("{} {}", j.is_array() || j.is_object() ? "an" : "a", j.type_name());
  }
}

}  // namespace

std::optional<nlohmann::json> RecordReader::ParseJson(std::string_view text, std::string_view what) {
  std::string error;
  auto json = JsonText::Parse(text, &error, MAX_DEPTH);
  if (!json) Log::Error("{}: invalid JSON: {}", what, error);
  return json;
}

// On entry `out` holds the defaults. With n 4 and minCount 3, [1, 0, 0] sets three entries and
// leaves out[3] as the caller preset it. A failure may leave `out` half written, so callers pass a
// local array.
bool RecordReader::Components(const nlohmann::json& j, double* out, size_t n, size_t minCount,
                              const char* const* keys) {
  auto expected = [&] {
    std::string names;
    for (size_t i = 0; i < n; ++i) names += (i ? ", " : "") + std::string(keys[i]);
    const std::string count = minCount == n ? std::to_string(n) : fmt::format("{} or {}", minCount, n);
    return fmt::format("an array of {} numbers or an object with {}", count, names);
  };
  if (j.is_array()) {
    if (j.size() < minCount || j.size() > n) return Fail(expected(), j);
    for (size_t i = 0; i < j.size(); ++i) {
      // Tested as a float because 1e39 is finite as a double but not as a float.
      if (!j[i].is_number() || !std::isfinite(static_cast<float>(j[i].get<double>())))
        return Fail(expected(), j);
      out[i] = j[i].get<double>();
    }
    return true;
  }
  if (j.is_object()) {
    for (size_t i = 0; i < n; ++i) {
      auto it = j.find(keys[i]);
      if (it == j.end() || it->is_null()) continue;
      if (!it->is_number() || !std::isfinite(static_cast<float>(it->get<double>())))
        return Fail(expected(), j);
      out[i] = it->get<double>();
    }
    return true;
  }
  return Fail(expected(), j);
}

// The first failure wins. _path is not shortened on failure, so it still names the offending value
// here.
bool RecordReader::Fail(std::string_view expected, const nlohmann::json& found) {
  if (!_failed) {
    _failed = true;
    _error = fmt::format("{}: expected {}, found {}", _path.empty() ? "the document" : _path, expected,
                         Describe(found));
  }
  return false;
}

}  // namespace tulvi::engine
