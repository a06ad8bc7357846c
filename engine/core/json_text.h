#pragma once
// JsonText: JSON text parsed into a document with a depth limit. Copying, walking and freeing a document
// recurse once per level, so a document nested deeper than the limit is refused while it is parsed, before
// it can overflow the stack.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace tulvi::engine {

class JsonText {
 public:
  JsonText() = delete;

  static constexpr int MAX_DEPTH = 256;

  // The document, or nothing with the reason in *error: not valid JSON, or nested deeper than maxDepth.
  static std::optional<nlohmann::json> Parse(std::string_view text, std::string* error,
                                             int maxDepth = MAX_DEPTH);
};

}  // namespace tulvi::engine
