#pragma once
// LocalAnalyticsService: the analytics stand-in of this desktop build. It is available at once and appends
// each event as one JSON line to a file (the data folder's "analytics.jsonl"):
//   {"event":"contents_playtime_jigsaw_car","parameters":{"play_time":42,"value":42},"time_ms":1797984000000}
#include <filesystem>
#include <string_view>
#include <vector>

#include "game/server/analytics_service.h"

namespace tulvi::game::server {

class LocalAnalyticsService : public IAnalyticsService {
 public:
  static constexpr const char* FILE_NAME = "analytics.jsonl";

  explicit LocalAnalyticsService(std::filesystem::path file) : _file(std::move(file)) {}

  const std::filesystem::path& File() const { return _file; }

  void CheckAndFixDependenciesAsync(std::function<void(EDependencyStatus)> done) override;
  void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) override;

 private:
  std::filesystem::path _file;
  bool _warned = false;
};

}  // namespace tulvi::game::server
