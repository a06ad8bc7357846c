/*
 * Checks when an advert request gets through to the native bridge, when the caller's onEnded runs
 * and when the time of the last close is stored. The clock, the advert record and, in the first
 * group, the bridge are replaced through static setters, so each test controls time, switches and
 * closing by itself. The first group's bridge holds an interstitial open until told otherwise,
 * while the second group uses the default bridge, which closes at once. The setters and the stored
 * time outlive a test, so both fixtures clear them at the end.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/io/player_prefs.h"
#include "engine/testing/test_harness.h"
#include "game/native/ad_rules.h"
#include "game/native/admob_controller.h"
#include "game/native/dummy_native_manager.h"
#include "game/native/native_manager.h"

namespace tulvi::game::native {
namespace {

using engine::LogCapture;
using engine::PlayerPrefs;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A bridge whose interstitial stays open until the test closes it, recording what reaches it.
class HeldBridge : public DummyNativeManager {
 public:
  void InterstitialAd(std::string_view action, engine::Action onClosed) override {
    calls.push_back("InterstitialAd(" + std::string(action) + ")");
    // Only "on" carries a close action worth keeping. It is stored and not run, so a test can look
    // at the state while the advert is open.
    if (action == "on") pending = std::move(onClosed);
  }
  void BannerAd(std::string_view action) override {
    calls.push_back("BannerAd(" + std::string(action) + ")");
  }
  void ShowRewardAds(engine::Callback<int> callback) override {
    calls.push_back("ShowRewardAds");
    // The callback is kept for the test to call with the results it chooses.
    reward = std::move(callback);
  }
  // Reports the advert closed, as the plug-in's "ClosedInterstitial" does.
  void Close() {
    // The action is moved out and pending is emptied before the call, so a new interstitial
    // requested from inside the action could store its own without losing it.
    engine::Action closed = std::move(pending);
    pending.Reset();
    closed();
  }

  std::vector<std::string> calls;
  engine::Action pending;
  engine::Callback<int> reward;
};

class AdmobControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // With no stored time the first interstitial counts as due, so a value left by another test
    // would change the results.
    PlayerPrefs::Shared().DeleteKey(AdmobController::LAST_INTERSTITIAL_TIME);
    // The clock and the record source read the fixture's members at each call, so a test can
    // change now or record at any point. They capture this, which is why TearDown must remove them
    // before the fixture goes away.
    AdmobController::SetUnixClock([this] { return now; });
    AdRules::SetSource([this] { return record; });
    NativeManager::SetFactory([this](engine::GameObject& object) -> NativeEvent* {
      // The bridge is built by the factory when it is first asked for, so the bridge pointer is
      // null until then.
      bridge = object.AddComponent<HeldBridge>();
      return bridge;
    });
  }
  void TearDown() override {
    NativeManager::SetFactory(nullptr);
    AdRules::SetSource(nullptr);
    AdmobController::SetUnixClock(nullptr);
    PlayerPrefs::Shared().DeleteKey(AdmobController::LAST_INTERSTITIAL_TIME);
  }
  static AdRulesConfig Record(int useInterstitial, int useBanner, int64_t interval) {
    // The order differs from the parameters: the banner switch comes before the interstitial
    // switch in AdRulesConfig. The leading true marks a record that is present.
    return AdRulesConfig{true, useBanner, useInterstitial, interval};
  }
  // Asks for an interstitial; the number of onEnded runs so far is in ended.
  void Break() {
    AdmobController::ShowInterstitialAds([this] { ++ended; });
  }
  static std::string Stored() {
    return PlayerPrefs::Shared().GetString(AdmobController::LAST_INTERSTITIAL_TIME);
  }
  std::vector<std::string> BridgeCalls() {
    // Asking for the bridge first makes sure that it exists, since a test in which no advert got
    // through may never have created it.
    NativeManager::NativeBridge();
    std::vector<std::string> out = std::move(bridge->calls);
    // A moved-from vector has no guaranteed content, so it is cleared. Each call then returns only
    // what arrived since the last one.
    bridge->calls.clear();
    return out;
  }

  engine::TestHarness harness;
  std::optional<AdRulesConfig> record;
  int64_t now = 1'734'912'000'000;
  HeldBridge* bridge = nullptr;
  int ended = 0;
};

TEST_F(AdmobControllerTest, WithoutAStartUpRecordNoAdvertIsEverRequested) {
  // The second record has both switches at 1 and no interval, so its leading false alone must keep
  // the adverts away.
  const std::optional<AdRulesConfig> records[] = {std::nullopt, AdRulesConfig{false, 1, 1, 0}};
  for (const auto& r : records) {
    record = r;
    EXPECT_FALSE(AdmobController::UseAdmobInterstitial());
    EXPECT_FALSE(AdmobController::UseAdmobBanner());
    ended = 0;
    Break();
    AdmobController::ShowBannerAds();
    AdmobController::HideBannerAds();
    // The caller goes on at once even when no advert is shown. Without this a game waiting on
    // onEnded would stop.
    EXPECT_EQ(ended, 1);
    EXPECT_THAT(BridgeCalls(), IsEmpty());
    EXPECT_EQ(Stored(), "");
  }
}

TEST_F(AdmobControllerTest, OnlyTheValueOneSwitchesAdvertsOn) {
  struct Case {
    int value;
    bool on;
  };
  for (Case c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
    record = Record(c.value, c.value, 0);
    EXPECT_EQ(AdmobController::UseAdmobInterstitial(), c.on) << c.value;
    EXPECT_EQ(AdmobController::UseAdmobBanner(), c.on) << c.value;
  }
  // Different values show that the two switches are read separately.
  record = Record(1, 0, 0);
  EXPECT_TRUE(AdmobController::UseAdmobInterstitial());
  EXPECT_FALSE(AdmobController::UseAdmobBanner());
}

TEST_F(AdmobControllerTest, InterstitialsSwitchedOffNeverReachTheBridge) {
  record = Record(2, 1, 0);
  Break();
  EXPECT_EQ(ended, 1);
  EXPECT_THAT(BridgeCalls(), IsEmpty());
}

TEST_F(AdmobControllerTest, TheFirstInterstitialIsDueAndTheCallerWaitsForItsClose) {
  record = Record(1, 1, 60'000);
  Break();
  EXPECT_THAT(BridgeCalls(), ElementsAre("InterstitialAd(on)"));
  // While the advert is open, onEnded has not run and no time is stored. Both happen at the close.
  EXPECT_EQ(ended, 0);
  EXPECT_EQ(Stored(), "");
  now += 30'000;  // the advert was watched for half a minute
  bridge->Close();
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(Stored(), "1734912030000") << "the time of the close, in plain digits";
}

TEST_F(AdmobControllerTest, TheIntervalRunsFromThePreviousClose) {
  record = Record(1, 1, 60'000);
  Break();
  bridge->Close();
  const int64_t closedAt = now;
  // Drops the first request from the record, so the checks below see only what the later breaks
  // send.
  BridgeCalls();

  // 59,999 ms after the close is one short of the interval, so the break ends at once without an
  // advert and ended goes from 1 to 2.
  now = closedAt + 59'999;
  Break();
  EXPECT_EQ(ended, 2) << "too soon: onEnded at once";
  EXPECT_THAT(BridgeCalls(), IsEmpty());

  // The limit is inclusive: exactly 60,000 ms after the close the next advert is due. The caller
  // waits again, so ended stays at 2 until Close().
  now = closedAt + 60'000;
  Break();
  EXPECT_THAT(BridgeCalls(), ElementsAre("InterstitialAd(on)"));
  EXPECT_EQ(ended, 2);
  bridge->Close();
  EXPECT_EQ(ended, 3);
  EXPECT_EQ(Stored(), std::to_string(closedAt + 60'000));
}

TEST_F(AdmobControllerTest, AZeroIntervalShowsAnInterstitialAtEveryBreak) {
  // The clock stands still here, so the time since the last close is 0, which already meets an
  // interval of 0.
  record = Record(1, 1, 0);
  for (int i = 0; i < 3; ++i) {
    Break();
    bridge->Close();
  }
  EXPECT_EQ(ended, 3);
  EXPECT_THAT(BridgeCalls(), ElementsAre("InterstitialAd(on)", "InterstitialAd(on)", "InterstitialAd(on)"));
}

TEST_F(AdmobControllerTest, AnInterstitialNeverReportedClosedLeavesTheTimeAlone) {
  record = Record(1, 1, 60'000);
  // 1000 lies far enough back for the interstitial to be due. It is still there after the request,
  // because only a close writes a new time.
  PlayerPrefs::Shared().SetString(AdmobController::LAST_INTERSTITIAL_TIME, "1000");
  Break();
  EXPECT_EQ(ended, 0);
  EXPECT_EQ(Stored(), "1000");
}

TEST_F(AdmobControllerTest, OnEndedRunsOnceEvenIfTheCloseIsReportedTwice) {
  record = Record(1, 1, 0);
  engine::Action closer;
  NativeManager::NativeBridge();
  Break();
  // Close() empties pending, so a copy is taken first and run afterwards as the second report of
  // the same close.
  closer = bridge->pending;
  bridge->Close();
  closer();
  EXPECT_EQ(ended, 1);
}

TEST_F(AdmobControllerTest, ADamagedStoredTimeDoesNotKeepAdvertsAway) {
  record = Record(1, 1, 60'000);
  // Text that is not a number is treated like a missing time: the advert is requested and the bad
  // value is logged.
  PlayerPrefs::Shared().SetString(AdmobController::LAST_INTERSTITIAL_TIME, "yesterday");
  LogCapture log;
  Break();
  EXPECT_THAT(BridgeCalls(), ElementsAre("InterstitialAd(on)"));
  EXPECT_TRUE(
      log.Contains("last_interstitial_time holds \"yesterday\", not a time; the interstitial is due"));
}

TEST_F(AdmobControllerTest, BannersReachTheBridgeOnlyWhenSwitchedOn) {
  // Interstitials are off here and banners on; the loop below turns that round, so neither switch
  // can stand in for the other.
  record = Record(0, 1, 0);
  AdmobController::ShowBannerAds();
  AdmobController::HideBannerAds();
  EXPECT_THAT(BridgeCalls(), ElementsAre("BannerAd(on)", "BannerAd(off)"));
  for (int off : {0, 2}) {
    record = Record(1, off, 0);
    AdmobController::ShowBannerAds();
    AdmobController::HideBannerAds();
    EXPECT_THAT(BridgeCalls(), IsEmpty()) << off;
  }
}

TEST_F(AdmobControllerTest, RewardedAdvertsAreForwardedWhateverTheSwitches) {
  record = std::nullopt;
  std::vector<int> results;
  AdmobController::ShowRewardAds([&](int r) { results.push_back(r); });
  EXPECT_THAT(BridgeCalls(), ElementsAre("ShowRewardAds"));
  // The result reaches the caller unchanged, and each report is passed on, with no limit to one as
  // for onEnded.
  bridge->reward(0);
  bridge->reward(1);
  EXPECT_THAT(results, ElementsAre(0, 1));
}

// No factory is set here, so the default bridge answers. Its log line takes the place of the
// recorded calls.
class AdmobControllerOffDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PlayerPrefs::Shared().DeleteKey(AdmobController::LAST_INTERSTITIAL_TIME);
    AdmobController::SetUnixClock([this] { return now; });
    AdRules::SetSource([] { return AdRulesConfig{true, 1, 1, 1000}; });
  }
  void TearDown() override {
    AdRules::SetSource(nullptr);
    AdmobController::SetUnixClock(nullptr);
    PlayerPrefs::Shared().DeleteKey(AdmobController::LAST_INTERSTITIAL_TIME);
  }
  engine::TestHarness harness;
  int64_t now = 5'000;
};

TEST_F(AdmobControllerOffDeviceTest, EveryDueBreakClosesAtOnceAndUpdatesTheTime) {
  int ended = 0;
  LogCapture log;
  AdmobController::ShowInterstitialAds([&] { ++ended; });
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(PlayerPrefs::Shared().GetString(AdmobController::LAST_INTERSTITIAL_TIME), "5000");
  EXPECT_EQ(log.Count("DummyNativeManager - InterstitialAd() on"), 1);

  // 5,999 - 5,000 = 999 ms is short of the 1,000 ms interval, so the log count stays at 1. At
  // 6,000 the interval is met.
  now = 5'999;
  AdmobController::ShowInterstitialAds([&] { ++ended; });
  EXPECT_EQ(log.Count("DummyNativeManager - InterstitialAd() on"), 1) << "not due";
  now = 6'000;
  AdmobController::ShowInterstitialAds([&] { ++ended; });
  // All three breaks ended, including the one without an advert.
  EXPECT_EQ(ended, 3);
  EXPECT_EQ(PlayerPrefs::Shared().GetString(AdmobController::LAST_INTERSTITIAL_TIME), "6000");
}

TEST_F(AdmobControllerOffDeviceTest, RewardIsEarnedOffDevice) {
  std::vector<int> results;
  AdmobController::ShowRewardAds([&](int r) { results.push_back(r); });
  EXPECT_THAT(results, ElementsAre(0));
}

TEST_F(AdmobControllerOffDeviceTest, TheCloseTimeIsStagedNotCommitted) {
  const std::filesystem::path file = ::testing::TempDir() + "tulvi_admob_prefs/prefs.sqlite";
  // A folder left by an earlier run could already hold the key, which would spoil the check that
  // it is not on disk.
  std::filesystem::remove_all(file.parent_path());
  PlayerPrefs::OpenShared(file);
  // A null onEnded is accepted, and the close time is still recorded.
  AdmobController::ShowInterstitialAds(nullptr);
  EXPECT_EQ(PlayerPrefs::Shared().GetString(AdmobController::LAST_INTERSTITIAL_TIME), "5000");
  EXPECT_TRUE(PlayerPrefs::Shared().HasUnsavedChanges());
  {
    // A second store opened on the same file sees only what has been written to disk, not the
    // pending change in the shared one.
    PlayerPrefs onDisk(file);
    EXPECT_FALSE(onDisk.HasKey(AdmobController::LAST_INTERSTITIAL_TIME)) << "written with the next save";
  }
  EXPECT_TRUE(PlayerPrefs::Shared().Save());
  {
    PlayerPrefs onDisk(file);
    EXPECT_EQ(onDisk.GetString(AdmobController::LAST_INTERSTITIAL_TIME), "5000");
  }
  PlayerPrefs::CloseShared();
}

TEST(AdmobControllerClockTest, TheSystemClockGivesUnixMilliseconds) {
  // Null brings back the system clock, which the fixtures rely on when they clean up.
  AdmobController::SetUnixClock(nullptr);
  const int64_t t = AdmobController::NowUnixMillis();
  EXPECT_GT(t, 1'600'000'000'000);  // after 2020
  EXPECT_LT(t, 4'000'000'000'000);  // and in milliseconds, not microseconds
}

}  // namespace
}  // namespace tulvi::game::native
