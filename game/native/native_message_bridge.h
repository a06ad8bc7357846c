#pragma once
// INativeMessageBridge: everything the game needs from the Android platform beyond the engine (adverts, store
// and web pages, device language, version code, vibration, the intro video, the advertising-consent form).
// Reached through NativeManager::NativeBridge(). All operations are called on the main thread and never
// throw; without the platform they log and answer neutrally.
#include <string>
#include <string_view>

#include "engine/core/event.h"

namespace tulvi::game::native {

class INativeMessageBridge {
 public:
  virtual ~INativeMessageBridge() = default;

  // The store page of an app (package name).
  virtual void MoreApp(std::string_view identifier) = 0;
  virtual void ShowAppPage(std::string_view identifier) = 0;
  // "on" shows the banner, "off" hides it; other texts do nothing on the device.
  virtual void BannerAd(std::string_view action) = 0;
  // "on" shows an interstitial and runs onClosed once it has closed (or at once when none can be shown).
  virtual void InterstitialAd(std::string_view action, engine::Action onClosed) = 0;
  // The banner's height in world units.
  virtual float GetBannerHeight() = 0;
  virtual float GetBannerHeight(float unitHeight, float screenHeight) = 0;
  virtual void OpenWebView(std::string_view url) = 0;
  virtual void SetLocalPush(std::string_view key, std::string_view title, std::string_view contents,
                            float duration, float renewTime, bool isTest) = 0;
  virtual int GetVersionCode() = 0;
  virtual void ShowYoutube(std::string_view url) = 0;
  virtual void OpenWebAppView(std::string_view url) = 0;
  // Plays the start-up video; its end raises the intro-video event of NativeEvent.
  virtual void ShowIntroVideo() = 0;
  virtual void VibratorEffect() = 0;
  // Shows a rewarded advert; callback gets 0 when the reward was earned, any other value otherwise.
  virtual void ShowRewardAds(engine::Callback<int> callback) = 0;
  // The device's language name, compared as text ("Korean", "English").
  virtual std::string GetDeviceLanguage() = 0;
  // True while the plug-in's consent form is showing.
  virtual bool IsShowConsentForm() = 0;
  virtual void GdprSetting() = 0;
  virtual bool IsGdprSettingRequired() = 0;
};

}  // namespace tulvi::game::native
