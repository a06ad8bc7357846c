#pragma once
// A web form: named text fields in the order they were added, sent as an URL-encoded body
// (application/x-www-form-urlencoded, UTF-8).
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tulvi::engine {

class WebForm {
 public:
  static constexpr const char* CONTENT_TYPE = "application/x-www-form-urlencoded";

  void AddField(std::string name, std::string value);
  void AddField(std::string name, int64_t value);  // decimal text

  const std::vector<std::pair<std::string, std::string>>& Fields() const { return _fields; }
  // "name=value&name=value": letters, digits and "-._*" as they are, space as '+', every other byte as
  // %XX (upper-case hex) of its UTF-8 encoding.
  std::string Encode() const;
  static std::string EncodeComponent(std::string_view text);

 private:
  std::vector<std::pair<std::string, std::string>> _fields;
};

}  // namespace tulvi::engine
