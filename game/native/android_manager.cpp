/*
 * Turns bridge operations into JNI calls by method name on two Java singletons that Awake obtains
 * once. Answers come back later as messages, so an interstitial or reward request parks its
 * callback in a field before calling out, and the message handlers pick it up from there. When the
 * call cannot be made, the parked callback is taken back and run at once. The banner height is
 * shared in the same way: messages store it in pixels and GetBannerHeight converts it to world
 * units.
 */
#include "game/native/android_manager.h"

#include <utility>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "game/native/admob_constant.h"
#include "game/native/jni/android_runtime.h"
#include "game/native/jni/jni_class.h"
#include "game/native/jni/jni_support.h"
#include "game/native/native_manager.h"

namespace tulvi::game::native {

using engine::Log;

namespace {
constexpr const char* UTIL_NULL = "_utilInstance is Null";
constexpr const char* ADMOB_NULL = ">> _admobManagerInstance is Null";
}  // namespace

AndroidManager::AndroidManager(std::shared_ptr<IAndroidRuntime> runtime) : _runtime(std::move(runtime)) {}

AndroidManager::~AndroidManager() = default;

// Works in a fixed order: runtime, JNI environment, activity, the two singletons, then their init
// calls. A missing runtime or environment ends it early with both plug-in objects still null, the
// state in which the other methods take their paths without a plug-in.
void AndroidManager::Awake() {
  if (!_runtime) {
    Log::Error("AndroidManager - no Android runtime: the plug-in cannot be reached");
    return;
  }
  JavaVM* vm = _runtime->GetJavaVM();
  JNIEnv* env = Jni::Env(vm);
  if (!env) {
    Log::Error("AndroidManager - no Java VM: the plug-in cannot be reached");
    return;
  }
  jobject activity = _runtime->GetCurrentActivity(env);
  // JNI forbids most calls while a Java exception is pending, so this comes straight after the
  // call that may raise one.
  Jni::CatchException(env, "GetCurrentActivity");
  _mainActivity = JniObject(vm, env, activity, Jni::DottedName(_runtime->ActivityClass()));
  // The activity arrives as a local reference and is given up only after _mainActivity has been
  // built from it.
  if (activity) env->DeleteLocalRef(activity);

  // The class is looked up by its dotted name, while the return type is spelt with slashes as in a
  // JNI method signature.
  _utilInstance =
      JniClass::Find(*_runtime, UTIL_CLASS).CallStaticObject("getInstance", "com/vornik/plugin/Util");
  _admobManagerInstance = JniClass::Find(*_runtime, ADMOB_CLASS)
                              .CallStaticObject("getInstance", "com/vornik/plugin/AdmobManager");
  if (_utilInstance.IsNull()) Log::Warning("AndroidManager - {} is not available", UTIL_CLASS);
  if (_admobManagerInstance.IsNull()) Log::Warning("AndroidManager - {} is not available", ADMOB_CLASS);

  _utilInstance.CallVoid("init", {Activity()});
  _admobManagerInstance.CallVoid("init", {Activity(), JniArg::Bool(AdmobStatus::Release)});
}

// Dereferences _runtime without a check, so call it only once Awake has found a runtime.
JniArg AndroidManager::Activity() const {
  return JniArg::Object(_mainActivity.Get(), _runtime->ActivityClass());
}

// The || binds tighter than the ?:, so either condition alone selects the test identifier. The
// result refers to one of the two arguments and must not outlive them.
const std::string& AndroidManager::ChooseId(const std::string& configured, const std::string& test) {
  return configured.empty() || engine::Application::IsDevelopmentBuild() ? test : configured;
}

void AndroidManager::MoreApp(std::string_view identifier) {
  _utilInstance.CallVoid("moreApp", {JniArg::String(identifier)});
}

void AndroidManager::ShowAppPage(std::string_view identifier) {
  _utilInstance.CallVoid("showAppPage", {JniArg::String(identifier)});
}

void AndroidManager::BannerAd(std::string_view action) {
  if (action == "on") {
    _admobManagerInstance.CallVoid("showBannerView");
  } else if (action == "off") {
    _admobManagerInstance.CallVoid("hideBannerView");
  }
}

void AndroidManager::InterstitialAd(std::string_view action, engine::Action onClosed) {
  if (action != "on") return;
  // Stored before the call goes out, because both the close message and the path without an advert
  // take the callback from this field.
  _interstitialAdClosed = std::move(onClosed);
  ShowInterstitialAd();
}

// On success the callback stays pending until the ClosedInterstitial message arrives; both failure
// paths finish the request here instead.
void AndroidManager::ShowInterstitialAd() {
  if (_admobManagerInstance.IsNull()) {
    Log::Error("{}", ADMOB_NULL);
    CloseInterstitialWithoutAdvert();
    return;
  }
  const std::string& id = ChooseId(NativeManager::INTERSTITIAL_ID, Constant::AosAdmob.INTERSTITIAL_FOR_TEST);
  Log::Info("ShowInterstitialAd() Call native android-method showInterstitial : {}", id);
  if (!_admobManagerInstance.CallVoid("showInterstitial", {JniArg::String(id)}))
    CloseInterstitialWithoutAdvert();
}

void AndroidManager::CloseInterstitialWithoutAdvert() {
  if (!_interstitialAdClosed) return;
  Log::Warning("InterstitialAd() no advert could be shown: continuing without it");
  // The field is emptied before the callback runs, since the callback may request another
  // interstitial. Resetting afterwards would wipe the callback that the new request had just
  // stored.
  engine::Action closed = std::move(_interstitialAdClosed);
  _interstitialAdClosed.Reset();
  closed();
}

float AndroidManager::GetBannerHeight() {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return 0.0f;
  return GetBannerHeight(camera->orthographicSize, static_cast<float>(engine::Screen::height()));
}

// Twice the orthographic half-height is the full view height, scaled by the banner's share of the
// screen. With unitHeight 5, a 100 pixel banner and a 1000 pixel screen the result is 2 * 5 * 100
// / 1000 = 1 unit. A screen height of zero or less gives 0 and avoids the division.
float AndroidManager::GetBannerHeight(float unitHeight, float screenHeight) {
  if (screenHeight <= 0.0f) return 0.0f;
  return 2.0f * unitHeight * static_cast<float>(_bannerPixelHeight) / screenHeight;
}

void AndroidManager::OpenWebView(std::string_view url) {
  if (_utilInstance.IsNull()) {
    Log::Error("{}", UTIL_NULL);
    return;
  }
  _utilInstance.CallVoid("openWebView", {JniArg::String(url)});
}

void AndroidManager::SetLocalPush(std::string_view, std::string_view, std::string_view, float, float, bool) {}

int AndroidManager::GetVersionCode() {
  const int version = _utilInstance.CallInt("getVersion");
  Log::Info("version : {}", version);
  return version;
}

void AndroidManager::ShowYoutube(std::string_view url) {
  _utilInstance.CallVoid("showYoutube", {JniArg::String(url)});
}

void AndroidManager::OpenWebAppView(std::string_view url) {
  _utilInstance.CallVoid("openWebAppView", {JniArg::String(url)});
}

void AndroidManager::ShowIntroVideo() {
  if (_utilInstance.IsNull()) {
    Log::Error("{}", UTIL_NULL);
    return;
  }
  _utilInstance.CallVoid("showIntroVideo");
}

void AndroidManager::VibratorEffect() {
  _utilInstance.CallVoid("vibrateEffect");
}

void AndroidManager::ShowRewardAds(engine::Callback<int> callback) {
  // Parked first so that OnRewardCallback can find it when the plug-in answers.
  _rewardAdsCallback = std::move(callback);
  if (!_admobManagerInstance.IsNull() && _admobManagerInstance.CallVoid("showRewardAd")) return;
  // No advert can be shown: report that at once instead of leaving the caller waiting.
  engine::Callback<int> pending = std::move(_rewardAdsCallback);
  _rewardAdsCallback.Reset();
  // Any value other than 0 means the reward was not earned, so 1 lets the caller go on without
  // granting it.
  pending(1);
}

std::string AndroidManager::GetDeviceLanguage() {
  if (_utilInstance.IsNull()) return std::string(engine::Application::SystemLanguageName());
  return _utilInstance.CallString("localLanguage");
}

void AndroidManager::GdprSetting() {
  _admobManagerInstance.CallVoid("gdprSetting");
}

bool AndroidManager::IsGdprSettingRequired() {
  return _admobManagerInstance.CallBool("isGdprSettingRequired");
}

std::string AndroidManager::GetCountry() {
  Log::Info("GetCountry() Call native android-method getContury");
  if (_utilInstance.IsNull()) return "AOS";
  // JNI finds methods by their exact name, so this spelling has to match the one in the plug-in.
  return _utilInstance.CallString("getContury");
}

void AndroidManager::ShowCompanyPage() {
  Log::Info("ShowCompanyPage() Call native android-method showCompanyPage");
  _utilInstance.CallVoid("showCompanyPage");
}

void AndroidManager::ShowAppPage() {
  Log::Info("ShowAppPage() Call native android-method showAppPage");
  _utilInstance.CallVoid("showAppPage");
}

bool AndroidManager::IsWifiConnected() {
  Log::Info("IsWifiConnected() Call native android-method isWifiConnected");
  return _utilInstance.CallBool("isWifiConnected");
}

void AndroidManager::OpenSetting() {
  Log::Info("OpenSetting() Call native android-method openSetting");
  _utilInstance.CallVoid("openSetting");
}

}  // namespace tulvi::game::native
