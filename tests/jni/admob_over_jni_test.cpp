#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/player_prefs.h"
#include "game/native/ad_rules.h"
#include "game/native/admob_constant.h"
#include "game/native/admob_controller.h"
#include "tests/jni/android_fixture.h"

namespace tulvi::game::native::test {
namespace {

using engine::PlayerPrefs;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class AdmobOverJniTest : public AndroidFixture {
 protected:
  void SetUp() override {
    AndroidFixture::SetUp();
    PlayerPrefs::Shared().DeleteKey(AdmobController::LAST_INTERSTITIAL_TIME);
    // The clock reads the fixture's own field, so it has to be removed in TearDown before the
    // fixture is destroyed.
    AdmobController::SetUnixClock([this] { return now; });
    AdRules::SetSource([] { return AdRulesConfig{true, 1, 1, 120'000}; });
    StandIn::SetBool("autoAnswer", true);
    Manager();
    harness.RunFrames(1);  // "OnInitAdmob" loads the adverts
    // Discards the load calls made during start-up, so each test sees only the calls it causes.
    Calls();
  }
  void TearDown() override {
    // The clock, the rules and the stored time are shared by the whole process and would leak into
    // later tests.
    AdRules::SetSource(nullptr);
    AdmobController::SetUnixClock(nullptr);
    PlayerPrefs::Shared().DeleteKey(AdmobController::LAST_INTERSTITIAL_TIME);
    AndroidFixture::TearDown();
  }
  int64_t now = 1'000'000;
};

TEST_F(AdmobOverJniTest, ABreakWaitsForThePluginsCloseAndStartsTheIntervalThere) {
  int ended = 0;
  AdmobController::ShowInterstitialAds([&] { ++ended; });
  EXPECT_THAT(Calls(),
              ElementsAre("AdmobManager.showInterstitial(" + Constant::AosAdmob.INTERSTITIAL_FOR_TEST + ")"));
  EXPECT_EQ(ended, 0) << "the plug-in's close is delivered on the next frame";
  // Time passes before the close is delivered, so the stored value must be 1000000 + 15000 =
  // 1015000, not the time of the request.
  now += 15'000;
  harness.RunFrames(1);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(PlayerPrefs::Shared().GetString(AdmobController::LAST_INTERSTITIAL_TIME), "1015000");

  // One unit short of the 120000 interval counted from the close: no advert is requested and the
  // callback runs inside the call.
  now += 119'999;
  AdmobController::ShowInterstitialAds([&] { ++ended; });
  EXPECT_EQ(ended, 2);
  EXPECT_THAT(Calls(), IsEmpty());
}

TEST_F(AdmobOverJniTest, BannerAndRewardCrossToThePlugin) {
  AdmobController::ShowBannerAds();
  AdmobController::HideBannerAds();
  std::vector<int> results;
  StandIn::SetString("rewardCode", "0");
  AdmobController::ShowRewardAds([&](int r) { results.push_back(r); });
  EXPECT_THAT(Calls(), ElementsAre("AdmobManager.showBannerView()", "AdmobManager.hideBannerView()",
                                   "AdmobManager.showRewardAd()"));
  harness.RunFrames(1);
  EXPECT_THAT(results, ElementsAre(0));
}

using AdmobWithoutAdvertisingObjectTest = AndroidFixture;

TEST_F(AdmobWithoutAdvertisingObjectTest, ABreakStillEnds) {
  // A device whose plug-in has no advertising object: nothing can be shown, and the break goes on.
  StandIn::SetBool("admobAvailable", false);
  PlayerPrefs::Shared().DeleteKey(AdmobController::LAST_INTERSTITIAL_TIME);
  AdmobController::SetUnixClock([] { return int64_t{1'000'000}; });
  AdRules::SetSource([] { return AdRulesConfig{true, 1, 1, 0}; });
  Manager();
  int ended = 0;
  AdmobController::ShowInterstitialAds([&] { ++ended; });
  EXPECT_EQ(ended, 1);
  // The interval starts even though no advert was shown.
  EXPECT_EQ(PlayerPrefs::Shared().GetString(AdmobController::LAST_INTERSTITIAL_TIME), "1000000");
  AdRules::SetSource(nullptr);
  AdmobController::SetUnixClock(nullptr);
  PlayerPrefs::Shared().DeleteKey(AdmobController::LAST_INTERSTITIAL_TIME);
}

}  // namespace
}  // namespace tulvi::game::native::test
