// tulvi-devserver: the game server for local play and tests, on loopback only.
#include <cstdint>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "server/dev_server.h"
#include "server/init_record.h"

// Parses the options, then either prints help, dumps the stored forms as JSON, or checks its
// inputs and runs the server. Exit code 2 means that the options, files or store were unusable, 1
// that binding or running failed.
int main(int argc, char** argv) {
  using namespace tulvi::devserver;
  std::string error;
  auto options = DevServerOptions::ParseOrNull(argc, argv, &error);
  if (!options) {
    std::fprintf(stderr, "tulvi-devserver: %s\n%s", error.c_str(), DevServerOptions::Usage());
    return 2;
  }
  if (options->help) {
    std::fputs(DevServerOptions::Usage(), stdout);
    return 0;
  }
  // Must come before the store is opened, because opening creates a missing file and the dump
  // would show an empty store.
  if (options->dumpLogs && !std::filesystem::exists(options->dbFile)) {
    std::fprintf(stderr, "tulvi-devserver: %s does not exist\n", options->dbFile.c_str());
    return 2;
  }
  auto store = FormStore::OpenOrNull(options->dbFile, &error);
  if (!store) {
    std::fprintf(stderr, "tulvi-devserver: %s\n", error.c_str());
    return 2;
  }
  if (options->dumpLogs) {
    FormQuery everything;
    everything.limit = INT64_MAX;
    // Bodies are kept as they arrived and may not be UTF-8; without the replace handler dump()
    // would throw on them.
    std::puts(FormStore::ToJson(store->Query(everything))
                  .dump(2, ' ', false, nlohmann::json::error_handler_t::replace)
                  .c_str());
    return 0;
  }
  // A record that cannot be read at start is a mistake in the command line; later edits are checked per
  // request.
  if (!InitRecord::ReadOrNull(options->initFile, &error)) {
    std::fprintf(stderr, "tulvi-devserver: %s\n", error.c_str());
    return 2;
  }
  if (!options->staticDir.empty() && !std::filesystem::is_directory(options->staticDir)) {
    std::fprintf(stderr, "tulvi-devserver: --static %s is not a folder\n", options->staticDir.c_str());
    return 2;
  }
  DevServer server(std::move(*options), std::move(store));
  if (!server.Bind()) return 1;
  std::printf("listening on %s\n", server.Base().c_str());
  // Output to a pipe is buffered, so a program waiting for this line would not see it before Run()
  // blocks.
  std::fflush(stdout);
  return server.Run() ? 0 : 1;
}
