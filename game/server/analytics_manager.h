#pragma once
// AnalyticsManager: reports to the analytics service which content the child opens, how long the child
// plays it (whole seconds of wall-clock time) and start-up milestones. Nothing is sent until the service
// has reported itself available. Main thread, except the service's readiness answer (see Init).
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "game/common/persistent_singleton.h"
#include "game/server/analytics_service.h"

namespace tulvi::game::server {

class AnalyticsManager : public common::PersistentSingleton<AnalyticsManager> {
 public:
  using ServiceFactory = std::function<std::shared_ptr<IAnalyticsService>()>;

  // Asks the service to check its dependencies; when it answers Available the service is taken and events
  // flow. The answer may arrive on another thread: it only sets the handle and the flag. Ends any open
  // content visit.
  void Init();
  // Starts a content visit: "contents_click_all" and "contents_click_" + name.
  void ContentsClick(std::string_view contentName);
  // Ends the open content visit: "contents_playtime_" + name with its length in seconds ("play_time" and
  // the standard value parameter). Nothing without an open visit.
  void ContentsPlaytime();
  // "game_entry_" + name.
  void GameEntry(std::string_view name);

  bool IsAvailable() const;
  bool HasOpenVisit() const { return _check; }
  const std::string& ContentName() const { return _contentName; }

  // The service Init uses: by default the local stand-in writing the data folder's analytics.jsonl. Null
  // restores it.
  static void SetServiceFactory(ServiceFactory factory);
  // Unix seconds from the system clock, unless a test installed another clock (null restores it).
  static int64_t NowUnixSeconds();
  static void SetUnixClock(std::function<int64_t()> clock);

 private:
  // What the readiness answer writes, shared with it so that a late answer never reaches a dead manager.
  struct ServiceState {
    std::mutex mutex;
    std::shared_ptr<IAnalyticsService> app;
    bool available = false;
  };
  std::shared_ptr<IAnalyticsService> App() const;

  std::string _contentName;
  int64_t _startTime = 0;
  std::shared_ptr<ServiceState> _state = std::make_shared<ServiceState>();
  bool _check = false;

  static inline ServiceFactory _factory;
  static inline std::function<int64_t()> _clock;
};

}  // namespace tulvi::game::server
