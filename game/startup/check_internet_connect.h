#pragma once
// CheckInternetConnect: the start-up connectivity check. When created (with checkInStart) it sends a
// header-only request with a 5-second time-out to the first probe address, then to the second; the first
// answer makes the device online and raises onInternetConnectChecked. When neither answers, the
// no-connection popup appears (its button quits).
//
// The probe addresses come from the setting "probe_urls" (--probe, repeatable; the first two are used),
// else two well-known public web sites. Main thread.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/event.h"

namespace tulvi::game::popup {
class Exception;
}

namespace tulvi::game::startup {

class CheckInternetConnect : public engine::Component {
 public:
  static constexpr const char* PROBE_SETTING = "probe_urls";
  static constexpr double PROBE_TIMEOUT_SECONDS = 5.0;
  static constexpr const char* ONLINE_LOG = "인터넷 연결 확인";

  // Raised once the device is known to be online.
  engine::Event<> onInternetConnectChecked;
  // Check by itself when created.
  bool checkInStart = true;

  // Answers at once whether the device reports any network reachability (NetworkReachability).
  static void IsInternetConnect(const std::function<void(bool connected)>& callback);
  // The no-connection popup: "internet_error" / "confirm", exit button hidden, its button quits.
  static popup::Exception* InternetErrorPopup();

  // The two addresses tried, in order.
  static std::vector<std::string> ProbeUrls();
  // The public sites tried when the settings name none.
  static std::vector<std::string> DefaultProbeUrls();

  // Runs the check (again); the result is the event or the popup.
  void Check();
  bool IsChecking() const { return _check.IsRunning(); }

 protected:
  void Awake() override;

 private:
  engine::Task CCheckInternet();

  engine::CoroutineHandle _check;
};

}  // namespace tulvi::game::startup
