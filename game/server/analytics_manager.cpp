/*
 * Turns content visits and milestones into analytics events once a service has reported itself
 * ready. Init starts the readiness check, whose answer stores the service in a mutex-guarded
 * state; each reporting method fetches it through App and does nothing while it is null.
 * ContentsClick opens a visit and ContentsPlaytime closes it.
 */
#include "game/server/analytics_manager.h"

#include <chrono>
#include <utility>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "game/server/local_analytics_service.h"

namespace tulvi::game::server {

using engine::Log;

// Takes effect at the next Init; a service already in use stays.
void AnalyticsManager::SetServiceFactory(ServiceFactory factory) {
  _factory = std::move(factory);
}

int64_t AnalyticsManager::NowUnixSeconds() {
  if (_clock) return _clock();
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

void AnalyticsManager::SetUnixClock(std::function<int64_t()> clock) {
  _clock = std::move(clock);
}

void AnalyticsManager::Init() {
  // Drops an open visit without sending its playtime.
  _check = false;
  std::shared_ptr<IAnalyticsService> service =
      _factory ? _factory()
               : std::make_shared<LocalAnalyticsService>(engine::Application::PersistentDataPath() /
                                                         LocalAnalyticsService::FILE_NAME);
  if (!service) {
    Log::Error("analytics: no service");
    return;
  }
  std::shared_ptr<ServiceState> state = _state;
  // The lambda holds the shared state, not this. The mutex must not be held here: the local
  // service answers inside this call, and the lambda locks it.
  service->CheckAndFixDependenciesAsync([state, service](EDependencyStatus status) {
    if (status == EDependencyStatus::Available) {
      std::lock_guard lock(state->mutex);
      state->app = service;
      state->available = true;
    } else {
      Log::Error("Could not resolve all analytics dependencies: {}", DependencyStatusName(status));
    }
  });
}

bool AnalyticsManager::IsAvailable() const {
  std::lock_guard lock(_state->mutex);
  return _state->available;
}

// Returns an owning copy, so callers log outside the lock and the service outlives a swap by Init.
std::shared_ptr<IAnalyticsService> AnalyticsManager::App() const {
  std::lock_guard lock(_state->mutex);
  return _state->available ? _state->app : nullptr;
}

void AnalyticsManager::ContentsClick(std::string_view contentName) {
  std::shared_ptr<IAnalyticsService> app = App();
  if (!app) return;
  Log::Info("top contents_click_{}", contentName);
  app->LogEvent("contents_click_all", {});
  app->LogEvent("contents_click_" + std::string(contentName), {});
  // Replaces a visit still open, whose playtime is then not sent.
  _contentName = std::string(contentName);
  _check = true;
  _startTime = NowUnixSeconds();
}

void AnalyticsManager::ContentsPlaytime() {
  std::shared_ptr<IAnalyticsService> app = App();
  if (!app || !_check) return;
  const int64_t seconds = NowUnixSeconds() - _startTime;
  Log::Info("top contents_playtime_{}", _contentName);
  // A visit from second 1000 to 1042 sends 42 under both names.
  app->LogEvent("contents_playtime_" + _contentName,
                {{"play_time", seconds}, {IAnalyticsService::PARAMETER_VALUE, seconds}});
  _check = false;
}

void AnalyticsManager::GameEntry(std::string_view name) {
  std::shared_ptr<IAnalyticsService> app = App();
  if (!app) return;
  Log::Info("game_entry_{}", name);
  app->LogEvent("game_entry_" + std::string(name), {});
}

}  // namespace tulvi::game::server
