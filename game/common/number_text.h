#pragma once
// Reading stored numbers written as text: decimal forms with an optional sign, decimal point and exponent
// ("250", "-3.5", "2.5E+2", " 1.7E+12 "), as a number's default text form may look.
#include <cstdint>
#include <optional>
#include <string_view>

namespace tulvi::game::common {

class NumberText {
 public:
  NumberText() = delete;

  // The whole number nearest to the decimal number in text, exactly (no floating point on the way): a half
  // goes to the even neighbour, values beyond the 64-bit range give its nearest end. Surrounding white space
  // is allowed; anything else that is not a decimal number (empty, "abc", "1e", "inf", "0x10") is nullopt.
  static std::optional<int64_t> ToNearestInt64(std::string_view text);
};

}  // namespace tulvi::game::common
