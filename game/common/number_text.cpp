/*
 * Turns decimal text into a 64-bit integer with integer arithmetic alone. The text is reduced to
 * its significant digits and a power of ten, which together fix where the decimal point falls; the
 * digits before it build the result and those after it only decide the rounding. "2.5E+2" becomes
 * digits 25 with exponent 1, hence three whole digits: 250.
 */
#include "game/common/number_text.h"

#include <limits>
#include <string>

namespace tulvi::game::common {
namespace {

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Exponents beyond this already push any 64-bit value out of range (or to zero) whatever the digits.
constexpr int64_t EXPONENT_LIMIT = 1'000'000'000;

}  // namespace

std::optional<int64_t> NumberText::ToNearestInt64(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

  // The value is digits x 10^exponent.
  std::string digits;
  int64_t exponent = 0;
  bool anyDigit = false;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    anyDigit = true;
    if (!digits.empty() || text[i] != '0') digits.push_back(text[i]);
  }
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && IsDigit(text[i]); ++i) {
      anyDigit = true;
      if (!digits.empty() || text[i] != '0') digits.push_back(text[i]);
      // Counts dropped leading zeros too: "0.05" leaves digits 5 with exponent -2.
      --exponent;
    }
  }
  if (!anyDigit) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool negativeExponent = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
    if (i >= text.size() || !IsDigit(text[i])) return std::nullopt;
    int64_t e = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
      // Stops growing at the limit so that e cannot overflow, while the loop still consumes the
      // remaining digits for the end-of-text check.
      if (e < EXPONENT_LIMIT) e = e * 10 + (text[i] - '0');
    }
    exponent += negativeExponent ? -e : e;
  }
  if (i != text.size()) return std::nullopt;
  if (digits.empty()) return 0;

  // Split at the decimal point: the whole part and the first dropped digit decide the rounding.
  const int64_t wholeLength = static_cast<int64_t>(digits.size()) + exponent;
  // Largest magnitude allowed; the negative side reaches one further than the positive.
  const uint64_t limit =
      negative ? uint64_t{1} << 63 : static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
  auto saturated = [&] {
    return negative ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
  };
  // The first stored digit is never 0, so 20 whole digits mean at least 10^19, beyond either
  // limit.
  if (wholeLength > 19) return saturated();
  uint64_t whole = 0;
  for (int64_t k = 0; k < wholeLength; ++k) {
    int d = k < static_cast<int64_t>(digits.size()) ? digits[k] - '0' : 0;
    // Tests whole * 10 + d > limit without forming the product, which could wrap around.
    if (whole > (limit - d) / 10) return saturated();
    whole = whole * 10 + d;
  }
  bool roundUp = false;
  if (wholeLength >= 0 && wholeLength < static_cast<int64_t>(digits.size())) {
    char first = digits[wholeLength];
    bool restNonZero = digits.find_first_not_of('0', wholeLength + 1) != std::string::npos;
    // On an exact half only an odd whole part goes up: 2.5 gives 2, 3.5 gives 4, but 2.51 gives 3.
    roundUp = first > '5' || (first == '5' && (restNonZero || (whole & 1) != 0));
  }
  // A value below 0.1 (wholeLength < 0) rounds to zero.
  if (roundUp) {
    if (whole >= limit) return saturated();
    ++whole;
  }
  // A magnitude of 2^63 has no positive int64_t form, so it cannot be cast and then negated like
  // the others.
  if (negative)
    return whole == (uint64_t{1} << 63) ? std::numeric_limits<int64_t>::min() : -static_cast<int64_t>(whole);
  return static_cast<int64_t>(whole);
}

}  // namespace tulvi::game::common
