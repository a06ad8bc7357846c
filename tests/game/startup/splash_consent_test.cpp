// The consent notice at the end of the splash: asked once on a fresh install when the server requires it,
// never when consent is stored or the plug-in asks for consent itself.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/io/player_prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/common/ui_button.h"
#include "game/localize/localize_resource_manager.h"
#include "game/popup/privacy_policy.h"
#include "game/startup/privacy_policy_manager.h"
#include "game/startup/startup_popups.h"
#include "tests/game/startup/startup_fixture.h"

namespace tulvi::game::startup {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using testing::StartupTest;

using SplashConsentTest = StartupTest;

// Runs the splash up to its two-second mark and looks at whether the consent notice or the main
// screen comes next. Three inputs decide it: the server's start-up record, the consent stored in
// the preferences and the plug-in's own consent requirement. The first test follows the whole path
// from notice to tap to stored consent, then starts again to see that nothing is asked. The
// parameterized cases cover the ways past the notice, and the last test covers the escaping of
// addresses placed in links.
TEST_F(SplashConsentTest, FreshInstallAsksAtTheTwoSecondMarkAndAnOkGoesOnStoringTheConsent) {
  StartServer(SampleRecord("sample-init.json"));  // personalInfoGet 1
  RunFrames(1);
  const double start = LoadSplash();
  RunSeconds(1.9);
  EXPECT_EQ(PopupCount(), 0);
  // 1.9 and 0.2 seconds make 2.1, so the two looks at the popup count fall on either side of the
  // mark.
  RunSeconds(0.2);

  auto* consent = dynamic_cast<popup::PrivacyPolicy*>(TopPopup());
  // The cast gives null both for no popup and for one of another type, so this covers the two at
  // once.
  ASSERT_NE(consent, nullptr);
  auto* texts = localize::LocalizeResourceManager::Instance();
  EXPECT_EQ(consent->titleText->GetText(), texts->GetDefaultStringByKey("notice"));
  EXPECT_EQ(consent->confirmText->GetText(), texts->GetDefaultStringByKey("confirm"));
  // The terms carry the record's two addresses as links.
  const std::string base = _server->Base();
  EXPECT_THAT(consent->subTitleText->GetText(), HasSubstr(base + "/static/pages/terms.html"));
  EXPECT_THAT(consent->subTitleText->GetText(), HasSubstr(base + "/static/pages/privacy.html"));
  EXPECT_FALSE(consent->exitButton->GetGameObject()->GetComponent<engine::Image>()->Enabled());
  EXPECT_TRUE(MainLoads().empty());

  // Waiting changes nothing: only the button goes on.
  RunSeconds(3);
  EXPECT_TRUE(MainLoads().empty());
  // Commits earlier changes, so that the unsaved ones found after the tap belong to the consent.
  engine::PlayerPrefs::Shared().Save();
  TapAndSettle(consent->confirmButton.Get());
  ASSERT_EQ(MainLoads().size(), 1u);
  // 1.9, 0.2 and 3 seconds have passed before the tap, 5.1 in all, so a load later than 5.0 was
  // started by the button and not by the clock.
  EXPECT_GT(MainLoads().front() - start, 5.0);
  EXPECT_EQ(PopupCount(), 0);
  EXPECT_EQ(engine::PlayerPrefs::Shared().GetInt(PrivacyPolicyManager::Id), 1);
  // Stored without a commit of its own.
  EXPECT_TRUE(engine::PlayerPrefs::Shared().HasUnsavedChanges());
  EXPECT_THAT(AnalyticsEvents(), Contains("game_entry_privacy_agree"));

  // A later start goes straight on.
  LoadSplash();
  RunSeconds(2.5);
  EXPECT_EQ(PopupCount(), 0);
  // The count includes the load of the first start, so two means that this start added one.
  EXPECT_EQ(MainLoads().size(), 2u);
}

// One reason for not asking: consent already stored, a plug-in that asks by itself, or a record
// that does not require it.
struct NoConsentCase {
  const char* name;
  bool stored;
  bool pluginRequiresItsOwn;
  const char* record;
};

// GoogleTest finds this overload by the argument's type and prints the name in place of the raw
// bytes.
void PrintTo(const NoConsentCase& c, std::ostream* os) {
  *os << c.name;
}

class SplashNoConsentTest : public StartupTest, public ::testing::WithParamInterface<NoConsentCase> {};

TEST_P(SplashNoConsentTest, GoesStraightOnAtTheTwoSecondMark) {
  const NoConsentCase& c = GetParam();
  StartServer(SampleRecord(c.record));
  // Has to be in the preferences before the splash is loaded, as a value left by an earlier run
  // would be.
  if (c.stored) engine::PlayerPrefs::Shared().SetInt(PrivacyPolicyManager::Id, 1);
  Bridge().gdprRequired = c.pluginRequiresItsOwn;
  RunFrames(1);
  LoadSplash();
  RunSeconds(2.2);
  EXPECT_EQ(PopupCount(), 0);
  EXPECT_EQ(MainLoads().size(), 1u);
}

// The first two cases use the record that does require consent, so only the stored value or the
// plug-in can explain why the notice is missing. The names become part of the test names and so
// may hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, SplashNoConsentTest,
                         ::testing::Values(NoConsentCase{"ConsentStored", true, false, "sample-init.json"},
                                           NoConsentCase{"PluginAsksItself", false, true, "sample-init.json"},
                                           NoConsentCase{"NotRequired", false, false, "plain-init.json"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StartupPopupsTest, AddressesCannotBreakOutOfTheirLink) {
  // An ordinary address, with its query, comes through unchanged.
  EXPECT_EQ(StartupPopups::LinkSafe("https://a.example/p?q=1"), "https://a.example/p?q=1");
  // The quote becomes %22 and the angle brackets %3C and %3E, so the text can neither close the
  // link's attribute nor start a tag. Slashes are kept, as in %3C/b%3E.
  EXPECT_EQ(StartupPopups::LinkSafe(R"(https://a.example/"><b>x</b>)"),
            "https://a.example/%22%3E%3Cb%3Ex%3C/b%3E");
}

}  // namespace
}  // namespace tulvi::game::startup
