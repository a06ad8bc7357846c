/*
 * Checks conversion between UTF-8 and UTF-16 in both directions, including that malformed input
 * turns into U+FFFD instead of failing.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/native/jni/utf16.h"

namespace tulvi::game::native {
namespace {

TEST(Utf16Test, ValidTextRoundTrips) {
  // The explicit length 10 keeps the text after the embedded nul, which a plain C string would cut
  // off.
  const std::string cases[] = {"",
                               "plain",
                               "안녕하세요 tulvi",
                               "\xF0\x9F\xA6\x96\xF0\x9F\x9A\x97",
                               std::string("nul\0inside", 10),
                               "\xC2\xA9 \xE2\x82\xAC \xEF\xBF\xBD"};
  for (const std::string& text : cases) EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(text)), text);
}

TEST(Utf16Test, CharactersBeyondTheBasicPlaneBecomeSurrogatePairs) {
  // U+1F996 less 0x10000 is 0xF996; its upper ten bits, 0x3E, give 0xD83E and its lower ten,
  // 0x196, give 0xDD96.
  EXPECT_EQ(Utf8ToUtf16("\xF0\x9F\xA6\x96"), std::u16string(u"\xD83E\xDD96"));
  // U+D55C lies just below the surrogate range, so it stays a single unit.
  EXPECT_EQ(Utf8ToUtf16("\xED\x95\x9C"), std::u16string(u"\xD55C"));
}

TEST(Utf16Test, MalformedUtf8BecomesReplacementCharacters) {
  struct Case {
    std::string input;
    std::u16string expected;
  };
  const Case cases[] = {
      {"\x80", u"\xFFFD"},              // stray continuation byte
      {"a\xC3", u"a\xFFFD"},            // truncated at the end
      {"\xC0\xAF", u"\xFFFD\xFFFD"},    // overlong lead bytes are never valid
      {"\xE0\x80\xAF", u"\xFFFD"},      // overlong three-byte form
      {"\xED\xA0\x80", u"\xFFFD"},      // an encoded surrogate
      {"\xF4\x90\x80\x80", u"\xFFFD"},  // beyond U+10FFFF
      {"\xE2\x82x", u"\xFFFDx"},        // cut short by an ASCII byte, which survives
      {"\xFF ok", u"\xFFFD ok"},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8ToUtf16(c.input), c.expected) << testing::PrintToString(c.input);
}

TEST(Utf16Test, UnpairedSurrogatesBecomeReplacementCharacters) {
  EXPECT_EQ(Utf16ToUtf8(u"\xD83E"), "\xEF\xBF\xBD");
  EXPECT_EQ(Utf16ToUtf8(u"\xDD96x"), "\xEF\xBF\xBDx");
  // The first high surrogate is replaced alone; the second must still pair with the low one after
  // it.
  EXPECT_EQ(Utf16ToUtf8(u"\xD83E\xD83E\xDD96"), "\xEF\xBF\xBD\xF0\x9F\xA6\x96");
}

}  // namespace
}  // namespace tulvi::game::native
