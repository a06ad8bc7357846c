#pragma once
// Shared pieces of the server-client tests: a harness with the real tulvi-devserver on loopback, frames
// pumped while libcurl waits for the network, small pictures.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/testing/test_harness.h"
#include "tests/support/dev_server_process.h"

namespace tulvi::game::server::testing {

using devserver::testing::DevServerProcess;
using devserver::testing::TempDir;

// A PNG of a pattern, width x height.
std::vector<uint8_t> PngBytes(int width, int height);

// Runs frames until done() holds, letting libcurl wait (at most a few milliseconds) for the network between
// frames instead of spinning; false when maxFrames ran first.
bool PumpFramesUntil(engine::TestHarness& harness, const std::function<bool()>& done, int maxFrames = 3000);

class ServerTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts the server on the record file (a sample record under server/, or one written with WriteRecord)
  // with the static folder of this test; points the game's server setting at it.
  void StartServer(const std::string& recordFile);
  std::string WriteRecord(const std::string& json);
  // The forms the server recorded for an endpoint, oldest first.
  nlohmann::json RecordedForms(const std::string& endpoint);
  std::string Base() const { return _server ? _server->Base() : std::string(); }
  static std::string SampleRecord(const std::string& name);

  std::unique_ptr<engine::TestHarness> _harness;
  TempDir _files;
  std::unique_ptr<DevServerProcess> _server;
};

}  // namespace tulvi::game::server::testing
