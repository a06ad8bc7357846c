#pragma once
// Reading whole numbers from texts that come from outside (plug-in messages, stored preferences): optional
// surrounding white space, an optional sign, decimal digits, and a value that fits the type. Anything else
// is not a number.
#include <cstdint>
#include <optional>
#include <string_view>

namespace tulvi::game::native {

class DecimalText {
 public:
  static std::optional<int16_t> ToInt16(std::string_view text);
  static std::optional<int32_t> ToInt32(std::string_view text);
  static std::optional<int64_t> ToInt64(std::string_view text);
};

}  // namespace tulvi::game::native
