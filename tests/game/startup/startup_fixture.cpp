/*
 * Builds the start-up world for a test, drives it on the virtual clock and takes it down again. A
 * test usually points the settings at a local server or at closed ports, loads a scene, then
 * advances through RunFrames, RunSeconds or RunUntil, which let pending requests finish after each
 * frame unless the server is held. The bridge factory, the settings, the preferences and the
 * DataInitializer state are shared by the whole process, so the constructor sets them up and the
 * destructor puts them back for the next test.
 */
#include "tests/game/startup/startup_fixture.h"

#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/settings.h"
#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "engine/io/http_client.h"
#include "engine/io/player_prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/native/native_manager.h"
#include "game/popup/popup_base.h"
#include "game/popup/popup_manager.h"
#include "game/scenes/common_templates.h"
#include "game/scenes/popup/templates.h"
#include "game/scenes/startup/scenes.h"
#include "game/server/analytics_manager.h"
#include "game/server/server_manager.h"
#include "game/startup/check_internet_connect.h"
#include "game/startup/data_initializer.h"

namespace tulvi::game::startup::testing {

namespace fs = std::filesystem;

// The tolerance closes the form on the frame that reaches consentFormUntil even when the summed
// frame times fall a hair short: at 0.4999999999 with a limit of 0.5 it already counts as closed.
// The default of 0 never shows it.
bool StartupBridge::IsShowConsentForm() {
  return engine::Time::GameTime() + 1e-9 < consentFormUntil;
}

void StartupBridge::MoreApp(std::string_view identifier) {
  storePages.emplace_back(identifier);
  DummyNativeManager::MoreApp(identifier);
}

// The request is counted even when playIntro is false; the base class is then not called, and the
// test has to report the end of the video itself.
void StartupBridge::ShowIntroVideo() {
  ++introRequests;
  if (playIntro) DummyNativeManager::ShowIntroVideo();
}

namespace {

engine::TestHarness::Options Options(const std::string& language) {
  engine::TestHarness::Options options;
  options.language = language;
  options.touchScreen = true;  // a phone's screen: the taps are fingers
  return options;
}

// A loopback port that was free a moment ago and has nobody listening.
int ClosedPort() {
  // The zeroed address leaves the port at 0, so bind picks a free one and getsockname reads it
  // back. Since listen is never called, a connection to that port is refused.
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  close(fd);
  return ntohs(address.sin_port);
}

}  // namespace

StartupTest::StartupTest(const std::string& language) {
  DataInitializer::ResetForTests();
  // The factory keeps the bridge it adds, so Bridge() returns the same component the native
  // manager uses. It captures this, which is why the destructor has to clear it.
  native::NativeManager::SetFactory([this](engine::GameObject& object) -> native::NativeEvent* {
    auto* bridge = object.AddComponent<StartupBridge>();
    _bridge = bridge;
    return bridge;
  });
  h = std::make_unique<engine::TestHarness>(Options(language));
  // Needs the harness first, because the database lives in its data directory.
  engine::PlayerPrefs::OpenShared(fs::path(h->DataDirectory()) / "player_prefs.db");
  scenes::RegisterCommonTemplates();
  scenes::RegisterPopupTemplates();
  scenes::RegisterStartupScenes();
  h->Scenes().Register(MAIN_SCENE, [this](engine::Scene&) {
    _mainLoads.push_back(engine::Time::GameTime());
    engine::GameObject::Create("MainScreen");
  });
  server::AnalyticsManager::Instance()->Init();
}

StartupTest::~StartupTest() {
  // A process stopped by SIGSTOP does not handle ordinary signals until it is continued, so a held
  // server is released before its owner is destroyed.
  if (_held) ReleaseServer();
  // The harness goes first, while the server, preferences and settings its objects may use still
  // exist.
  h.reset();
  _server.reset();
  engine::PlayerPrefs::CloseShared();
  engine::Settings& settings = engine::Settings::Global();
  for (const char* key :
       {server::ServerManager::SERVER_SETTING, CheckInternetConnect::PROBE_SETTING, "streaming_assets_dir"})
    settings.Remove(key);
  native::NativeManager::SetFactory(nullptr);
  DataInitializer::ResetForTests();
}

std::string StartupTest::SampleRecord(const std::string& name) {
  return std::string(TULVI_SOURCE_DIR) + "/server/" + name;
}

std::string StartupTest::WriteRecord(const std::string& sample, const std::string& changes) {
  std::ifstream in(SampleRecord(sample));
  nlohmann::ordered_json record = nlohmann::ordered_json::parse(in);
  // A merge patch merges nested objects, replaces arrays whole and removes a key whose new value
  // is null. The output name is fixed, so a second call overwrites the first record.
  record.merge_patch(nlohmann::ordered_json::parse(changes));
  return _files.Write("record.json", record.dump(2)).string();
}

void StartupTest::StartServer(const std::string& recordFile) {
  fs::create_directories(_files / "static");
  std::string error;
  _server = DevServerProcess::StartOrNull({"--init", recordFile, "--static", (_files / "static").string(),
                                           "--db", (_files / "forms.sqlite").string()},
                                          &error);
  // ASSERT leaves only this function: on failure the settings stay untouched and the test body
  // continues with the failure recorded.
  ASSERT_TRUE(_server) << error;
  engine::Settings& settings = engine::Settings::Global();
  settings.SetString(server::ServerManager::SERVER_SETTING, _server->Base());
  settings.SetStringList(CheckInternetConnect::PROBE_SETTING, {_server->Base() + "/", _server->Base() + "/"});
}

// Call this after StartServer, which writes the same setting and would point the probes back at
// the server.
void StartupTest::ProbesUnreachable() {
  const std::string closed = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/";
  engine::Settings::Global().SetStringList(CheckInternetConnect::PROBE_SETTING, {closed, closed});
}

void StartupTest::ServerUnreachable() {
  engine::Settings::Global().SetString(server::ServerManager::SERVER_SETTING,
                                       "http://127.0.0.1:" + std::to_string(ClosedPort()));
}

void StartupTest::WithoutBundle() {
  fs::create_directories(_files / "NoStreamingAssets");
  // The data directory and language are passed again with their current values, so that only the
  // place of the bundle changes, to an empty directory.
  engine::Settings facts;
  facts.SetString("data_dir", h->DataDirectory());
  facts.SetString("language", std::string(engine::Application::SystemLanguageName()));
  facts.SetBool("headless", true);
  facts.SetString("streaming_assets_dir", (_files / "NoStreamingAssets").string());
  engine::Application::Configure(facts);
}

void StartupTest::HoldServer() {
  _server->Signal(SIGSTOP);
  // Tells Settle not to wait for answers that a stopped server cannot give.
  _held = true;
}

void StartupTest::ReleaseServer() {
  _server->Signal(SIGCONT);
  _held = false;
}

void StartupTest::Settle() {
  if (_held) return;
  engine::HttpClient* client = engine::HttpClient::Default();
  if (client && client->PendingCount() > 0)
    client->PumpUntil([client] { return client->PendingCount() == 0; });
}

void StartupTest::RunFrames(int n) {
  for (int i = 0; i < n; ++i) {
    h->RunFrames(1);
    Settle();
  }
}

void StartupTest::RunSeconds(double seconds) {
  // A started frame counts as a whole one, while the small subtraction absorbs rounding: at 60
  // frames per second, 0.51 s runs 31 frames, and a product of 24.0000000001 runs 24, not 25.
  RunFrames(static_cast<int>(std::ceil(seconds * h->FramesPerSecond() - 1e-9)));
}

bool StartupTest::RunUntil(const std::function<bool()>& condition, double maxSeconds) {
  const double end = engine::Time::GameTime() + maxSeconds;
  // The condition is tested before the time limit, so one that already holds runs no frame and one
  // that comes true on the last frame still counts.
  while (!condition()) {
    if (engine::Time::GameTime() >= end) return false;
    RunFrames(1);
  }
  return true;
}

double StartupTest::LoadSplash() {
  const double at = engine::Time::GameTime();
  h->Scenes().LoadScene(scenes::SPLASH_SCENE);
  Settle();
  return at;
}

StartupBridge& StartupTest::Bridge() {
  // The first use runs the factory, so a test can steer the bridge before a scene asks for it.
  if (!_bridge) native::NativeManager::Init();
  return *_bridge.Get();
}

popup::PopupBase* StartupTest::TopPopup() const {
  popup::PopupManager* manager = popup::PopupManager::InstanceIfExists();
  return manager ? manager->Top() : nullptr;
}

int StartupTest::PopupCount() const {
  popup::PopupManager* manager = popup::PopupManager::InstanceIfExists();
  return manager ? manager->ActiveCount() : 0;
}

// Canvases are updated first so that the rectangle is current. Its centre then goes from local to
// world to screen to reference units, the ones Tap takes.
void StartupTest::TapAndSettle(const engine::Component* part) {
  engine::UISystem::UpdateCanvases();
  auto* rect = dynamic_cast<const engine::RectTransform*>(part->GetTransform());
  ASSERT_NE(rect, nullptr);
  const engine::Rect r = rect->GetRect();
  const engine::Vector3 world = rect->TransformPoint(engine::Vector3(r.center(), 0));
  const engine::Canvas* canvas = part->GetGameObject()->GetComponentInParent<engine::Canvas>();
  ASSERT_NE(canvas, nullptr);
  const engine::Vector2 point = h->GetInput().ScreenToReference(canvas->RootCanvas()->WorldToScreen(world));
  h->Tap(point.x, point.y);
  RunSeconds(0.4);
}

bool StartupTest::QuitRequested() {
  return h->GetEngine().IsQuitRequested();
}

std::vector<std::string> StartupTest::AnalyticsEvents() const {
  std::vector<std::string> names;
  // A log not written yet fails the first getline and gives an empty list.
  std::ifstream in(fs::path(h->DataDirectory()) / "analytics.jsonl");
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) names.push_back(nlohmann::json::parse(line)["event"]);
  }
  return names;
}

}  // namespace tulvi::game::startup::testing
