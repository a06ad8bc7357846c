#pragma once
// IAnalyticsService: the analytics event service. It first checks (and where it can, fixes) what it needs
// to run; once that reports Available, events with integer parameters can be sent.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tulvi::game::server {

enum class EDependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdateRequired,
  UnavailableUpdating,
  UnavailableOther,
};

std::string_view DependencyStatusName(EDependencyStatus status);

struct AnalyticsParameter {
  std::string name;
  int64_t value = 0;
};

class IAnalyticsService {
 public:
  // The service's standard parameter for an event's value.
  static constexpr const char* PARAMETER_VALUE = "value";

  virtual ~IAnalyticsService() = default;

  // Checks what the service needs; done runs once with the outcome, possibly on another thread.
  virtual void CheckAndFixDependenciesAsync(std::function<void(EDependencyStatus)> done) = 0;
  // Sends one event (main thread).
  virtual void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) = 0;
};

}  // namespace tulvi::game::server
