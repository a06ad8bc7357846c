// Every failure on the start-up road ends in a popup whose one button quits (the update notice opens the
// store page first); its exit button is hidden and the main screen never loads.
#include <gtest/gtest.h>

#include <ostream>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/io/player_prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/common/ui_button.h"
#include "game/localize/bundle_request_error.h"
#include "game/localize/localize_resource_manager.h"
#include "game/popup/exception.h"
#include "game/popup/popup_extension.h"
#include "game/popup/simple_one_button.h"
#include "game/server/server_manager.h"
#include "game/startup/splash_manager.h"
#include "tests/game/startup/startup_fixture.h"

namespace tulvi::game::startup {
namespace {

using localize::LocalizeResourceManager;
using testing::StartupTest;

// Plays the splash against servers, probes, bundles and versions that are arranged to fail, and
// checks which popup results and what its button does. Each failure is a table row whose function
// prepares the fixture before the splash loads; a single test body then runs them all. This enum
// tells that body where the expected wording comes from. A second table compares installed and
// required versions, and two single tests cover the missing connection and the loading bar.
enum class ETexts { Default, Bundle, Literal };

// A row of the failure table. The function gets the running fixture, so it can call the same
// helpers as a test body. One text source serves both title and caption, so a row with a literal
// title expects its caption literally too.
struct FailureCase {
  const char* name;
  std::function<void(StartupTest&)> arrange;
  bool simpleOneButton;  // else Exception
  // What the title and the caption are: keys of the default texts or of the bundle's table, or literal.
  ETexts texts;
  std::string title;
  std::string caption;
  bool opensStorePage;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
  *os << c.name;
}

class SplashFailureTest : public StartupTest, public ::testing::WithParamInterface<FailureCase> {
 protected:
  // Has to be called after the splash has run, since the bundle's table is only there once the
  // bundle has loaded. A literal is returned as it is.
  std::string Text(ETexts texts, const std::string& key) {
    switch (texts) {
      case ETexts::Default:
        return LocalizeResourceManager::Instance()->GetDefaultStringByKey(key);
      case ETexts::Bundle:
        return LocalizeResourceManager::Instance()->GetStringByKey(key);
      case ETexts::Literal:
        return key;
    }
    return {};
  }
};

TEST_P(SplashFailureTest, ShowsItsPopupWhoseButtonQuitsWithThePreferencesCommitted) {
  const FailureCase& c = GetParam();
  // Arranging comes before the scene is loaded, because the splash starts its probes and requests
  // from whatever is set up by then.
  c.arrange(*this);
  RunFrames(1);
  LoadSplash();
  // Three seconds go past the two-second mark, so a main screen that was wrongly let in would have
  // loaded by now.
  RunSeconds(3);

  ASSERT_EQ(PopupCount(), 1);
  popup::PopupBase* top = TopPopup();
  // The two popup types are reached through separate casts, so their parts are collected here and
  // the checks below are written once.
  engine::Text* title = nullptr;
  engine::Text* caption = nullptr;
  common::UIButton* button = nullptr;
  if (c.simpleOneButton) {
    auto* p = dynamic_cast<popup::SimpleOneButton*>(top);
    // A failed assertion leaves the test here, before the null pointer is used.
    ASSERT_NE(p, nullptr) << "expected a one-button notice";
    title = p->titleText.Get();
    caption = p->confirmText.Get();
    button = p->confirmButton.Get();
  } else {
    auto* p = dynamic_cast<popup::Exception*>(top);
    ASSERT_NE(p, nullptr) << "expected an exception popup";
    title = p->titleText.Get();
    caption = p->confirmText.Get();
    button = p->confirmButton.Get();
  }
  const std::string expectedTitle = Text(c.texts, c.title);
  const std::string expectedCaption = Text(c.texts, c.caption);
  // An unknown key could give an empty text, and two empty texts would compare as equal.
  ASSERT_FALSE(expectedTitle.empty());
  EXPECT_EQ(title->GetText(), expectedTitle);
  EXPECT_EQ(caption->GetText(), expectedCaption);
  // The exit button is there but invisible and untouchable: the button is the only way on.
  ASSERT_TRUE(top->exitButton);
  EXPECT_FALSE(top->exitButton->GetGameObject()->GetComponent<engine::Image>()->Enabled());
  EXPECT_TRUE(MainLoads().empty());
  // The popup alone must not end the game; that waits for the tap.
  EXPECT_FALSE(QuitRequested());

  // Stages a change so that the commit on quitting can be seen: without it there might be nothing
  // unsaved to begin with.
  engine::PlayerPrefs::Shared().SetInt("staged_before_quit", 5);
  TapAndSettle(button);
  EXPECT_TRUE(QuitRequested());
  EXPECT_FALSE(engine::PlayerPrefs::Shared().HasUnsavedChanges());
  if (c.opensStorePage) {
    // Compares the whole list, so the store page must have been opened exactly once and for this
    // application's identifier.
    EXPECT_EQ(Bridge().storePages, std::vector<std::string>{std::string(engine::Application::Identifier())});
  } else {
    EXPECT_TRUE(Bridge().storePages.empty());
  }
  EXPECT_TRUE(MainLoads().empty());
}

// Takes the wording from the error class itself, so the expected title follows that class. It is
// called while the table is being built, before a fixture exists.
std::string BundleError() {
  return localize::BundleRequestError().GetErrorStringOrEmpty();
}

// Failures before the bundle is ready take their texts from the built-in defaults or, for the
// bundle's own error, literally. Maintenance and update notices come later and use the bundle's
// table.
INSTANTIATE_TEST_SUITE_P(
    Failures, SplashFailureTest,
    ::testing::Values(
        FailureCase{"NoConnection",
                    [](StartupTest& t) {
                      // The server is running here; only the probes fail, which is why the title
                      // is the connection error and not the unknown one.
                      t.StartServer(StartupTest::SampleRecord("plain-init.json"));
                      t.ProbesUnreachable();
                    },
                    false, ETexts::Default, "internet_error", "confirm", false},
        FailureCase{"StartUpRequestFailed",
                    // The server answers 500 once its record file is gone.
                    [](StartupTest& t) {
                      // Uses a record written for this test, since the file is deleted again. The
                      // server has to start first and lose the file afterwards.
                      const std::string record = t.WriteRecord("plain-init.json", "{}");
                      t.StartServer(record);
                      std::filesystem::remove(record);
                    },
                    false, ETexts::Default, "unknown_error", "confirm", false},
        FailureCase{"ServerUnreachable",
                    [](StartupTest& t) {
                      // The same setup as the case without a connection, except that the server is
                      // cut off in place of the probes, and the title changes to the unknown
                      // error.
                      t.StartServer(StartupTest::SampleRecord("plain-init.json"));
                      t.ServerUnreachable();
                    },
                    false, ETexts::Default, "unknown_error", "confirm", false},
        FailureCase{"StartUpRecordWithoutStatus",
                    [](StartupTest& t) {
                      // The text is valid JSON, so the failure comes from the absent status and
                      // not from parsing.
                      t.StartServer(t._files.Write("broken.json", R"({"os": "android"})").string());
                    },
                    false, ETexts::Default, "unknown_error", "confirm", false},
        FailureCase{"MissingBundle",
                    [](StartupTest& t) {
                      t.StartServer(StartupTest::SampleRecord("plain-init.json"));
                      t.WithoutBundle();
                    },
                    false, ETexts::Literal, BundleError(), "confirm", false},
        FailureCase{"Maintenance",
                    [](StartupTest& t) { t.StartServer(StartupTest::SampleRecord("maintenance-init.json")); },
                    false, ETexts::Bundle, "maintenance", "confirm", false},
        FailureCase{"MaintenanceBeatsAnOldVersion",
                    [](StartupTest& t) {
                      // Starts from the record that demands an update and sets active to 0, so
                      // both notices would apply. Maintenance has to win, which fixes the order of
                      // the two checks.
                      t.StartServer(t.WriteRecord("update-init.json", R"({"status_info": {"active": 0}})"));
                    },
                    false, ETexts::Bundle, "maintenance", "confirm", false},
        FailureCase{"VersionTooOld",
                    [](StartupTest& t) { t.StartServer(StartupTest::SampleRecord("update-init.json")); },
                    true, ETexts::Bundle, "update_latest", "confirm", true}),
    [](const auto& info) { return std::string(info.param.name); });

// The plug-in's version, the one the server asks for, and whether the splash should reach the main
// screen.
struct VersionCase {
  int installed;
  int required;
  bool goesOn;
};

void PrintTo(const VersionCase& c, std::ostream* os) {
  *os << "installed " << c.installed << ", required " << c.required;
}

class SplashVersionTest : public StartupTest, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(SplashVersionTest, OnlyAVersionBelowTheRequiredOneMustUpdate) {
  const VersionCase& c = GetParam();
  StartServer(WriteRecord("plain-init.json",
                          R"({"status_info": {"version_code": )" + std::to_string(c.required) + "}}"));
  // Set before the splash loads, so that the comparison sees this version.
  Bridge().versionCode = c.installed;
  RunFrames(1);
  LoadSplash();
  RunSeconds(2.5);
  EXPECT_EQ(MainLoads().size(), c.goesOn ? 1u : 0u);
  // With no popup the cast gives null, so a version that goes on must show no update notice and
  // one that is too old must show it.
  EXPECT_EQ(dynamic_cast<popup::SimpleOneButton*>(TopPopup()) != nullptr, !c.goesOn);
}

// Equal versions pass: 7 against 7 goes on, 6 against 7 must update and 8 against 7 goes on. With
// 0 installed the build's 1 is compared, enough for a required 1 but not for 2.
INSTANTIATE_TEST_SUITE_P(Versions, SplashVersionTest,
                         ::testing::Values(VersionCase{7, 7, true}, VersionCase{6, 7, false},
                                           VersionCase{8, 7, true},
                                           // No version from the plug-in: the build's own code (1) counts.
                                           VersionCase{0, 1, true}, VersionCase{0, 2, false}));

using SplashStartUpTest = StartupTest;

TEST_F(SplashStartUpTest, NoRequestIsSentWithoutAConnection) {
  StartServer(SampleRecord("plain-init.json"));
  ProbesUnreachable();
  RunFrames(1);
  LoadSplash();
  RunSeconds(1);
  // The server could have answered within this second, so the absent response shows that the
  // failed probes stopped the start-up before its request.
  EXPECT_FALSE(server::ServerManager::Instance()->initResponse());
  EXPECT_NE(dynamic_cast<popup::Exception*>(TopPopup()), nullptr);
}

TEST_F(SplashStartUpTest, LoadingBarStaysEmptyAndIsHiddenOnceTheBundleAnswered) {
  StartServer(SampleRecord("plain-init.json"));
  // Puts the end of the consent form between the two looks at the bar: the first comes after two
  // frames, the second 1.2 seconds later.
  Bridge().consentFormUntil = 1.0;
  RunFrames(1);
  LoadSplash();
  RunFrames(2);
  auto* splash = h->Find("Splash")->GetComponent<SplashManager>();
  ASSERT_TRUE(splash->loadingBar);
  EXPECT_EQ(splash->loadingBar->Value(), 0.0f);
  EXPECT_EQ(splash->loadingBar->MaxValue(), 1.0f);
  EXPECT_TRUE(splash->loadingBarBack->Enabled());
  EXPECT_TRUE(splash->loadingBarFront->Enabled());
  RunSeconds(1.2);
  // The value is still 0 at the end: the bar is hidden without ever having been filled.
  EXPECT_EQ(splash->loadingBar->Value(), 0.0f);
  EXPECT_FALSE(splash->loadingBarBack->Enabled());
  EXPECT_FALSE(splash->loadingBarFront->Enabled());
}

}  // namespace
}  // namespace tulvi::game::startup
