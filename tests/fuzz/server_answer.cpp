// Any bytes as a game-server answer: read as the start-up record and as a log answer.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/log.h"
#include "game/server/server_manager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tulvi::engine::Log::SetConsole(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tulvi::game::server;
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  // Adds up sizes so that the parsed strings and lists are really used, and the optimiser cannot
  // drop the reads.
  size_t total = 0;
  if (auto record = ServerManager::ReadAnswer<InitResponse>(body)) {
    total += record->event_info.size() + record->popup_list.size() + record->service_url.size();
    for (const PopupList& p : record->popup_list) total += (p.img_url + p.img).size();
  }
  if (auto log = ServerManager::ReadAnswer<LogResponse>(body)) total += log->success.size() + log->data.size();
  // No real sum of sizes gets to SIZE_MAX, so this returns 0, the value libFuzzer expects, while
  // still depending on total.
  return total == SIZE_MAX;
}
