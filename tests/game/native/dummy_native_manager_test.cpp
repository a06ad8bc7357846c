#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/settings.h"
#include "engine/testing/test_harness.h"
#include "game/native/dummy_native_manager.h"
#include "game/native/native_manager.h"

namespace tulvi::game::native {
namespace {

using engine::LogCapture;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class DummyNativeManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Addresses reach the engine's URL handler, which the window installs; here it only records them.
    engine::Application::SetOpenUrlHandler([this](std::string_view url) {
      opened.emplace_back(url);
      return true;
    });
  }
  // The handler installed in SetUp captures this fixture, so it is removed before the fixture goes
  // away.
  void TearDown() override { engine::Application::SetOpenUrlHandler(nullptr); }
  // The first call in a test creates the manager and thereby logs its Awake line; later calls
  // return the same object.
  DummyNativeManager& Manager() {
    auto* manager = dynamic_cast<DummyNativeManager*>(NativeManager::NativeBridge());
    EXPECT_NE(manager, nullptr);
    return *manager;
  }

  std::vector<std::string> opened;
  // Declared after the list of addresses, so the engine is torn down first, while the list still
  // exists.
  engine::TestHarness harness;
};

TEST_F(DummyNativeManagerTest, CreationLogsTwoLinesOnAPersistentAndroidManagerObject) {
  // Opened before Manager(), because the lines under test are written during creation.
  LogCapture log;
  DummyNativeManager& m = Manager();
  EXPECT_EQ(log.Entries().size(), 2u);
  EXPECT_EQ(log.Entries()[0].message, "DummyNativeManager - Awake()");
  engine::GameObject* object = harness.Find("AndroidManager");
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->GetComponent<DummyNativeManager>(), &m);
  // Living in the persistent scene is what lets the object outlast scene loads.
  EXPECT_EQ(object->GetScene()->Name(), "DontDestroyOnLoad");
}

TEST_F(DummyNativeManagerTest, EachOperationLogsItsLine) {
  // Created before the loop's captures, so the creation lines cannot take the place of a case's
  // first entry.
  DummyNativeManager& m = Manager();
  struct Case {
    std::function<void()> call;
    const char* line;
  };
  // The arguments appear in the log as given: "on" and "ON" stay distinct. InterstitialAd also has
  // to accept a null callback here.
  const Case cases[] = {
      {[&] { m.MoreApp("com.vornik.app"); }, "DummyNativeManager - MoreApp() com.vornik.app"},
      {[&] { m.ShowAppPage("com.vornik.promo"); }, "DummyNativeManager - ShowAppPage() com.vornik.promo"},
      {[&] { m.BannerAd("on"); }, "DummyNativeManager - BannerAd() on"},
      {[&] { m.BannerAd("ON"); }, "DummyNativeManager - BannerAd() ON"},
      {[&] { m.InterstitialAd("off", nullptr); }, "DummyNativeManager - InterstitialAd() off"},
      {[&] { m.OpenWebView("https://example.com"); },
       "DummyNativeManager - OpenWebView() https://example.com"},
      {[&] { m.SetLocalPush("k", "t", "c", 1, 2, false); }, "DummyNativeManager - SetLocalPush()"},
      {[&] { m.ShowYoutube("https://youtu.be/x"); }, "DummyNativeManager - ShowYoutube(https://youtu.be/x)"},
      {[&] { m.OpenWebAppView("https://app"); }, "DummyNativeManager - OpenWebAppView(https://app)"},
      {[&] { m.ShowIntroVideo(); }, "DummyNativeManager - ShowIntroVideo()"},
      {[&] { m.VibratorEffect(); }, "DummyNativeManager - VibratorEffect"},
  };
  for (const Case& c : cases) {
    // A fresh capture for each case makes entry 0 the line of that call. Further lines from the
    // same call are not checked.
    LogCapture log;
    c.call();
    ASSERT_FALSE(log.Entries().empty()) << c.line;
    EXPECT_EQ(log.Entries()[0].message, c.line);
  }
}

TEST_F(DummyNativeManagerTest, AnswersAreNeutral) {
  DummyNativeManager& m = Manager();
  engine::Settings settings;
  settings.SetString("language", "Korean");
  settings.SetString("data_dir", ::testing::TempDir() + "tulvi_dummy_native_test");
  engine::Application::Configure(settings);
  // Opened after creation and configuration, so the final emptiness check covers just the calls
  // below.
  LogCapture log;
  EXPECT_EQ(m.GetVersionCode(), 0);
  EXPECT_EQ(m.GetBannerHeight(), 0.0f);
  EXPECT_EQ(m.GetBannerHeight(5.0f, 720.0f), 0.0f);
  // The answer is the "language" setting configured above, not the locale of the machine running
  // the test.
  EXPECT_EQ(m.GetDeviceLanguage(), "Korean");
  EXPECT_FALSE(m.IsShowConsentForm());
  EXPECT_FALSE(m.IsGdprSettingRequired());
  // Returns nothing to compare; its check is that the log stays empty.
  m.GdprSetting();
  EXPECT_TRUE(log.Entries().empty()) << "these answer without logging";
}

TEST_F(DummyNativeManagerTest, InterstitialClosesAtOnceWhateverTheAction) {
  DummyNativeManager& m = Manager();
  int closed = 0;
  // No frame runs before the count is read, so the callback has to fire inside the call, once for
  // each of the three actions, "off" included.
  for (const char* action : {"on", "off", "anything"}) m.InterstitialAd(action, [&] { ++closed; });
  EXPECT_EQ(closed, 3);
}

TEST_F(DummyNativeManagerTest, RewardIsEarnedAtOnce) {
  std::vector<int> results;
  // The result must arrive before ShowRewardAds returns, exactly once and with the value 0.
  Manager().ShowRewardAds([&](int r) { results.push_back(r); });
  EXPECT_THAT(results, ElementsAre(0));
}

TEST_F(DummyNativeManagerTest, OpenWebViewSendsOnlyWebAddressesToTheBrowser) {
  DummyNativeManager& m = Manager();
  // The scheme is matched without regard to case, and shell characters in the path do not make an
  // address unacceptable.
  const char* opened[] = {"https://example.com/policy/kr/privacy", "http://example.com/a?b=c&d=e",
                          "HTTPS://EXAMPLE.COM/", "https://example.com/$(reboot);`id`|x"};
  const char* refused[] = {
      "file:///etc/passwd",   "javascript:alert(1)",          "ftp://example.com", "https://",
      "https://exa mple.com", "https://example.com/\nrm -rf", "-https://x",        "",
      "mailto:x@example.com", "market://details?id=x"};
  for (const char* url : opened) m.OpenWebView(url);
  // Starts after the accepted addresses, so the count below comes from the refused ones alone.
  LogCapture log;
  for (const char* url : refused) m.OpenWebView(url);
  EXPECT_THAT(opened, ElementsAre(opened[0], opened[1], opened[2], opened[3]));
  // One refusal line is expected per address: ten entries, ten lines, the empty string included.
  EXPECT_EQ(
      log.Count("DummyNativeManager - OpenWebView() not opened: only http and https addresses go to the "
                "browser"),
      static_cast<int>(std::size(refused)));
}

TEST_F(DummyNativeManagerTest, IntroVideoEventFollowsOnTheNextFrameWithoutADesktopIntro) {
  DummyNativeManager& m = Manager();
  int finished = 0;
  // NativeEvent() and the manager are two views of one object, so a listener added here hears what
  // m raises.
  NativeManager::NativeEvent()->AddIntroVideoListener([&] { ++finished; });
  m.ShowIntroVideo();
  EXPECT_EQ(finished, 0) << "a listener added right after the call still hears it";
  harness.RunFrames(1);
  EXPECT_EQ(finished, 1);
  // Further frames must not raise the event again; one ShowIntroVideo call gives one event.
  harness.RunFrames(3);
  EXPECT_EQ(finished, 1);
}

TEST_F(DummyNativeManagerTest, ADesktopIntroRaisesTheEventWhenItHasPlayed) {
  DummyNativeManager& m = Manager();
  int played = 0, finished = 0;
  // With an intro installed, the event no longer follows by itself on the next frame; it waits for
  // NotifyIntroVideoFinished.
  m.SetDesktopIntro([&] { ++played; });
  NativeManager::NativeEvent()->AddIntroVideoListener([&] { ++finished; });
  m.ShowIntroVideo();
  harness.RunFrames(5);
  EXPECT_EQ(played, 1);
  EXPECT_EQ(finished, 0) << "still playing";
  m.NotifyIntroVideoFinished();
  // Checked without running a frame, so the notification reaches listeners inside the call.
  EXPECT_EQ(finished, 1);
}

TEST_F(DummyNativeManagerTest, AnOwnedIntroListenerGoesWithItsOwner) {
  DummyNativeManager& m = Manager();
  engine::GameObject* logo = engine::GameObject::Create("Logo");
  int heard = 0;
  m.AddIntroVideoListener(logo, [&] { ++heard; });
  // No frame runs between the destruction and the notification, so the listener must already be
  // silent, without waiting for a later frame to clean up.
  engine::Object::Destroy(logo);
  m.NotifyIntroVideoFinished();
  EXPECT_EQ(heard, 0);
}

}  // namespace
}  // namespace tulvi::game::native
