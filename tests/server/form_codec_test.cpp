/*
 * Checks the form codec in both directions. One table of bodies must decode to exact field lists,
 * a second must be refused with a reason, and separate tests cover encoding and the UTF-8 check.
 * DecodeOrNull tells an empty form from a bad one: an empty body gives an empty list, a malformed
 * body gives nothing.
 */
#include "server/form_codec.h"

#include <gtest/gtest.h>

namespace tulvi::devserver {
namespace {

struct DecodeCase {
  const char* body;
  std::vector<FormField> fields;
};

class FormDecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(FormDecodeTest, KeepsFieldsInOrder) {
  auto fields = FormCodec::DecodeOrNull(GetParam().body);
  ASSERT_TRUE(fields) << GetParam().body;
  // Comparing whole vectors also pins the order and the repeated names, which a map would lose.
  EXPECT_EQ(*fields, GetParam().fields);
}

// Splitting has to come before unescaping: "v=%2B%26%3D%25" is one field with the value "+&=%",
// not several. The first "=" ends the name, so "a=x=y" gives "x=y"; empty pieces between "&" signs
// are skipped, and a name without "=" gets an empty value.
INSTANTIATE_TEST_SUITE_P(
    Bodies, FormDecodeTest,
    ::testing::Values(DecodeCase{"", {}},
                      DecodeCase{
                          "package=com.vornik.tulvi&os=android&country=english",
                          {{"package", "com.vornik.tulvi"}, {"os", "android"}, {"country", "english"}}},
                      DecodeCase{"z=1&a=2&m=3", {{"z", "1"}, {"a", "2"}, {"m", "3"}}},
                      DecodeCase{"a=1&a=2", {{"a", "1"}, {"a", "2"}}},
                      DecodeCase{"name=Bubble+Zoo%21", {{"name", "Bubble Zoo!"}}},
                      DecodeCase{"v=%2B%26%3D%25", {{"v", "+&=%"}}},
                      DecodeCase{"lang=%ED%95%9C%EA%B5%AD%EC%96%B4", {{"lang", "한국어"}}},
                      DecodeCase{"flag&empty=", {{"flag", ""}, {"empty", ""}}},
                      DecodeCase{"a=1&&b=2&", {{"a", "1"}, {"b", "2"}}}, DecodeCase{"a=x=y", {{"a", "x=y"}}},
                      DecodeCase{"hex=%4a%4A", {{"hex", "JJ"}}}));

class FormRejectTest : public ::testing::TestWithParam<const char*> {};

TEST_P(FormRejectTest, YieldsNothingWithAReason) {
  std::string error;
  EXPECT_FALSE(FormCodec::DecodeOrNull(GetParam(), &error)) << GetParam();
  EXPECT_FALSE(error.empty());
}

// The bad escapes are non-hex digits or ones cut short, and "=value" has no name. The rest
// unescape to invalid UTF-8: %ED%A0%80 is the surrogate U+D800, %C0%AF an overlong "/", and %E2%82
// lacks its third byte.
INSTANTIATE_TEST_SUITE_P(Bodies, FormRejectTest,
                         ::testing::Values("a=%zz", "a=%4", "a=%", "%=1", "=value", "a=%FF", "a=%C3%28",
                                           "a=%ED%A0%80", "a=%C0%AF", "a=1&b=%E2%82"));

TEST(FormCodecTest, EncodeRoundTripsEveryByteOfUtf8Text) {
  std::vector<FormField> fields = {
      {"package", "com.vornik.tulvi"}, {"text", "a b+c&d=e%f/?#"}, {"한글", "모시 🦕"}, {"empty", ""}};
  std::string body = FormCodec::Encode(fields);
  // Neither a space nor a plus may appear, so a space has to be percent-encoded rather than
  // written as "+". The signs "&", "=" and "%" are left out because the encoded body needs them
  // itself; the round trip covers those.
  EXPECT_EQ(body.find_first_of(" +/?#"), std::string::npos) << body;
  auto decoded = FormCodec::DecodeOrNull(body);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(*decoded, fields);
}

TEST(FormCodecTest, Utf8Check) {
  EXPECT_TRUE(FormCodec::IsUtf8("plain ascii"));
  EXPECT_TRUE(FormCodec::IsUtf8("\xF0\x9F\xA6\x95"));   // U+1F995
  // These bytes work out to 0x110000, one more than the last code point.
  EXPECT_FALSE(FormCodec::IsUtf8("\xF4\x90\x80\x80"));  // past U+10FFFF
  // The three bytes carry just 0x2F, the "/" that fits in one byte.
  EXPECT_FALSE(FormCodec::IsUtf8("\xE0\x80\xAF"));      // overlong
  EXPECT_FALSE(FormCodec::IsUtf8("\xC3"));              // cut short
}

}  // namespace
}  // namespace tulvi::devserver
