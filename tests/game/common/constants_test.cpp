/*
 * Pins addresses and asset names that the game builds from constants. For the legal pages it
 * checks the path chosen by language, then which values of the setting are accepted as a base and
 * which fall back to the default. The setting lives in the global Settings, so the test that
 * changes it clears it before every case and at the end. The last test covers the name of a
 * language's text table.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/settings.h"
#include "engine/core/system_language.h"
#include "game/common/bundle_path.h"
#include "game/common/constants.h"

namespace tulvi::game::common {
namespace {

using engine::ESystemLanguage;
using engine::Settings;
using ELegalPage = Constants::ELegalPage;

TEST(LegalPages, KoreanGetsTheKoreanPathsAndEveryOtherLanguageTheEnglishOnes) {
  const std::string base = "https://pages.example";
  EXPECT_EQ(Constants::LegalPageUrl(base, ESystemLanguage::Korean, ELegalPage::Service),
            "https://pages.example/policy/kr/service");
  EXPECT_EQ(Constants::LegalPageUrl(base, ESystemLanguage::Korean, ELegalPage::Privacy),
            "https://pages.example/policy/kr/privacy");
  // A sample of languages that have no pages of their own; both page kinds must fall back to
  // English for each.
  for (ESystemLanguage other : {ESystemLanguage::English, ESystemLanguage::Japanese,
                                ESystemLanguage::ChineseTraditional, ESystemLanguage::Spanish}) {
    EXPECT_EQ(Constants::LegalPageUrl(base, other, ELegalPage::Service),
              "https://pages.example/policy/en/service");
    EXPECT_EQ(Constants::LegalPageUrl(base, other, ELegalPage::Privacy),
              "https://pages.example/policy/en/privacy");
  }
}

TEST(LegalPages, TheBaseComesFromTheSettingWhenItIsASecureOrigin) {
  struct Case {
    // A null setting and an empty one are separate cases, and both end at the default.
    const char* setting;  // nullptr: not set
    const char* base;
  };
  // An accepted value loses its trailing slash and keeps its port. Plain http passes only for the
  // local machine. One refused row starts with a loopback address but goes on as a longer host
  // name, so the host has to be compared whole and not by its beginning.
  const Case cases[] = {
      {nullptr, Constants::DEFAULT_LEGAL_PAGES_URL},
      {"https://legal.example.org", "https://legal.example.org"},
      {"https://legal.example.org/", "https://legal.example.org"},
      {"https://legal.example.org:8443", "https://legal.example.org:8443"},
      {"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
      {"http://localhost", "http://localhost"},
      // Plain http elsewhere, other schemes, paths and credentials are refused.
      {"http://legal.example.org", Constants::DEFAULT_LEGAL_PAGES_URL},
      {"http://127.0.0.1.evil.example", Constants::DEFAULT_LEGAL_PAGES_URL},
      {"file:///etc/passwd", Constants::DEFAULT_LEGAL_PAGES_URL},
      {"javascript:alert(1)", Constants::DEFAULT_LEGAL_PAGES_URL},
      {"https://a.example/x?y", Constants::DEFAULT_LEGAL_PAGES_URL},
      {"https://user@a.example", Constants::DEFAULT_LEGAL_PAGES_URL},
      {"https://", Constants::DEFAULT_LEGAL_PAGES_URL},
      {"", Constants::DEFAULT_LEGAL_PAGES_URL},
  };
  for (const Case& c : cases) {
    // Cleared first, otherwise a case with no setting would read the value of the case before it.
    Settings::Global().Remove(Constants::LEGAL_PAGES_SETTING);
    if (c.setting) Settings::Global().SetString(Constants::LEGAL_PAGES_SETTING, c.setting);
    EXPECT_EQ(Constants::LegalPagesBase(), c.base) << (c.setting ? c.setting : "(unset)");
  }
  // The store is shared by the whole process, so the last case must not reach later tests.
  Settings::Global().Remove(Constants::LEGAL_PAGES_SETTING);
}

TEST(LegalPages, TheDefaultIsSecure) {
  // Searching backwards from position 0 can match only at the start, so 0 means the text begins
  // with the scheme; otherwise the result is npos.
  EXPECT_EQ(std::string(Constants::DEFAULT_LEGAL_PAGES_URL).rfind("https://", 0), 0u);
}

TEST(BundlePath, LanguageTableNameIsLowerCased) {
  // The language, in lower case, takes the place of {0}: "Korean" becomes "korean_tulvi_text".
  EXPECT_STREQ(BundlePath::Common::Language, "{0}_tulvi_text");
  EXPECT_EQ(BundlePath::LanguageAssetName("Korean"), "korean_tulvi_text");
  EXPECT_EQ(BundlePath::LanguageAssetName("English"), "english_tulvi_text");
}

}  // namespace
}  // namespace tulvi::game::common
