/*
 * Checks how language names and locale strings map to the enumeration, how Application takes its
 * facts from settings or the environment, and how the harness sets up and clears a run.
 * Application is reached through static calls, so what one test configures would still hold in the
 * next. The fixture therefore gives its tests a scratch folder and configures Application anew
 * after each one.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/application.h"
#include "engine/core/settings.h"
#include "engine/core/system_language.h"
#include "engine/core/time.h"
#include "engine/testing/test_harness.h"

namespace tulvi::engine {
namespace {

TEST(SystemLanguageTest, NamesAndLocalesMapToTheEnumeration) {
  struct Case {
    const char* text;
    ESystemLanguage language;
  };
  // Region or script picks the Chinese variant: zh_CN and zh-Hans are simplified, zh_TW and
  // zh-Hant-HK traditional, and the plain name keeps its own value. "in" is the older code for
  // Indonesian, and "nb" (Bokmål) counts as Norwegian.
  const Case parsed[] = {
      {"Korean", ESystemLanguage::Korean},
      {"korean", ESystemLanguage::Korean},
      {"ko", ESystemLanguage::Korean},
      {"ko_KR.UTF-8", ESystemLanguage::Korean},
      {"English", ESystemLanguage::English},
      {"en_US", ESystemLanguage::English},
      {"ChineseSimplified", ESystemLanguage::ChineseSimplified},
      {"zh_CN", ESystemLanguage::ChineseSimplified},
      {"zh-Hans", ESystemLanguage::ChineseSimplified},
      {"zh_TW", ESystemLanguage::ChineseTraditional},
      {"zh-Hant-HK", ESystemLanguage::ChineseTraditional},
      {"Chinese", ESystemLanguage::Chinese},
      {"ja_JP", ESystemLanguage::Japanese},
      {"id", ESystemLanguage::Indonesian},
      {"in_ID", ESystemLanguage::Indonesian},
      {"es_MX", ESystemLanguage::Spanish},
      {"it", ESystemLanguage::Italian},
      {"nb_NO", ESystemLanguage::Norwegian},
  };
  for (const Case& c : parsed) {
    auto language = ParseSystemLanguage(c.text);
    // Asserted, not just expected, because the next line dereferences the optional.
    ASSERT_TRUE(language.has_value()) << c.text;
    EXPECT_EQ(*language, c.language) << c.text;
  }
  // Unknown text gives an empty optional here, while LanguageFromLocale below always returns a
  // value: English for the C locale, Unknown for a code it cannot place.
  EXPECT_FALSE(ParseSystemLanguage("Klingon").has_value());
  EXPECT_FALSE(ParseSystemLanguage("x").has_value());
  EXPECT_EQ(SystemLanguageName(ESystemLanguage::ChineseSimplified), "ChineseSimplified");
  EXPECT_EQ(LanguageFromLocale("C"), ESystemLanguage::English);
  EXPECT_EQ(LanguageFromLocale("C.UTF-8"), ESystemLanguage::English);
  EXPECT_EQ(LanguageFromLocale("xx_YY"), ESystemLanguage::Unknown);
}

class ApplicationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running side by side apart; the removal clears anything
    // left under the same id.
    dir = std::filesystem::temp_directory_path() / ("tulvi_application_test_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
  }
  void TearDown() override {
    // Configured before the folder is removed: configuring or asking for the data path can create
    // the data folder, which would otherwise be left behind.
    Settings neutral;
    neutral.SetString("data_dir", (dir / "after").string());
    Application::Configure(neutral);
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path dir;
};

TEST_F(ApplicationTest, FactsComeFromTheSettings) {
  Settings s;
  s.SetString("language", "Korean");
  s.SetString("data_dir", (dir / "data").string());
  s.SetString("resources_dir", "/res");
  s.SetBool("development_build", true);
  s.SetBool("headless", true);
  Application::Configure(s);
  EXPECT_EQ(Application::SystemLanguage(), ESystemLanguage::Korean);
  EXPECT_EQ(Application::SystemLanguageName(), "Korean");
  EXPECT_EQ(Application::PersistentDataPath(), dir / "data");
  // SetUp removed the whole folder, so this one can only have been created through Application.
  EXPECT_TRUE(std::filesystem::is_directory(dir / "data"));
  EXPECT_EQ(Application::ResourcesPath(), std::filesystem::path("/res"));
  EXPECT_EQ(Application::StreamingAssetsPath(), Application::BuildDirectory() / "StreamingAssets");
  EXPECT_TRUE(Application::IsDevelopmentBuild());
  EXPECT_TRUE(Application::IsHeadless());
  EXPECT_EQ(Application::Identifier(), "com.vornik.tulvi");
  EXPECT_GT(Application::VersionCode(), 0);
  EXPECT_FALSE(Application::Version().empty());
}

TEST_F(ApplicationTest, DefaultsFollowTheEnvironment) {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // Copied before setenv runs, since changing the variable may invalidate the pointer getenv
  // returned.
  std::string saved = xdg ? xdg : "";
  setenv("XDG_DATA_HOME", dir.c_str(), 1);
  setenv("LANGUAGE", "ja_JP", 1);
  // With empty settings the data folder is XDG_DATA_HOME plus "tulvi", and the language comes from
  // LANGUAGE.
  Application::Configure(Settings());
  EXPECT_EQ(Application::PersistentDataPath(), dir / "tulvi");
  EXPECT_EQ(Application::SystemLanguage(), ESystemLanguage::Japanese);
  unsetenv("LANGUAGE");
  if (xdg) {
    setenv("XDG_DATA_HOME", saved.c_str(), 1);
  } else {
    unsetenv("XDG_DATA_HOME");
  }
  // The binary runs from the build tree's bin/ folder.
  EXPECT_TRUE(std::filesystem::exists(Application::BuildDirectory() / "bin"));
}

TEST_F(ApplicationTest, QuitAndOpenUrlGoThroughTheEngineAndThePlatform) {
  TestHarness harness;
  Application::Quit();
  EXPECT_TRUE(harness.GetEngine().IsQuitRequested());
  EXPECT_FALSE(Application::OpenURL("https://example.com/"));  // no handler installed
  std::string opened;
  Application::SetOpenUrlHandler([&](std::string_view url) {
    opened = url;
    return true;
  });
  EXPECT_TRUE(Application::OpenURL("https://example.com/policy"));
  EXPECT_EQ(opened, "https://example.com/policy");
  // The handler refers to the local string above and would outlive it, so it must be cleared
  // before the test returns.
  Application::SetOpenUrlHandler(nullptr);
}

}  // namespace
}  // namespace tulvi::engine

namespace tulvi::engine {
namespace {

TEST(TestHarnessTest, RunsInAFreshDataFolderWithAFixedLanguage) {
  // Declared outside the block so that the path can still be checked once the harness is gone.
  std::filesystem::path data;
  {
    TestHarness harness;
    data = harness.DataDirectory();
    EXPECT_EQ(Application::PersistentDataPath(), data);
    EXPECT_TRUE(std::filesystem::is_directory(data));
    EXPECT_EQ(Application::SystemLanguage(), ESystemLanguage::English);
    EXPECT_TRUE(Application::IsHeadless());
    harness.RunSeconds(2);
    // Two seconds at 60 frames per second.
    EXPECT_EQ(Time::FrameCount(), 120);
    int frames = 0;
    EXPECT_TRUE(harness.RunUntil([&] { return ++frames == 10; }));
    // A condition that never holds ends in false once the limit is used up, not in an endless
    // loop.
    EXPECT_FALSE(harness.RunUntil([] { return false; }, 5));
  }
  EXPECT_FALSE(std::filesystem::exists(data));
}

}  // namespace
}  // namespace tulvi::engine
