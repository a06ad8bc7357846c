#pragma once
// The main screen's tests: a recording stand-in for the native plug-in, the web browser caught, the
// development server on loopback with a start-up record written by the test, and helpers for the parental
// gate and the popups on top.
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/settings.h"
#include "game/common/ui_button.h"
#include "game/native/dummy_native_manager.h"
#include "game/native/native_manager.h"
#include "game/popup/kidslock.h"
#include "game/popup/popup_base.h"
#include "game/popup/popup_manager.h"
#include "game/server/server_manager.h"
#include "game/startup/network_reachability.h"
#include "tests/game/menu/menu_fixture.h"
#include "tests/game/popup/gate_answer.h"
#include "tests/game/server/server_test_support.h"

namespace tulvi::game::menu::testing {

// What the screen asked of the platform.
class RecordingBridge : public native::DummyNativeManager {
 public:
  static inline std::vector<std::string> calls;
  static inline bool gdprRequired = false;
  void MoreApp(std::string_view id) override { calls.push_back("MoreApp " + std::string(id)); }
  void ShowAppPage(std::string_view id) override { calls.push_back("ShowAppPage " + std::string(id)); }
  void ShowYoutube(std::string_view url) override { calls.push_back("ShowYoutube " + std::string(url)); }
  void OpenWebView(std::string_view url) override { calls.push_back("OpenWebView " + std::string(url)); }
  void GdprSetting() override { calls.push_back("GdprSetting"); }
  bool IsGdprSettingRequired() override { return gdprRequired; }
};

class MainScreenTest : public MenuTest {
 protected:
  MainScreenTest() {
    RecordingBridge::calls.clear();
    RecordingBridge::gdprRequired = false;
    native::NativeManager::SetFactory(
        [](engine::GameObject& o) -> native::NativeEvent* { return o.AddComponent<RecordingBridge>(); });
    engine::Application::SetOpenUrlHandler([this](std::string_view url) {
      opened.emplace_back(url);
      return true;
    });
    engine::Settings::Global().SetBool(startup::NetworkReachability::ASSUME_ONLINE_SETTING, true);
  }
  ~MainScreenTest() override {
    native::NativeManager::SetFactory(nullptr);
    engine::Application::SetOpenUrlHandler(nullptr);
    engine::Settings::Global().Remove(startup::NetworkReachability::ASSUME_ONLINE_SETTING);
    engine::Settings::Global().Remove(server::ServerManager::SERVER_SETTING);
  }

  // Serves record (a JSON text with "{base}" and "{now}") and the sample pictures, and fetches it as the
  // start-up road does.
  void StartServerWith(const std::string& record) {
    std::string error;
    const std::string recordFile = _files.Write("record.json", record).string();
    _server = server::testing::DevServerProcess::StartOrNull(
        {"--init", recordFile, "--static",
         (engine::Application::BuildDirectory() / "server" / "static").string(), "--db",
         (_files / "forms.sqlite").string()},
        &error);
    ASSERT_TRUE(_server) << error;
    engine::Settings::Global().SetString(server::ServerManager::SERVER_SETTING, _server->Base());
    bool done = false;
    server::ServerManager::Instance()->InitRequest([&](const server::InitResponse*) { done = true; });
    ASSERT_TRUE(Pump([&] { return done; }));
    ASSERT_TRUE(server::ServerManager::Instance()->initResponse().has_value());
  }
  bool Pump(const std::function<bool()>& done, int maxFrames = 1200) {
    return server::testing::PumpFramesUntil(h, done, maxFrames);
  }
  // The forms the server recorded for an endpoint, oldest first.
  nlohmann::json Forms(const std::string& endpoint);

  popup::PopupBase* Top() { return popup::PopupManager::Instance()->Top(); }
  template <class T>
  T* TopAs() {
    return dynamic_cast<T*>(Top());
  }
  // Touches the gate's colours in the order it asks for.
  void PassGate() {
    auto* gate = TopAs<popup::Kidslock>();
    ASSERT_NE(gate, nullptr);
    popup::testing::AnswerGate(*gate);
    h.RunSeconds(0.5);
  }
  // Closes the foremost popup with its exit button.
  void CloseTop() {
    popup::PopupBase* top = Top();
    ASSERT_NE(top, nullptr);
    ASSERT_NE(top->exitButton.Get(), nullptr);
    top->exitButton.Get()->OnComplete();
    h.RunSeconds(0.4);
  }

  std::vector<std::string> opened;
  server::testing::TempDir _files;
  std::unique_ptr<server::testing::DevServerProcess> _server;
};

}  // namespace tulvi::game::menu::testing
