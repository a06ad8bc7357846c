// AndroidManager: the plug-in's callback messages.
#include <utility>

#include "engine/core/log.h"
#include "game/native/admob_constant.h"
#include "game/native/android_manager.h"
#include "game/native/decimal_text.h"
#include "game/native/native_manager.h"

namespace tulvi::game::native {

using engine::Log;

namespace {
constexpr const char* ADMOB_NULL = ">> _admobManagerInstance is Null";
}  // namespace

// Finds the handler by exact, case-sensitive name. True means that the name is known, not that the
// text was accepted: "BannerHeight" with the text "abc" logs a warning and still returns true. A
// new message needs a row in this table as well as its method.
bool AndroidManager::OnMessage(std::string_view method, std::string_view text) {
  using Handler = void (AndroidManager::*)(std::string_view);
  static constexpr std::pair<std::string_view, Handler> HANDLERS[] = {
      {"OnInitAdmob", &AndroidManager::OnInitAdmob},
      {"OnSuccessAddBanner", &AndroidManager::OnSuccessAddBanner},
      {"OnAdBannerOpen", &AndroidManager::OnAdBannerOpen},
      {"OnFailedAddBanner", &AndroidManager::OnFailedAddBanner},
      {"BannerHeight", &AndroidManager::BannerHeight},
      {"OnAdBannerClicked", &AndroidManager::OnAdBannerClicked},
      {"OnAdBannerClosed", &AndroidManager::OnAdBannerClosed},
      {"OpenInterstitial", &AndroidManager::OpenInterstitial},
      {"ClosedInterstitial", &AndroidManager::ClosedInterstitial},
      {"OnRewardCallback", &AndroidManager::OnRewardCallback},
      {"OnIntroVideoFinished", &AndroidManager::OnIntroVideoFinished},
      {"ShowConsentForm", &AndroidManager::ShowConsentForm},
  };
  for (const auto& [name, handler] : HANDLERS) {
    if (name == method) {
      (this->*handler)(text);
      return true;
    }
  }
  return false;
}

// Starts everything that depends on the advertising object being ready: the banner is added, then
// an interstitial and a rewarded advert are loaded ahead of the first request to show one. It also
// clears the consent flag that ShowConsentForm sets. Without the advertising object the banner is
// skipped quietly, while each of the two loaders logs an error.
void AndroidManager::OnInitAdmob(std::string_view) {
  _isShowConsentForm = false;
  if (!_admobManagerInstance.IsNull()) {
    _admobManagerInstance.CallVoid(
        "addBanner",
        {JniArg::String(ChooseId(NativeManager::BANNER_ID, Constant::AosAdmob.BANNER_ID_FOR_TEST))});
  }
  LoadInterstitialAd();
  LoadRewardAd();
}

void AndroidManager::LoadInterstitialAd() {
  Log::Info("LoadInterstitialAd() Call native android-method loadInterstitial : {}",
            NativeManager::INTERSTITIAL_ID);
  if (_admobManagerInstance.IsNull()) {
    Log::Error("{}", ADMOB_NULL);
    return;
  }
  // The identifier is chosen by the same rule and from the same pair as in ShowInterstitialAd, so
  // loading and showing name the same advert. Change both places together.
  _admobManagerInstance.CallVoid(
      "loadInterstitial",
      {JniArg::String(ChooseId(NativeManager::INTERSTITIAL_ID, Constant::AosAdmob.INTERSTITIAL_FOR_TEST))});
}

void AndroidManager::LoadRewardAd() {
  if (_admobManagerInstance.IsNull()) {
    Log::Error("{}", ADMOB_NULL);
    return;
  }
  _admobManagerInstance.CallVoid(
      "loadRewardAd",
      {JniArg::String(ChooseId(NativeManager::REWARD_ID, Constant::AosAdmob.REWARD_ID_FOR_TEST))});
}

// The text of this message is the banner's height in pixels, so it goes through the same parsing
// as a BannerHeight message.
void AndroidManager::OnSuccessAddBanner(std::string_view text) {
  Log::Info("OnSuccessAddBanner => bannerHeight : {}", text);
  BannerHeight(text);
}

void AndroidManager::OnAdBannerOpen(std::string_view text) {
  Log::Info("OnAdBannerOpen => bannerHeight : {}", text);
  BannerHeight(text);
}

void AndroidManager::OnFailedAddBanner(std::string_view text) {
  Log::Info("OnFailedAddBanner => msg : {}", text);
  // A failed banner takes no room: storing 0 makes GetBannerHeight return 0, whatever height an
  // earlier banner had reported.
  BannerHeight("0");
}

void AndroidManager::BannerHeight(std::string_view text) {
  Log::Info("BannerHeight() Called by native android");
  Log::Info("Banner Height : {}", text);
  // Surrounding white space and a sign are accepted, so " 150 " stores 150, but "12.5" and an
  // empty text are refused and the previous height stays in force.
  std::optional<int32_t> height = DecimalText::ToInt32(text);
  if (!height) {
    Log::Warning("BannerHeight() ignored: \"{}\" is not a whole number of pixels", text);
    return;
  }
  _bannerPixelHeight = *height;
}

void AndroidManager::OnAdBannerClicked(std::string_view text) {
  Log::Info("OnAdBannerClicked => msg : {}", text);
}

void AndroidManager::OnAdBannerClosed(std::string_view text) {
  Log::Info("OnAdBannerClosed => msg : {}", text);
}

void AndroidManager::OpenInterstitial(std::string_view text) {
  Log::Info("OpenInterstitial() Called by native android :{}", text);
}

// The normal end of an interstitial request, completing what InterstitialAd parked. A close with
// nothing pending is only logged, so a repeated message cannot run the same callback twice.
void AndroidManager::ClosedInterstitial(std::string_view text) {
  Log::Info("ClosedInterstitial() Called by native android :{}", text);
  if (!_interstitialAdClosed) {
    Log::Info("_interstitialAdClosed event null");
    return;
  }
  // Cleared before it runs: the callback may ask for the next interstitial at once.
  engine::Action closed = std::move(_interstitialAdClosed);
  _interstitialAdClosed.Reset();
  closed();
}

void AndroidManager::OnRewardCallback(std::string_view text) {
  Log::Info("OnRewardCallback => MSG : {}", text);
  // The 16-bit range is part of the check: "0" passes and reports an earned reward, whereas
  // "40000" exceeds 32767 and is dropped without calling back.
  std::optional<int16_t> code = DecimalText::ToInt16(text);
  if (!code) {
    Log::Warning("OnRewardCallback() ignored: \"{}\" is not a result code", text);
    return;
  }
  _rewardAdsCallback(*code);
}

void AndroidManager::OnIntroVideoFinished(std::string_view) {
  RaiseIntroVideoFinished();
}

// Only records that the form was asked for; IsShowConsentForm reports it until the next
// OnInitAdmob message.
void AndroidManager::ShowConsentForm(std::string_view) {
  _isShowConsentForm = true;
}

}  // namespace tulvi::game::native
