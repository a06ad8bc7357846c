/*
 * Tries the probe addresses one at a time and ends in either the event or the no-connection popup,
 * unless a new Check() stops it first. IsInternetConnect is separate: it sends no probe.
 */
#include "game/startup/check_internet_connect.h"

#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/io/http_client.h"
#include "game/server/web_request_wait.h"
#include "game/startup/network_reachability.h"
#include "game/startup/startup_popups.h"

namespace tulvi::game::startup {

void CheckInternetConnect::IsInternetConnect(const std::function<void(bool connected)>& callback) {
  if (callback) callback(NetworkReachability::IsReachable());
}

popup::Exception* CheckInternetConnect::InternetErrorPopup() {
  return StartupPopups::ShowInternetError();
}

std::vector<std::string> CheckInternetConnect::DefaultProbeUrls() {
  return {"https://www.google.com/", "https://www.apple.com/"};
}

std::vector<std::string> CheckInternetConnect::ProbeUrls() {
  std::vector<std::string> urls = engine::Settings::Global().GetStringList(PROBE_SETTING);
  if (urls.empty()) return DefaultProbeUrls();
  // Three configured addresses become the first two; a single one stays alone and is not topped up
  // from the defaults.
  if (urls.size() > 2) urls.resize(2);
  return urls;
}

void CheckInternetConnect::Awake() {
  if (checkInStart) Check();
}

void CheckInternetConnect::Check() {
  // Without this, two quick calls could both report. Stopping the old sequence also cancels its
  // open request through WebRequestWait's destructor.
  _check.Stop();
  _check = StartCoroutine(CCheckInternet());
}

engine::Task CheckInternetConnect::CCheckInternet() {
  for (const std::string& url : ProbeUrls()) {
    server::WebRequestWait wait;
    wait.Start([&url](engine::HttpClient& client, engine::WebCallback done) {
      return client.Head(url, PROBE_TIMEOUT_SECONDS, std::move(done));
    });
    co_await engine::WaitUntil(wait.Condition());
    if (wait.Response().Succeeded()) {
      engine::Log::Info(ONLINE_LOG);
      onInternetConnectChecked.Invoke();
      co_return;
    }
    engine::Log::Warning("connectivity probe {} failed: {}", url, wait.Response().error);
  }
  // Reached only when no probe succeeded; two silent addresses take about 2 x 5 = 10 seconds.
  InternetErrorPopup();
}

}  // namespace tulvi::game::startup
