#pragma once
// A test with its own folder, a start-up record file and a running tulvi-devserver.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "tests/support/dev_server_process.h"

namespace tulvi::devserver::testing {

class DevServerTest : public ::testing::Test {
 protected:
  static constexpr const char* FORM_TYPE = "application/x-www-form-urlencoded";
  static constexpr const char* MINIMAL_RECORD = R"({"os":"android","time":"{now}"})";

  // Starts the server on a record file (written from `record` unless the args name one) and a database in
  // the test folder; the test fails at once when it does not start.
  void StartServer(const std::string& record = MINIMAL_RECORD, std::vector<std::string> extraArgs = {});
  httplib::Client& Client();
  httplib::Result PostForm(const std::string& path, const std::string& body, const char* type = FORM_TYPE);
  // The forms the server recorded, read back through its query endpoint.
  nlohmann::json RecordedForms(const std::string& query = "");
  // Sends `request` as raw bytes (so paths and headers reach the server exactly as written); yields the
  // whole answer, read until the server closes.
  std::string RawHttp(const std::string& request);

  TempDir _dir;
  std::filesystem::path _initFile;
  std::filesystem::path _dbFile;
  std::unique_ptr<DevServerProcess> _server;
  std::unique_ptr<httplib::Client> _client;
};

}  // namespace tulvi::devserver::testing
