/*
 * Builds form bodies with WebForm and compares them with exact expected text, first for whole
 * forms and then for single components. Pairs must come out in the order they were added, because
 * the expected strings depend on it.
 */
#include "engine/io/web_form.h"

#include <gtest/gtest.h>

namespace tulvi::engine {
namespace {

TEST(WebForm, EncodesFieldsInOrderAsUtf8) {
  WebForm form;
  form.AddField("package_name", "com.vornik.tulvi");
  form.AddField("os", "android");
  form.AddField("language", "korean");
  form.AddField("version", "0.1.0");
  form.AddField("code", 12);
  EXPECT_EQ(form.Encode(), "package_name=com.vornik.tulvi&os=android&language=korean&version=0.1.0&code=12");
  ASSERT_EQ(form.Fields().size(), 5u);
  // The integer 12 is already text in the field list, so numbers and strings are encoded alike.
  EXPECT_EQ(form.Fields()[4].second, "12");
}

TEST(WebForm, EscapesEveryByteOutsideTheSafeSet) {
  const std::pair<const char*, const char*> cases[] = {
      {"a b", "a+b"},
      {"a+b", "a%2Bb"},
      {"a&b=c", "a%26b%3Dc"},
      {"100%", "100%25"},
      {"-._*~", "-._*%7E"},
      {"한", "%ED%95%9C"},
      {"é", "%C3%A9"},
      {"line\nbreak", "line%0Abreak"},
      {"", ""},
  };
  // Escaping works on UTF-8 bytes: 한 is ED 95 9C and gives three percent groups. A space becomes a
  // plus, so a real plus must become %2B to stay distinct.
  for (const auto& [in, out] : cases) EXPECT_EQ(WebForm::EncodeComponent(in), out) << in;
  WebForm form;
  form.AddField("event name", "겨울 축제");
  form.AddField("empty", "");
  EXPECT_EQ(form.Encode(), "event+name=%EA%B2%A8%EC%9A%B8+%EC%B6%95%EC%A0%9C&empty=");
}

}  // namespace
}  // namespace tulvi::engine
