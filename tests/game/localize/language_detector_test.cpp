// Quitting on return when the device language changed in the background.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/application.h"
#include "engine/core/settings.h"
#include "engine/testing/test_harness.h"
#include "game/localize/language_detector.h"
#include "game/native/native_manager.h"

namespace tulvi::game::localize {
namespace {

// Changes the device language as the settings app would (the off-device bridge reports the system one).
void SetDeviceLanguage(engine::TestHarness& harness, const std::string& language) {
  // This Settings object starts out empty, so the harness's data directory and the headless flag
  // are passed again along with the new language.
  engine::Settings facts;
  facts.SetString("data_dir", harness.DataDirectory());
  facts.SetString("language", language);
  facts.SetBool("headless", true);
  engine::Application::Configure(facts);
}

TEST(LanguageDetectorTest, SetDataRemembersTheDeviceLanguage) {
  engine::TestHarness::Options options;
  options.language = "Korean";
  engine::TestHarness harness(options);
  LanguageDetector::Instance()->SetData();
  EXPECT_EQ(LanguageDetector::CurrentLanguage(), "Korean");
}

// Follows one trip to the background: SetData stores the language, the pause stores it again, the
// change happens while paused, and the return compares the two. Korean to Japanese shows that a
// change counts even when English is on neither side.
TEST(LanguageDetectorTest, ReturningWithAnotherLanguageQuitsAndWithTheSameDoesNot) {
  struct Case {
    const char* before;
    const char* after;
    bool quits;
  };
  const Case cases[] = {{"English", "English", false}, {"English", "Korean", true}, {"Korean", "Japanese", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.before) + " -> " + c.after);
    engine::TestHarness::Options options;
    options.language = c.before;
    engine::TestHarness harness(options);
    // The factory is static, so it is set for each row after the harness is built and cleared at
    // the end of the row.
    native::NativeManager::SetFactory(native::NativeManager::DummyFactory());
    LanguageDetector::Instance()->SetData();
    harness.RunFrames(1);
    harness.GetEngine().SetApplicationPaused(true);
    EXPECT_EQ(LanguageDetector::CurrentLanguage(), c.before);
    // Must come between pause and return. A change made before the pause would be taken as the new
    // starting point and no quit would follow.
    SetDeviceLanguage(harness, c.after);
    harness.GetEngine().SetApplicationPaused(false);
    // No frame runs in between: the quit is requested within the call that ends the pause.
    EXPECT_EQ(harness.GetEngine().IsQuitRequested(), c.quits);
    native::NativeManager::SetFactory(nullptr);
  }
}

TEST(LanguageDetectorTest, TheLanguageSeenAtPauseIsTheOneCompared) {
  engine::TestHarness harness;
  LanguageDetector::Instance()->SetData();
  // Changed while the app was running: the pause itself takes the new language.
  SetDeviceLanguage(harness, "Korean");
  // Replaces the language stored by SetData with Korean, so the return compares Korean with Korean
  // and the application stays open.
  harness.GetEngine().SetApplicationPaused(true);
  harness.GetEngine().SetApplicationPaused(false);
  EXPECT_FALSE(harness.GetEngine().IsQuitRequested());
}

}  // namespace
}  // namespace tulvi::game::localize
