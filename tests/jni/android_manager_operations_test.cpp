#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/render/camera.h"
#include "game/native/admob_constant.h"
#include "tests/jni/android_fixture.h"

namespace tulvi::game::native::test {
namespace {

using engine::LogCapture;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using AndroidManagerOperationsTest = AndroidFixture;

TEST_F(AndroidManagerOperationsTest, InitObtainsBothPluginObjectsAndInitialisesThemWithTheActivity) {
  // Keeps the calls made while the bridge was created, which Manager would otherwise discard.
  AndroidManager& manager = Manager(/*keepInitCalls=*/true);
  EXPECT_THAT(Calls(), ElementsAre("Util.init(Activity(TestActivity))",
                                   "AdmobManager.init(Activity(TestActivity), false)"));
  EXPECT_TRUE(manager.HasUtilInstance());
  EXPECT_TRUE(manager.HasAdmobManagerInstance());
  EXPECT_FALSE(manager.IsShowConsentForm());
  EXPECT_EQ(manager.BannerPixelHeight(), 0);
}

TEST_F(AndroidManagerOperationsTest, TheBridgeLivesOnAPersistentObjectNamedAndroidManager) {
  INativeMessageBridge* bridge = NativeManager::NativeBridge();
  engine::GameObject* object = harness.Find("AndroidManager");
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->GetComponent<AndroidManager>(), bridge);
  // The listeners' component sits on the same object as the bridge, so both survive a scene change
  // together.
  EXPECT_EQ(NativeManager::NativeEvent(), object->GetComponent<NativeEvent>());

  harness.Scenes().Register("Next", [](engine::Scene&) {});
  harness.Scenes().LoadScene("Next");
  // Gives the scene change time to complete, so an object that did not persist would be gone by
  // the checks below.
  harness.RunFrames(2);
  EXPECT_EQ(harness.Find("AndroidManager"), object);
  EXPECT_EQ(NativeManager::NativeBridge(), bridge) << "one implementation for the life of the process";
  Calls();
  EXPECT_THAT(Calls(), IsEmpty()) << "no second init";
}

TEST_F(AndroidManagerOperationsTest, EachOperationCallsItsPluginMethodWithItsArguments) {
  AndroidManager& m = Manager();
  struct Case {
    std::function<void()> call;
    std::vector<std::string> expected;
  };
  // Korean letters, quotes and query signs show that the text crosses to Java and back unchanged.
  const std::string korean = "https://example.com/정책?a=1&b=\"2\"";
  // BannerAd compares its action exactly: a different case, an empty text or a trailing space
  // makes no call. SetLocalPush makes no plug-in call either. ShowAppPage appears twice because
  // the forms with and without a package name reach different Java overloads.
  const Case cases[] = {
      {[&] { m.MoreApp("com.vornik.other"); }, {"Util.moreApp(com.vornik.other)"}},
      {[&] { m.ShowAppPage("com.vornik.promo"); }, {"Util.showAppPage(com.vornik.promo)"}},
      {[&] { m.BannerAd("on"); }, {"AdmobManager.showBannerView()"}},
      {[&] { m.BannerAd("off"); }, {"AdmobManager.hideBannerView()"}},
      {[&] { m.BannerAd("ON"); }, {}},
      {[&] { m.BannerAd(""); }, {}},
      {[&] { m.BannerAd("on "); }, {}},
      {[&] { m.OpenWebView(korean); }, {"Util.openWebView(" + korean + ")"}},
      {[&] { m.SetLocalPush("k", "t", "c", 1.0f, 2.0f, true); }, {}},
      {[&] { m.ShowYoutube("https://youtu.be/x"); }, {"Util.showYoutube(https://youtu.be/x)"}},
      {[&] { m.OpenWebAppView("https://app.example"); }, {"Util.openWebAppView(https://app.example)"}},
      {[&] { m.ShowIntroVideo(); }, {"Util.showIntroVideo()"}},
      {[&] { m.VibratorEffect(); }, {"Util.vibrateEffect()"}},
      {[&] { m.GdprSetting(); }, {"AdmobManager.gdprSetting()"}},
      {[&] { m.ShowCompanyPage(); }, {"Util.showCompanyPage()"}},
      {[&] { m.ShowAppPage(); }, {"Util.showAppPage()"}},
      {[&] { m.OpenSetting(); }, {"Util.openSetting()"}},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    cases[i].call();
    // Taking the record here empties it, so a stray call is reported against the row that made it.
    EXPECT_EQ(Calls(), cases[i].expected) << "case " << i;
  }
}

TEST_F(AndroidManagerOperationsTest, QueriesReturnThePluginsAnswers) {
  AndroidManager& m = Manager();
  StandIn::SetInt("versionCode", 42);
  StandIn::SetString("language", "English");
  StandIn::SetString("country", "KR");
  StandIn::SetBool("wifiConnected", true);
  StandIn::SetBool("gdprRequired", true);
  LogCapture log;
  EXPECT_EQ(m.GetVersionCode(), 42);
  EXPECT_TRUE(log.Contains("version : 42"));
  EXPECT_EQ(m.GetDeviceLanguage(), "English");
  EXPECT_EQ(m.GetCountry(), "KR");
  EXPECT_TRUE(m.IsWifiConnected());
  EXPECT_TRUE(m.IsGdprSettingRequired());
  // The record is in call order and shows that each query asks the plug-in exactly once.
  EXPECT_THAT(Calls(), ElementsAre("Util.getVersion()", "Util.localLanguage()", "Util.getContury()",
                                   "Util.isWifiConnected()", "AdmobManager.isGdprSettingRequired()"));
  // Changing the answer after the first query shows that the bridge asks again and does not keep
  // the old value.
  StandIn::SetBool("gdprRequired", false);
  EXPECT_FALSE(m.IsGdprSettingRequired());
}

TEST_F(AndroidManagerOperationsTest, UnusedOperationsLogTheirCallLine) {
  AndroidManager& m = Manager();
  LogCapture log;
  m.GetCountry();
  m.ShowCompanyPage();
  m.ShowAppPage();
  m.IsWifiConnected();
  m.OpenSetting();
  EXPECT_TRUE(log.Contains("GetCountry() Call native android-method getContury"));
  EXPECT_TRUE(log.Contains("ShowCompanyPage() Call native android-method showCompanyPage"));
  EXPECT_TRUE(log.Contains("ShowAppPage() Call native android-method showAppPage"));
  EXPECT_TRUE(log.Contains("IsWifiConnected() Call native android-method isWifiConnected"));
  EXPECT_TRUE(log.Contains("OpenSetting() Call native android-method openSetting"));
}

TEST_F(AndroidManagerOperationsTest, InterstitialOnShowsWithTheChosenIdentifierAndWaitsForTheClose) {
  struct Case {
    std::string configured;
    bool development;
    std::string expected;
  };
  const std::string production = "ca-app-pub-1111111111111111/2222222222";
  // The configured identifier is used only when it is set and the build is not a development one;
  // the other two rows fall back to the test identifier.
  const Case cases[] = {
      {"", false, Constant::AosAdmob.INTERSTITIAL_FOR_TEST},
      {production, false, production},
      {production, true, Constant::AosAdmob.INTERSTITIAL_FOR_TEST},
  };
  AndroidManager& m = Manager();
  for (const Case& c : cases) {
    // Both values change after the bridge was created, so the identifier has to be chosen at the
    // time of each request.
    NativeManager::INTERSTITIAL_ID = c.configured;
    engine::Log::SetDevelopmentBuild(c.development);
    int closed = 0;
    m.InterstitialAd("on", [&] { ++closed; });
    EXPECT_THAT(Calls(), ElementsAre("AdmobManager.showInterstitial(" + c.expected + ")"));
    EXPECT_EQ(closed, 0) << "the caller continues only when the advert closes";
    EXPECT_TRUE(m.HasPendingInterstitial());
    m.ClosedInterstitial("done");
    EXPECT_EQ(closed, 1);
  }
  // Pins the literal value, because the rows above compare the constant with itself and would pass
  // with a wrong one.
  EXPECT_EQ(Constant::AosAdmob.INTERSTITIAL_FOR_TEST, "ca-app-pub-3940256099942544/1033173712");
}

TEST_F(AndroidManagerOperationsTest, InterstitialWithAnyOtherActionDoesNothingAndNeverCloses) {
  AndroidManager& m = Manager();
  int closed = 0;
  // For these actions the callback is neither run nor stored. A caller that waits for it to
  // continue must pass exactly "on".
  for (const char* action : {"off", "ON", ""}) m.InterstitialAd(action, [&] { ++closed; });
  EXPECT_THAT(Calls(), IsEmpty());
  EXPECT_EQ(closed, 0);
  EXPECT_FALSE(m.HasPendingInterstitial());
}

TEST_F(AndroidManagerOperationsTest, ANewRequestReplacesThePendingCallback) {
  AndroidManager& m = Manager();
  std::vector<int> closed;
  m.InterstitialAd("on", [&] { closed.push_back(1); });
  m.InterstitialAd("on", [&] { closed.push_back(2); });
  // There is one pending slot: the second request overwrote the first, and the first close empties
  // it. Two closes therefore run one callback, the second.
  m.ClosedInterstitial("");
  m.ClosedInterstitial("");
  EXPECT_THAT(closed, ElementsAre(2));

  std::vector<int> rewards;
  m.ShowRewardAds([&](int r) { rewards.push_back(100 + r); });
  m.ShowRewardAds([&](int r) { rewards.push_back(200 + r); });
  m.OnRewardCallback("0");
  // The base values tell the callbacks apart: 200 + 0 can only come from the second request.
  EXPECT_THAT(rewards, ElementsAre(200));
  // Replacing the callback does not cancel the earlier request; both still reach the plug-in.
  EXPECT_THAT(Calls(), ElementsAre(::testing::StartsWith("AdmobManager.showInterstitial("),
                                   ::testing::StartsWith("AdmobManager.showInterstitial("),
                                   "AdmobManager.showRewardAd()", "AdmobManager.showRewardAd()"));
}

TEST_F(AndroidManagerOperationsTest, RewardedAdvertWaitsForThePluginsResult) {
  AndroidManager& m = Manager();
  std::vector<int> results;
  m.ShowRewardAds([&](int r) { results.push_back(r); });
  EXPECT_THAT(Calls(), ElementsAre("AdmobManager.showRewardAd()"));
  EXPECT_THAT(results, IsEmpty());
  // The callback stays stored after the call returns, since the result comes later as a message.
  EXPECT_TRUE(m.HasPendingReward());
}

TEST_F(AndroidManagerOperationsTest, BannerHeightInWorldUnits) {
  AndroidManager& m = Manager();
  m.BannerHeight("150");
  // The pixel height is already 150, but without a main camera there is no scale to convert it
  // with.
  EXPECT_EQ(m.GetBannerHeight(), 0.0f) << "no main camera yet";
  engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
  // The main camera is found by this tag; without it the height would stay 0.
  cameraObject->SetTag(engine::Camera::MAIN_CAMERA_TAG);
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->orthographicSize = 3.6f;
  engine::Application::SetScreenSize({1280, 720});
  // 2 x 3.6 x 150 / 720.
  EXPECT_FLOAT_EQ(m.GetBannerHeight(), 1.5f);
  // Explicit arguments replace the camera's size and the screen's height: 2 x 5 x 150 / 1000 =
  // 1.5.
  EXPECT_FLOAT_EQ(m.GetBannerHeight(5.0f, 1000.0f), 1.5f);
  camera->orthographicSize = 5.0f;
  // 2 x 5 x 150 / 1500 = 1. The width plays no part.
  engine::Application::SetScreenSize({2000, 1500});
  EXPECT_FLOAT_EQ(m.GetBannerHeight(), 1.0f);
  // A screen height of 0 must be caught before the division.
  EXPECT_EQ(m.GetBannerHeight(5.0f, 0.0f), 0.0f) << "no screen, no height";
}

TEST_F(AndroidManagerOperationsTest, BannerHeightIsZeroBeforeAnyReport) {
  AndroidManager& m = Manager();
  engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
  cameraObject->SetTag(engine::Camera::MAIN_CAMERA_TAG);
  cameraObject->AddComponent<engine::Camera>();
  EXPECT_EQ(m.GetBannerHeight(), 0.0f);
  // The scale is valid here, so the zero comes from the pixel height alone: 2 x 3.6 x 0 / 720.
  EXPECT_EQ(m.GetBannerHeight(3.6f, 720.0f), 0.0f);
}

// Runs every test of the group once for each way the plug-in can be missing, since both must look
// the same to the caller.
class AndroidManagerWithoutPluginTest : public AndroidFixture,
                                        public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    AndroidFixture::SetUp();
    // Either getInstance answers null, or the classes are not in the application at all.
    if (std::string(GetParam()) == "NoInstances") {
      StandIn::SetBool("utilAvailable", false);
      StandIn::SetBool("admobAvailable", false);
    } else {
      runtime->hiddenClasses = {AndroidManager::UTIL_CLASS, AndroidManager::ADMOB_CLASS};
    }
  }
};

TEST_P(AndroidManagerWithoutPluginTest, OperationsDoNothingLogOrAnswerNeutrally) {
  LogCapture log;
  AndroidManager& m = Manager(/*keepInitCalls=*/true);
  EXPECT_FALSE(m.HasUtilInstance());
  EXPECT_FALSE(m.HasAdmobManagerInstance());
  EXPECT_TRUE(log.Contains("AndroidManager - com.vornik.plugin.Util is not available"));
  // Drops the lines written during creation, so the emptiness check below covers only the
  // operations.
  log.Clear();

  m.MoreApp("a");
  m.ShowAppPage("b");
  m.BannerAd("on");
  m.BannerAd("off");
  m.ShowYoutube("c");
  m.OpenWebAppView("d");
  m.VibratorEffect();
  m.GdprSetting();
  EXPECT_TRUE(log.Entries().empty()) << "these do nothing without the plug-in";

  m.OpenWebView("https://example.com");
  m.ShowIntroVideo();
  // These two report the missing object, one line each, unlike the silent group above.
  EXPECT_EQ(log.Count("_utilInstance is Null"), 2);
  EXPECT_EQ(m.GetVersionCode(), 0);
  EXPECT_TRUE(log.Contains("version : 0"));
  // The fallback is the engine's system language, which the fixture sets to Korean.
  EXPECT_EQ(m.GetDeviceLanguage(), "Korean") << "the engine's name of the system language";
  EXPECT_EQ(m.GetCountry(), "AOS");
  EXPECT_FALSE(m.IsWifiConnected());
  EXPECT_FALSE(m.IsGdprSettingRequired());
  EXPECT_EQ(m.GetBannerHeight(), 0.0f);
  EXPECT_THAT(Calls(), IsEmpty());
}

TEST_P(AndroidManagerWithoutPluginTest, RewardReportsNoAdvertAtOnce) {
  AndroidManager& m = Manager();
  std::vector<int> results;
  m.ShowRewardAds([&](int r) { results.push_back(r); });
  // The result 1 arrives inside the call, and nothing is left pending, because no plug-in exists
  // to send one later.
  EXPECT_THAT(results, ElementsAre(1));
  EXPECT_FALSE(m.HasPendingReward());
}

TEST_P(AndroidManagerWithoutPluginTest, InterstitialLogsAndStillLetsTheCallerContinue) {
  AndroidManager& m = Manager();
  LogCapture log;
  int closed = 0;
  m.InterstitialAd("on", [&] { ++closed; });
  EXPECT_TRUE(log.Contains(">> _admobManagerInstance is Null"));
  EXPECT_EQ(closed, 1) << "nobody could ever report this advert closed";
  EXPECT_FALSE(m.HasPendingInterstitial());
  // The callback has already run and was not stored, so a late close must not run it again.
  m.ClosedInterstitial("late");
  EXPECT_EQ(closed, 1);
}

TEST_P(AndroidManagerWithoutPluginTest, InitAdmobSkipsTheLoadsWithItsLogLines) {
  AndroidManager& m = Manager();
  LogCapture log;
  m.OnInitAdmob("");
  EXPECT_TRUE(log.Contains("LoadInterstitialAd() Call native android-method loadInterstitial : "));
  // The banner load is skipped without a line of its own, which is why three loads give only two
  // lines.
  EXPECT_EQ(log.Count(">> _admobManagerInstance is Null"), 2) << "interstitial and reward loads";
  EXPECT_THAT(Calls(), IsEmpty());
}

// The second argument list supplies the values and the last one names the tests; such names may
// hold only letters, digits and underscores. SetUp compares with NoInstances, and any other value
// hides the classes.
INSTANTIATE_TEST_SUITE_P(Missing, AndroidManagerWithoutPluginTest,
                         ::testing::Values("NoInstances", "NoClasses"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(AndroidManagerOperationsTest, WithoutAnActivityThePluginGetsNull) {
  // Set before the bridge is created, because the activity is handed over in the init calls. Those
  // calls are still made, with null in its place.
  runtime->hasActivity = false;
  Manager(/*keepInitCalls=*/true);
  EXPECT_THAT(Calls(), ElementsAre("Util.init(null)", "AdmobManager.init(null, false)"));
}

TEST_F(AndroidManagerOperationsTest, APluginFailureIsLoggedAndAnsweredLikeAMissingPlugin) {
  AndroidManager& m = Manager();
  LogCapture log;

  StandIn::SetString("throwOn", "getVersion");
  // With 9 on offer, an answer of 0 can only be the fallback for the exception.
  StandIn::SetInt("versionCode", 9);
  EXPECT_EQ(m.GetVersionCode(), 0);
  EXPECT_TRUE(
      log.ContainsFragment("com.vornik.plugin.Util.getVersion()I threw java.lang.IllegalStateException"));

  StandIn::SetString("throwOn", "showInterstitial");
  int closed = 0;
  m.InterstitialAd("on", [&] { ++closed; });
  // The callback runs at once, as with a missing plug-in; otherwise the caller would wait for a
  // close that cannot come.
  EXPECT_EQ(closed, 1) << "an advert that failed to show never closes";

  StandIn::SetString("throwOn", "showRewardAd");
  std::vector<int> results;
  m.ShowRewardAds([&](int r) { results.push_back(r); });
  // The same result as without a plug-in, delivered inside the call.
  EXPECT_THAT(results, ElementsAre(1));

  StandIn::SetString("throwOn", "");
  m.MoreApp("still.works");
  // The record was not emptied earlier in this test, so only the presence of the last call is
  // checked. It shows that a past exception does not block later calls.
  EXPECT_THAT(Calls(), ::testing::Contains("Util.moreApp(still.works)"));
}

}  // namespace
}  // namespace tulvi::game::native::test
