/*
 * Trims the text, parses it as a 64-bit value and then narrows it, so one template serves the
 * three widths.
 */
#include "game/native/decimal_text.h"

#include <charconv>
#include <limits>

namespace tulvi::game::native {
namespace {

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

template <class T>
std::optional<T> Parse(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  // from_chars takes '-' but not '+'.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    // A second sign is refused here; otherwise "+-5" would lose its plus and be read as -5.
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) return std::nullopt;
  }
  if (text.empty()) return std::nullopt;
  int64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
  // Stopping before the end means trailing characters, so "12abc" is refused rather than read as
  // 12.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  // The comparison comes before the cast, which would otherwise change the value: 40000 does not
  // fit int16_t.
  if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max()) return std::nullopt;
  return static_cast<T>(value);
}

}  // namespace

std::optional<int16_t> DecimalText::ToInt16(std::string_view text) {
  return Parse<int16_t>(text);
}
std::optional<int32_t> DecimalText::ToInt32(std::string_view text) {
  return Parse<int32_t>(text);
}
std::optional<int64_t> DecimalText::ToInt64(std::string_view text) {
  return Parse<int64_t>(text);
}

}  // namespace tulvi::game::native
