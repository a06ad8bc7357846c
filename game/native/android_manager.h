#pragma once
// AndroidManager: the bridge on a device. Each operation calls the Android plug-in's utility object
// ("com.vornik.plugin.Util") or advertising object ("com.vornik.plugin.AdmobManager") through JNI; the
// plug-in answers with named messages to the object "AndroidManager", delivered here on the main thread.
// Without a plug-in object an operation does nothing, logs, or answers neutrally; nothing throws.
#include <memory>
#include <string>
#include <string_view>

#include "game/native/jni/jni_object.h"
#include "game/native/message_receiver.h"
#include "game/native/native_event.h"
#include "game/native/native_message_bridge.h"

namespace tulvi::game::native {

class IAndroidRuntime;

class AndroidManager : public NativeEvent, public INativeMessageBridge, public IMessageReceiver {
 public:
  // The second argument of the advertising object's "init".
  struct AdmobStatus {
    static constexpr bool Release = false;
    static constexpr bool Debug = true;
  };

  static constexpr const char* UTIL_CLASS = "com.vornik.plugin.Util";
  static constexpr const char* ADMOB_CLASS = "com.vornik.plugin.AdmobManager";

  // runtime: the Java side (kept for the component's life). The plug-in objects are obtained in Awake,
  // that is when the component is added to an active object.
  explicit AndroidManager(std::shared_ptr<IAndroidRuntime> runtime);
  ~AndroidManager() override;

  void MoreApp(std::string_view identifier) override;
  void ShowAppPage(std::string_view identifier) override;
  void BannerAd(std::string_view action) override;
  // Only "on" shows an advert. When none can be shown (no advertising object, or the plug-in call fails)
  // onClosed runs at once, so the caller never waits for a close that cannot come.
  void InterstitialAd(std::string_view action, engine::Action onClosed) override;
  // Converted with the main camera's orthographic half-height and the screen height; 0 without a main
  // camera.
  float GetBannerHeight() override;
  float GetBannerHeight(float unitHeight, float screenHeight) override;
  void OpenWebView(std::string_view url) override;
  void SetLocalPush(std::string_view key, std::string_view title, std::string_view contents, float duration,
                    float renewTime, bool isTest) override;
  int GetVersionCode() override;
  void ShowYoutube(std::string_view url) override;
  void OpenWebAppView(std::string_view url) override;
  void ShowIntroVideo() override;
  void VibratorEffect() override;
  void ShowRewardAds(engine::Callback<int> callback) override;
  std::string GetDeviceLanguage() override;
  bool IsShowConsentForm() override { return _isShowConsentForm; }
  void GdprSetting() override;
  bool IsGdprSettingRequired() override;

  // Offered by the plug-in but not used by the game.
  std::string GetCountry();
  void ShowCompanyPage();
  void ShowAppPage();
  bool IsWifiConnected();
  void OpenSetting();

  // The plug-in's callback messages, by name; false for a name that is not one of them.
  bool OnMessage(std::string_view method, std::string_view text) override;
  void OnInitAdmob(std::string_view text);
  void OnSuccessAddBanner(std::string_view text);
  void OnAdBannerOpen(std::string_view text);
  void OnFailedAddBanner(std::string_view text);
  // The text must be a decimal integer; anything else is logged and leaves the height as it was.
  void BannerHeight(std::string_view text);
  void OnAdBannerClicked(std::string_view text);
  void OnAdBannerClosed(std::string_view text);
  void OpenInterstitial(std::string_view text);
  void ClosedInterstitial(std::string_view text);
  // The text must be a 16-bit integer; anything else is logged and changes nothing.
  void OnRewardCallback(std::string_view text);
  void OnIntroVideoFinished(std::string_view text);
  void ShowConsentForm(std::string_view text);

  int BannerPixelHeight() const { return _bannerPixelHeight; }
  bool HasUtilInstance() const { return !_utilInstance.IsNull(); }
  bool HasAdmobManagerInstance() const { return !_admobManagerInstance.IsNull(); }
  bool HasPendingInterstitial() const { return static_cast<bool>(_interstitialAdClosed); }
  bool HasPendingReward() const { return static_cast<bool>(_rewardAdsCallback); }

  // The identifier to use: the test one when configured is empty or the build is a development build.
  static const std::string& ChooseId(const std::string& configured, const std::string& test);

 protected:
  void Awake() override;

 private:
  void ShowInterstitialAd();
  void LoadInterstitialAd();
  void LoadRewardAd();
  // Runs and clears the pending close callback: no advert will report its close.
  void CloseInterstitialWithoutAdvert();
  JniArg Activity() const;

  int _bannerPixelHeight = 0;
  JniObject _mainActivity;
  JniObject _utilInstance;
  JniObject _admobManagerInstance;
  engine::Action _interstitialAdClosed;
  engine::Callback<int> _rewardAdsCallback;
  bool _isShowConsentForm = false;

  std::shared_ptr<IAndroidRuntime> _runtime;
};

}  // namespace tulvi::game::native
