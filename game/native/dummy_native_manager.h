#pragma once
// DummyNativeManager: the bridge where no Android plug-in exists (the desktop build). Each operation logs
// what it was asked and answers neutrally; interstitials "close" at once and rewarded adverts report the
// reward as earned, so every screen runs on. Web addresses open in the desktop browser through the engine's
// URL handler (http and https only).
#include <functional>
#include <string>
#include <string_view>

#include "game/native/native_event.h"
#include "game/native/native_message_bridge.h"

namespace tulvi::game::native {

class DummyNativeManager : public NativeEvent, public INativeMessageBridge {
 public:
  DummyNativeManager() = default;

  void MoreApp(std::string_view identifier) override;
  void ShowAppPage(std::string_view identifier) override;
  void BannerAd(std::string_view action) override;
  void InterstitialAd(std::string_view action, engine::Action onClosed) override;
  float GetBannerHeight() override;
  float GetBannerHeight(float unitHeight, float screenHeight) override;
  void OpenWebView(std::string_view url) override;
  void SetLocalPush(std::string_view key, std::string_view title, std::string_view contents, float duration,
                    float renewTime, bool isTest) override;
  int GetVersionCode() override;
  void ShowYoutube(std::string_view url) override;
  void OpenWebAppView(std::string_view url) override;
  // Without a desktop intro the intro-video event follows on the next frame (a device answers later too).
  void ShowIntroVideo() override;
  void VibratorEffect() override;
  void ShowRewardAds(engine::Callback<int> callback) override;
  std::string GetDeviceLanguage() override;
  bool IsShowConsentForm() override;
  void GdprSetting() override;
  bool IsGdprSettingRequired() override;

  // The desktop intro: when set, ShowIntroVideo runs it instead, and it calls NotifyIntroVideoFinished()
  // when it has played.
  void SetDesktopIntro(std::function<void()> play) { _desktopIntro = std::move(play); }
  // Raises the intro-video event (the desktop intro has played).
  void NotifyIntroVideoFinished() { RaiseIntroVideoFinished(); }

 protected:
  void Awake() override;

 private:
  int _bannerPixelHeight = 0;
  std::function<void()> _desktopIntro;
};

}  // namespace tulvi::game::native
