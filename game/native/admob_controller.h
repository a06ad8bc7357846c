#pragma once
// AdmobController: the advert rules between the screens and the native bridge. Screens ask for an
// interstitial at a natural break, for the banner, or for a rewarded advert; the start-up record decides
// whether banners and interstitials appear at all and how long must pass between two interstitials. Every
// break continues through its callback, so a screen runs the same with or without an advert. Class-wide
// operations only; main thread.
#include <cstdint>
#include <functional>

#include "engine/core/event.h"

namespace tulvi::game::native {

class AdmobController {
 public:
  // Preference key: Unix time in milliseconds, decimal digits, at which the last interstitial closed.
  static constexpr const char* LAST_INTERSTITIAL_TIME = "last_interstitial_time";

  // Shows an interstitial when interstitials are on and the interval since the last one has passed, then
  // runs onEnded exactly once: after the advert has closed, or at once when none is shown.
  static void ShowInterstitialAds(engine::Action onEnded);
  // Show or hide the banner, when banners are on.
  static void ShowBannerAds();
  static void HideBannerAds();
  // Forwards to the bridge: callback gets 0 when the reward was earned, another value otherwise.
  static void ShowRewardAds(engine::Callback<int> callback);

  // The server's switches; false without a start-up record or its status_info.
  static bool UseAdmobInterstitial();
  static bool UseAdmobBanner();

  // Unix time in milliseconds from the system clock, unless a test installed another clock.
  static int64_t NowUnixMillis();
  // null restores the system clock.
  static void SetUnixClock(std::function<int64_t()> clock);

 private:
  static bool IsInterstitialDue();

  static inline std::function<int64_t()> _clock;
};

}  // namespace tulvi::game::native
