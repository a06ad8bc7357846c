/*
 * Tests the messages that the plug-in sends to AndroidManager. A message sent from Java is queued
 * and handled on the main thread at the next frame, where it changes the bridge's state, runs a
 * pending callback or only logs. Most tests use Answer, which sends and then runs one frame, while
 * a few call a handler directly and need no frame. The bridge must exist before a frame delivers
 * its messages, so the tests call Manager first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "game/native/admob_constant.h"
#include "tests/jni/android_fixture.h"

namespace tulvi::game::native::test {
namespace {

using engine::LogCapture;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using AndroidManagerMessagesTest = AndroidFixture;

TEST_F(AndroidManagerMessagesTest, AMessageFromAJavaThreadArrivesOnTheMainThreadAtTheNextFrame) {
  AndroidManager& m = Manager();
  const std::thread::id mainThread = std::this_thread::get_id();
  // A default-constructed id stands for no thread, so it doubles as the mark that the callback has
  // not run yet.
  std::thread::id ranOn;
  m.InterstitialAd("on", [&] { ranOn = std::this_thread::get_id(); });

  StandIn::SendFromJavaThread("AndroidManager", "ClosedInterstitial", "closed");
  EXPECT_EQ(ranOn, std::thread::id()) << "nothing is delivered on the Java thread";
  EXPECT_TRUE(m.HasPendingInterstitial());
  harness.RunFrames(1);
  EXPECT_EQ(ranOn, mainThread);
  EXPECT_FALSE(m.HasPendingInterstitial());
}

TEST_F(AndroidManagerMessagesTest, MessagesAreDeliveredInTheOrderTheyWereSent) {
  AndroidManager& m = Manager();
  StandIn::SendFromJavaThread("AndroidManager", "BannerHeight", "10");
  // Sending from the calling thread goes through the same queue as the Java threads; otherwise 20
  // would be applied ahead of 10.
  StandIn::SendOnThisThread("AndroidManager", "BannerHeight", "20");
  StandIn::SendFromJavaThread("AndroidManager", "BannerHeight", "30");
  EXPECT_EQ(m.BannerPixelHeight(), 0);
  LogCapture log;
  harness.RunFrames(1);
  // All three are applied in one frame, so the last one sent decides the height.
  EXPECT_EQ(m.BannerPixelHeight(), 30);
  std::vector<std::string> heights;
  for (const auto& e : log.Entries())
    if (e.message.starts_with("Banner Height : ")) heights.push_back(e.message);
  EXPECT_THAT(heights, ElementsAre("Banner Height : 10", "Banner Height : 20", "Banner Height : 30"));
}

TEST_F(AndroidManagerMessagesTest, InitAdmobClearsTheConsentFlagAndLoadsTheThreeAdverts) {
  AndroidManager& m = Manager();
  Answer("ShowConsentForm", "");
  EXPECT_TRUE(m.IsShowConsentForm());

  LogCapture log;
  Answer("OnInitAdmob", "");
  EXPECT_FALSE(m.IsShowConsentForm());
  const auto& test = Constant::AosAdmob;
  // The fixture clears the configured identifiers, so the loads fall back to the test identifiers
  // even though this is not a development build.
  EXPECT_THAT(Calls(), ElementsAre("AdmobManager.addBanner(" + test.BANNER_ID_FOR_TEST + ")",
                                   "AdmobManager.loadInterstitial(" + test.INTERSTITIAL_FOR_TEST + ")",
                                   "AdmobManager.loadRewardAd(" + test.REWARD_ID_FOR_TEST + ")"));
  EXPECT_TRUE(log.Contains("LoadInterstitialAd() Call native android-method loadInterstitial : "));
}

TEST_F(AndroidManagerMessagesTest, InitAdmobUsesProductionIdentifiersOnlyInAReleaseBuild) {
  AndroidManager& m = Manager();
  NativeManager::BANNER_ID = "ca-app-pub-1/1";
  NativeManager::INTERSTITIAL_ID = "ca-app-pub-1/2";
  // The choice is made for each advert separately: only the empty reward identifier falls back to
  // its test value here.
  NativeManager::REWARD_ID = "";
  LogCapture log;
  m.OnInitAdmob("");
  EXPECT_THAT(
      Calls(),
      ElementsAre("AdmobManager.addBanner(ca-app-pub-1/1)", "AdmobManager.loadInterstitial(ca-app-pub-1/2)",
                  "AdmobManager.loadRewardAd(" + Constant::AosAdmob.REWARD_ID_FOR_TEST + ")"));
  EXPECT_TRUE(
      log.Contains("LoadInterstitialAd() Call native android-method loadInterstitial : ca-app-pub-1/2"));

  // A development build overrides even configured identifiers, so real adverts are not requested
  // from it. The fixture's TearDown restores the flag.
  engine::Log::SetDevelopmentBuild(true);
  m.OnInitAdmob("");
  const auto& test = Constant::AosAdmob;
  EXPECT_THAT(Calls(), ElementsAre("AdmobManager.addBanner(" + test.BANNER_ID_FOR_TEST + ")",
                                   "AdmobManager.loadInterstitial(" + test.INTERSTITIAL_FOR_TEST + ")",
                                   "AdmobManager.loadRewardAd(" + test.REWARD_ID_FOR_TEST + ")"));
}

TEST_F(AndroidManagerMessagesTest, BannerReportsSetTheHeightWithTheirLogLines) {
  AndroidManager& m = Manager();
  struct Case {
    const char* method;
    const char* text;
    const char* logLine;
    int height;
  };
  // The rows share one bridge, and each starts from the height left by the one before. The failed
  // row therefore shows 168 going back to 0, although its text is not a number.
  const Case cases[] = {
      {"OnSuccessAddBanner", "150", "OnSuccessAddBanner => bannerHeight : 150", 150},
      {"OnAdBannerOpen", "168", "OnAdBannerOpen => bannerHeight : 168", 168},
      {"OnFailedAddBanner", "no fill", "OnFailedAddBanner => msg : no fill", 0},
      {"BannerHeight", "90", "Banner Height : 90", 90},
  };
  for (const Case& c : cases) {
    LogCapture log;
    Answer(c.method, c.text);
    EXPECT_TRUE(log.Contains(c.logLine)) << c.method;
    // All four reports, the failure included, also write the common BannerHeight line.
    EXPECT_TRUE(log.Contains("BannerHeight() Called by native android")) << c.method;
    EXPECT_EQ(m.BannerPixelHeight(), c.height) << c.method;
  }
}

TEST_F(AndroidManagerMessagesTest, AMalformedBannerHeightIsLoggedAndIgnored) {
  AndroidManager& m = Manager();
  Answer("BannerHeight", "120");
  // The whole text must be a decimal integer that fits an int. 12.5 and 1e3 would pass a parser
  // that stops at the first odd character, and 99999999999 is beyond 32 bits. The earlier 120 must
  // survive each of them.
  for (const char* text : {"abc", "", "12.5", "1e3", "99999999999", "0x10", "--3"}) {
    LogCapture log;
    Answer("BannerHeight", text);
    EXPECT_TRUE(log.Contains(std::string("Banner Height : ") + text));
    EXPECT_TRUE(log.ContainsFragment("BannerHeight() ignored")) << text;
    EXPECT_EQ(m.BannerPixelHeight(), 120) << text;
  }
  // The success report applies the same check, so a bad text there does not reset the height
  // either.
  Answer("OnSuccessAddBanner", "not a number");
  EXPECT_EQ(m.BannerPixelHeight(), 120);
  Answer("BannerHeight", " 64 ");
  EXPECT_EQ(m.BannerPixelHeight(), 64) << "surrounding white space is allowed";
}

TEST_F(AndroidManagerMessagesTest, BannerClicksAndClosesOnlyLog) {
  AndroidManager& m = Manager();
  LogCapture log;
  Answer("OnAdBannerClicked", "tap");
  Answer("OnAdBannerClosed", "bye");
  EXPECT_TRUE(log.Contains("OnAdBannerClicked => msg : tap"));
  EXPECT_TRUE(log.Contains("OnAdBannerClosed => msg : bye"));
  EXPECT_EQ(m.BannerPixelHeight(), 0);
}

TEST_F(AndroidManagerMessagesTest, ASecondClosedInterstitialFindsNoCallbackAndOnlyLogs) {
  AndroidManager& m = Manager();
  int closed = 0;
  m.InterstitialAd("on", [&] { ++closed; });
  LogCapture log;
  Answer("OpenInterstitial", "shown");
  EXPECT_TRUE(log.Contains("OpenInterstitial() Called by native android :shown"));
  // Opening must not use up the callback, which is kept for the close.
  EXPECT_EQ(closed, 0);
  Answer("ClosedInterstitial", "first");
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(log.Contains("ClosedInterstitial() Called by native android :first"));
  // The first close consumed the callback, so a repeated close must not resume the game a second
  // time.
  Answer("ClosedInterstitial", "second");
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(log.Contains("ClosedInterstitial() Called by native android :second"));
  EXPECT_EQ(log.Count("_interstitialAdClosed event null"), 1);
}

TEST_F(AndroidManagerMessagesTest, RewardResultsReachThePendingCallback) {
  AndroidManager& m = Manager();
  std::vector<int> results;
  m.ShowRewardAds([&](int r) { results.push_back(r); });
  LogCapture log;
  // Unlike the interstitial's, this callback stays in place after a result: one request receives
  // all four values. 32767 is the largest value of a signed 16-bit integer and is still accepted.
  for (const char* text : {"0", "3", "-1", "32767"}) Answer("OnRewardCallback", text);
  EXPECT_THAT(results, ElementsAre(0, 3, -1, 32767));
  EXPECT_TRUE(log.Contains("OnRewardCallback => MSG : 0"));
}

TEST_F(AndroidManagerMessagesTest, AMalformedRewardResultIsLoggedAndChangesNothing) {
  AndroidManager& m = Manager();
  std::vector<int> results;
  m.ShowRewardAds([&](int r) { results.push_back(r); });
  // 32768 is one above the signed 16-bit range, so it is refused like text that is no integer at
  // all. A refused result must leave the callback pending.
  for (const char* text : {"earned", "", "32768", "1.0"}) {
    LogCapture log;
    Answer("OnRewardCallback", text);
    EXPECT_TRUE(log.Contains(std::string("OnRewardCallback => MSG : ") + text));
    EXPECT_TRUE(log.ContainsFragment("OnRewardCallback() ignored")) << text;
  }
  EXPECT_THAT(results, IsEmpty());
  EXPECT_TRUE(m.HasPendingReward()) << "the real result can still come";
  Answer("OnRewardCallback", "0");
  EXPECT_THAT(results, ElementsAre(0));
}

TEST_F(AndroidManagerMessagesTest, ARewardResultWithoutARequestIsHarmless) {
  Manager();
  LogCapture log;
  // No request was made, so there is no callback to run; the message must be logged without a
  // crash.
  Answer("OnRewardCallback", "0");
  EXPECT_TRUE(log.Contains("OnRewardCallback => MSG : 0"));
}

TEST_F(AndroidManagerMessagesTest, IntroVideoFinishedRunsTheListeners) {
  Manager();
  NativeEvent* events = NativeManager::NativeEvent();
  int first = 0, second = 0;
  events->AddIntroVideoListener([&] { ++first; });
  // The returned id is the handle for removing this listener alone; after removal the first one
  // still counts to 2 while this one stays at 1.
  uint64_t id = events->AddIntroVideoListener([&] { ++second; });
  Answer("OnIntroVideoFinished", "");
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  events->RemoveIntroVideoListener(id);
  Answer("OnIntroVideoFinished", "");
  EXPECT_EQ(first, 2);
  EXPECT_EQ(second, 1);
}

TEST_F(AndroidManagerMessagesTest, UnknownMessagesAndOtherObjectsAreLoggedNotFatal) {
  AndroidManager& m = Manager();
  LogCapture log;
  StandIn::SendFromJavaThread("AndroidManager", "OnSomethingNew", "x");
  // The text is a valid height, so a message routed without regard to the object name would show
  // up as 77.
  StandIn::SendFromJavaThread("SomebodyElse", "BannerHeight", "77");
  harness.RunFrames(1);
  EXPECT_TRUE(log.Contains("SendMessage: OnSomethingNew has no receiver on AndroidManager"));
  EXPECT_TRUE(log.Contains("SendMessage: object SomebodyElse not found (message BannerHeight)"));
  EXPECT_EQ(m.BannerPixelHeight(), 0);
}

TEST_F(AndroidManagerMessagesTest, ThePluginsOwnAnswersDriveAFullRound) {
  // The stand-in answers like the plug-in: init -> OnInitAdmob, show -> open and close, reward -> result.
  StandIn::SetBool("autoAnswer", true);
  StandIn::SetString("rewardCode", "0");
  // Automatic answers are switched on before the bridge is created, because the answer to init is
  // sent while it is being set up.
  AndroidManager& m = Manager(/*keepInitCalls=*/true);
  EXPECT_THAT(Calls(), ElementsAre("Util.init(Activity(TestActivity))",
                                   "AdmobManager.init(Activity(TestActivity), false)"));
  // Delivers OnInitAdmob, whose handler makes the three load calls.
  harness.RunFrames(1);
  EXPECT_THAT(Calls(), ElementsAre(::testing::StartsWith("AdmobManager.addBanner("),
                                   ::testing::StartsWith("AdmobManager.loadInterstitial("),
                                   ::testing::StartsWith("AdmobManager.loadRewardAd(")));

  int closed = 0;
  m.InterstitialAd("on", [&] { ++closed; });
  EXPECT_EQ(closed, 0);
  harness.RunFrames(1);
  EXPECT_EQ(closed, 1);

  std::vector<int> results;
  m.ShowRewardAds([&](int r) { results.push_back(r); });
  harness.RunFrames(1);
  EXPECT_THAT(results, ElementsAre(0));

  int intro = 0;
  NativeManager::NativeEvent()->AddIntroVideoListener([&] { ++intro; });
  m.ShowIntroVideo();
  EXPECT_EQ(intro, 0);
  harness.RunFrames(1);
  EXPECT_EQ(intro, 1);
}

TEST_F(AndroidManagerMessagesTest, TheBridgeFollowsTheRunningEngine) {
  {
    engine::TestHarness earlier;  // runs instead of the fixture's engine while it lives
    // This bridge belongs to the inner engine and is destroyed with it, so the reference must not
    // be used after the block.
    AndroidManager& old = Manager();
    StandIn::SendFromJavaThread("AndroidManager", "BannerHeight", "11");
    earlier.RunFrames(1);
    EXPECT_EQ(old.BannerPixelHeight(), 11);
  }
  // That engine is gone with its bridge object; an answer sent now has nowhere to go.
  StandIn::SendFromJavaThread("AndroidManager", "BannerHeight", "22");
  // The frame runs before a new bridge is created, so 22 is dropped and the fresh bridge starts at
  // 0.
  harness.RunFrames(1);
  AndroidManager& fresh = Manager();
  EXPECT_EQ(fresh.BannerPixelHeight(), 0);
  Answer("BannerHeight", "33");
  EXPECT_EQ(fresh.BannerPixelHeight(), 33);
}

}  // namespace
}  // namespace tulvi::game::native::test
