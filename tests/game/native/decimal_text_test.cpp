/*
 * Checks how DecimalText turns text into 16, 32 and 64-bit integers, with std::nullopt as the
 * answer for text that is not a whole number or does not fit the width.
 */
#include <gtest/gtest.h>

#include <optional>

#include "game/native/decimal_text.h"

namespace tulvi::game::native {
namespace {

TEST(DecimalTextTest, WholeNumbersWithOptionalSignAndSurroundingSpace) {
  EXPECT_EQ(DecimalText::ToInt32("150"), 150);
  EXPECT_EQ(DecimalText::ToInt32(" 7\t"), 7);
  EXPECT_EQ(DecimalText::ToInt32("-12"), -12);
  EXPECT_EQ(DecimalText::ToInt32("+12"), 12);
  EXPECT_EQ(DecimalText::ToInt32("007"), 7);
  // Both ends of the range must parse; one past the upper end, 32768, is refused in the next test.
  EXPECT_EQ(DecimalText::ToInt16("-32768"), -32768);
  EXPECT_EQ(DecimalText::ToInt16("32767"), 32767);
  EXPECT_EQ(DecimalText::ToInt64("1734912000123"), 1734912000123);
  EXPECT_EQ(DecimalText::ToInt64("9223372036854775807"), INT64_MAX);
}

TEST(DecimalTextTest, AnythingElseIsNotANumber) {
  // A lone sign, a doubled sign and an inner space each fail the whole text, so "12abc" does not
  // yield 12.
  for (const char* text :
       {"", " ", "abc", "12.5", "1e3", "0x10", "--3", "+-3", "+", "-", "1 2", "12abc", "\xEF\xBC\x91"}) {
    EXPECT_EQ(DecimalText::ToInt32(text), std::nullopt) << text;
  }
  EXPECT_EQ(DecimalText::ToInt16("32768"), std::nullopt);
  EXPECT_EQ(DecimalText::ToInt32("2147483648"), std::nullopt);
  EXPECT_EQ(DecimalText::ToInt64("9223372036854775808"), std::nullopt);
}

}  // namespace
}  // namespace tulvi::game::native
