/*
 * Checks how a language name is derived from a locale string, and where that locale comes from: an
 * override first, then the environment variables LC_ALL, LC_MESSAGES and LANG.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/native/system_language.h"

namespace tulvi::game::native {
namespace {

TEST(SystemLanguageTest, LocalesMapToEngineLanguageNames) {
  struct Case {
    const char* locale;
    const char* name;
  };
  // For Chinese the region or script decides: zh_TW and zh-Hant-HK give the traditional name.
  // Encoding and modifier suffixes are ignored.
  const Case cases[] = {
      {"ko_KR.UTF-8", "Korean"},
      {"en_US.UTF-8", "English"},
      {"en", "English"},
      {"ja_JP", "Japanese"},
      {"zh_CN.UTF-8", "ChineseSimplified"},
      {"zh_TW.UTF-8", "ChineseTraditional"},
      {"zh-Hant-HK", "ChineseTraditional"},
      {"zh-Hans", "ChineseSimplified"},
      {"de_DE@euro", "German"},
      {"pt_BR", "Portuguese"},
      {"xx_YY", "Unknown"},
      {"", "Unknown"},
  };
  for (const Case& c : cases) EXPECT_EQ(SystemLanguage::FromLocale(c.locale), c.name) << c.locale;
}

TEST(SystemLanguageTest, AnOverrideWinsOverTheLocale) {
  SystemLanguage::SetOverride("Korean");
  EXPECT_EQ(SystemLanguage::Name(), "Korean");
  SystemLanguage::SetOverride(std::nullopt);
  // Without the override the answer depends on the machine's environment, so no particular name
  // can be expected.
  EXPECT_FALSE(SystemLanguage::Name().empty());
}

TEST(SystemLanguageTest, TheLocaleVariablesAreReadInOrder) {
  ::setenv("LC_ALL", "", 1);
  ::setenv("LC_MESSAGES", "C.UTF-8", 1);
  ::setenv("LANG", "ko_KR.UTF-8", 1);
  EXPECT_EQ(SystemLanguage::Name(), "Korean") << "empty and C locales say nothing";
  ::setenv("LC_ALL", "fr_FR.UTF-8", 1);
  // LC_ALL now has a usable value and wins over LANG, which still says Korean.
  EXPECT_EQ(SystemLanguage::Name(), "French");
  ::unsetenv("LC_ALL");
  ::unsetenv("LC_MESSAGES");
  ::unsetenv("LANG");
  // With none of the three set, the fallback is English, not Unknown.
  EXPECT_EQ(SystemLanguage::Name(), "English");
}

}  // namespace
}  // namespace tulvi::game::native
