/*
 * Writes each event as one JSON line to a local file, reopening it per event.
 */
#include "game/server/local_analytics_service.h"

#include <chrono>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace tulvi::game::server {

void LocalAnalyticsService::CheckAndFixDependenciesAsync(std::function<void(EDependencyStatus)> done) {
  // Answers on the caller's thread before returning.
  if (done) done(EDependencyStatus::Available);
}

void LocalAnalyticsService::LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) {
  nlohmann::ordered_json line;
  line["event"] = std::string(name);
  // An explicit object, so an event without parameters writes {} rather than null.
  nlohmann::ordered_json values = nlohmann::ordered_json::object();
  for (const AnalyticsParameter& p : parameters) values[p.name] = p.value;
  line["parameters"] = std::move(values);
  line["time_ms"] = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
  // An event log grows by appending; a line cut short by a crash is the only possible damage.
  std::ofstream out(_file, std::ios::app | std::ios::binary);
  // The replace handler substitutes invalid UTF-8, where the default would throw; indent -1 keeps
  // the record on one line.
  if (out) out << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
  // Catches a failed open as well as a failed write; only the first is logged.
  if (!out) {
    if (!_warned) engine::Log::Error("analytics: cannot append to {}", _file.string());
    _warned = true;
  }
}

}  // namespace tulvi::game::server
