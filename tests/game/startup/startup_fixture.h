#pragma once
// The start-up road under test: a headless harness with the game's templates and start-up scenes, a
// stand-in main screen that records when it loads, a native bridge the test steers (the plug-in's consent
// form, its GDPR answer, the version code) and the real tulvi-devserver on loopback for the probes and the
// start-up request.
//
// Network answers are made deterministic on the virtual clock: after every frame the test waits (in real
// time) until no request is pending, so an answer from loopback arrives in the frame after it was asked
// for. Holding the server (SIGSTOP) keeps its answers back for as long as the test wants.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/testing/test_harness.h"
#include "game/native/dummy_native_manager.h"
#include "tests/support/dev_server_process.h"

namespace tulvi::engine {
class Component;
}
namespace tulvi::game::popup {
class PopupBase;
}

namespace tulvi::game::startup::testing {

using devserver::testing::DevServerProcess;
using devserver::testing::TempDir;

class StartupBridge : public native::DummyNativeManager {
 public:
  // The plug-in's consent form shows until this game time (seconds).
  double consentFormUntil = 0;
  bool gdprRequired = false;
  int versionCode = 0;
  // Set false to leave the intro waiting (a device whose video has not ended yet).
  bool playIntro = true;
  int introRequests = 0;
  std::vector<std::string> storePages;
  std::vector<std::string> webViews;

  bool IsShowConsentForm() override;
  bool IsGdprSettingRequired() override { return gdprRequired; }
  int GetVersionCode() override { return versionCode; }
  void MoreApp(std::string_view identifier) override;
  void OpenWebView(std::string_view url) override { webViews.emplace_back(url); }
  void ShowIntroVideo() override;
};

class StartupTest : public ::testing::Test {
 public:
  static constexpr const char* MAIN_SCENE = "01.MainScene";

  StartupTest() : StartupTest("English") {}
  explicit StartupTest(const std::string& language);
  ~StartupTest() override;

  // Starts the server on a record (a sample under server/, or one written with WriteRecord); points the
  // server address and both probes at it.
  void StartServer(const std::string& recordFile);
  // A sample record under server/ with some fields replaced (a JSON object merged into it).
  std::string WriteRecord(const std::string& sample, const std::string& changes);
  static std::string SampleRecord(const std::string& name);
  // Points both probes at a loopback port nobody listens on.
  void ProbesUnreachable();
  // Points the server address at a loopback port nobody listens on; the probes still answer.
  void ServerUnreachable();
  // The content bundle cannot be found.
  void WithoutBundle();

  // SIGSTOP / SIGCONT of the server: while held, no answer arrives.
  void HoldServer();
  void ReleaseServer();

  // Frames, each followed by the network settling (unless the server is held).
  void RunFrames(int n);
  void RunSeconds(double seconds);
  // Runs until condition holds or maxSeconds of game time passed; true if it held.
  bool RunUntil(const std::function<bool()>& condition, double maxSeconds = 15);

  // Loads the splash between frames; the game time it was loaded at.
  double LoadSplash();

  StartupBridge& Bridge();
  popup::PopupBase* TopPopup() const;
  int PopupCount() const;
  // Taps the centre of a UI part (through its canvas and camera), then lets a button's release
  // animation complete.
  void TapAndSettle(const engine::Component* part);
  // The main screen's loads (game times).
  const std::vector<double>& MainLoads() const { return _mainLoads; }
  bool QuitRequested();
  // The analytics events written so far (their names).
  std::vector<std::string> AnalyticsEvents() const;

  std::unique_ptr<engine::TestHarness> h;
  TempDir _files;
  std::unique_ptr<DevServerProcess> _server;

 private:
  void Settle();

  bool _held = false;
  engine::Ref<StartupBridge> _bridge;
  std::vector<double> _mainLoads;
};

}  // namespace tulvi::game::startup::testing
