/*
 * Gives the server-client tests a harness, a real dev server and a way to wait for answers. SetUp
 * builds the harness; StartServer then launches the server and stores its address in the game's
 * settings, so it comes before the first request. Answers arrive while PumpFramesUntil runs
 * frames, and RecordedForms asks the same server what it received. TearDown takes back the global
 * settings.
 */
#include "tests/game/server/server_test_support.h"

#include <optional>

#include "engine/core/settings.h"
#include "engine/io/http_client.h"
#include "engine/io/image_codec.h"
#include "engine/io/player_prefs.h"
#include "game/server/server_manager.h"
#include "tests/server/recorded_forms.h"

namespace tulvi::game::server::testing {

std::vector<uint8_t> PngBytes(int width, int height) {
  engine::Texture2D texture(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Red follows x and green follows y, so a flipped or shifted picture would differ. The
      // values stay distinct up to 16 pixels a side; beyond that the byte wraps round.
      texture.SetPixel(x, y, engine::Color32{uint8_t(x * 16), uint8_t(y * 16), 200, 255});
    }
  }
  return engine::ImageCodec::EncodePng(texture);
}

bool PumpFramesUntil(engine::TestHarness& harness, const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    // Checked before the frame, so a callback that already ran inside the request costs no frame
    // at all.
    if (done()) return true;
    harness.RunFrames(1);
    if (engine::HttpClient* client = engine::HttpClient::Default()) client->WaitForActivity(10);
  }
  // The last frame may have brought the answer, so the condition is asked once more.
  return done();
}

void ServerTest::SetUp() {
  _harness = std::make_unique<engine::TestHarness>();
  // Preferences left by an earlier test would look like a previous run and change what a new
  // record does.
  for (const char* key :
       {"event_popup_fixed_time", "app_popup_fixed_time", "app_popup_index", "next_popup_time"})
    engine::PlayerPrefs::Shared().DeleteKey(key);
}

void ServerTest::TearDown() {
  _harness.reset();
  // These settings are global and would send the next test to a server that is gone.
  engine::Settings::Global().Remove(ServerManager::SERVER_SETTING);
  engine::Settings::Global().Remove(engine::HttpClient::TIMEOUT_KEY);
}

std::string ServerTest::SampleRecord(const std::string& name) {
  return std::string(TULVI_SOURCE_DIR) + "/server/" + name;
}

// Always the same file name, so a later call replaces the record a running server reads.
std::string ServerTest::WriteRecord(const std::string& json) {
  return _files.Write("record.json", json).string();
}

void ServerTest::StartServer(const std::string& recordFile) {
  std::filesystem::create_directories(_files / "static");
  std::string error;
  _server = DevServerProcess::StartOrNull({"--init", recordFile, "--static", (_files / "static").string(),
                                           "--db", (_files / "forms.sqlite").string()},
                                          &error);
  // Ends just this function; the calling test goes on.
  ASSERT_TRUE(_server) << error;
  engine::Settings::Global().SetString(ServerManager::SERVER_SETTING, _server->Base());
}

nlohmann::json ServerTest::RecordedForms(const std::string& endpoint) {
  return devserver::testing::RecordedForms(Base(), endpoint);
}

}  // namespace tulvi::game::server::testing
