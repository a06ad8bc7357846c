#pragma once
// The start-up record, read from its JSON file on every request so that it can be edited while the server
// runs.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace tulvi::devserver {

class InitRecord {
 public:
  static constexpr const char* BASE_TOKEN = "{base}";  // inside any string: the server's own address
  static constexpr const char* NOW_TOKEN = "{now}";    // a whole string value: the current Unix time in ms
  static constexpr uintmax_t MAX_FILE_SIZE = 4 * 1024 * 1024;

  // Reads and parses the file (an object is required); nothing, with the reason in *error, otherwise.
  static std::optional<nlohmann::ordered_json> ReadOrNull(const std::filesystem::path& file,
                                                          std::string* error);

  // Replaces the tokens throughout the record, keys excepted.
  static void Expand(nlohmann::ordered_json& record, const std::string& base, int64_t nowMs);
};

}  // namespace tulvi::devserver
