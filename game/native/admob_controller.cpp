/*
 * Decides whether adverts may be shown and passes the requests to the native bridge. The switches
 * are read from AdRules at each call, so a missing record means no interstitial or banner.
 * Interstitials also keep a minimum gap, measured from a time saved in PlayerPrefs. Callers
 * waiting on an interstitial or reward advert are answered at once when there is no bridge.
 */
#include "game/native/admob_controller.h"

#include <chrono>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/io/player_prefs.h"
#include "game/native/ad_rules.h"
#include "game/native/decimal_text.h"
#include "game/native/native_manager.h"
#include "game/native/native_message_bridge.h"

namespace tulvi::game::native {

using engine::Log;
using engine::PlayerPrefs;

bool AdmobController::UseAdmobInterstitial() {
  std::optional<AdRulesConfig> rules = AdRules::Current();
  return rules && rules->hasStatusInfo && rules->useInterstitial == 1;
}

bool AdmobController::UseAdmobBanner() {
  std::optional<AdRulesConfig> rules = AdRules::Current();
  return rules && rules->hasStatusInfo && rules->useBanner == 1;
}

int64_t AdmobController::NowUnixMillis() {
  // An installed clock replaces the system time for both the saved stamp and the gap check, so the
  // two stay comparable.
  if (_clock) return _clock();
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void AdmobController::SetUnixClock(std::function<int64_t()> clock) {
  _clock = std::move(clock);
}

bool AdmobController::IsInterstitialDue() {
  const std::string stored = PlayerPrefs::Shared().GetString(LAST_INTERSTITIAL_TIME);
  // Nothing stored means no interstitial has been closed yet, so the first one need not wait.
  if (stored.empty()) return true;
  std::optional<int64_t> last = DecimalText::ToInt64(stored);
  if (!last) {
    // Only digits are ever stored; a damaged value must not keep adverts away for good.
    Log::Warning("{} holds \"{}\", not a time; the interstitial is due", LAST_INTERSTITIAL_TIME, stored);
    return true;
  }
  const int64_t interval = AdRules::Current() ? AdRules::Current()->admobInterval : 0;
  // With an interval of 60000 and a last time of 1000000, 1059999 is too early and 1060000 is due.
  return NowUnixMillis() - *last >= interval;
}

void AdmobController::ShowInterstitialAds(engine::Action onEnded) {
  // A refused advert still runs onEnded, because the caller's next step, such as a scene change,
  // hangs on it.
  if (!UseAdmobInterstitial() || !IsInterstitialDue()) {
    onEnded();
    return;
  }
  INativeMessageBridge* bridge = NativeManager::NativeBridge();
  if (!bridge) {
    onEnded();
    return;
  }
  // The bridge reports the close once; the guard keeps the promise should it ever report twice.
  auto ended = std::make_shared<bool>(false);
  bridge->InterstitialAd("on", [ended, onEnded = std::move(onEnded)] {
    if (*ended) return;
    *ended = true;
    // Staged without a commit: the next save of the store writes it.
    PlayerPrefs::Shared().SetString(LAST_INTERSTITIAL_TIME, std::to_string(NowUnixMillis()));
    onEnded();
  });
}

void AdmobController::ShowBannerAds() {
  if (!UseAdmobBanner()) return;
  if (INativeMessageBridge* bridge = NativeManager::NativeBridge()) bridge->BannerAd("on");
}

void AdmobController::HideBannerAds() {
  if (!UseAdmobBanner()) return;
  if (INativeMessageBridge* bridge = NativeManager::NativeBridge()) bridge->BannerAd("off");
}

void AdmobController::ShowRewardAds(engine::Callback<int> callback) {
  INativeMessageBridge* bridge = NativeManager::NativeBridge();
  if (!bridge) {
    callback(1);
    return;
  }
  bridge->ShowRewardAds(std::move(callback));
}

}  // namespace tulvi::game::native
