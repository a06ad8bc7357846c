#pragma once
// The command line of tulvi-devserver.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace tulvi::devserver {

struct DevServerOptions {
  int port = 0;                    // 0: a free port
  std::filesystem::path initFile;  // the start-up record
  std::filesystem::path dbFile = ":memory:";
  std::filesystem::path staticDir;  // empty: no static files
  int64_t maxRequests = 0;          // stop after this many answers; 0: no limit
  int64_t maxSeconds = 0;           // stop after this long; 0: no limit
  int64_t requestSeconds = 5;       // a client's time for a request's headers and body
  bool dumpLogs = false;            // print the recorded forms of dbFile and exit
  bool help = false;

  // Nothing, with the reason in *error, for an unknown option, a missing or malformed value.
  static std::optional<DevServerOptions> ParseOrNull(int argc, const char* const* argv, std::string* error);
  static const char* Usage();
};

}  // namespace tulvi::devserver
