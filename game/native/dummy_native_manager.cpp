/*
 * Stands in for the plug-in by logging requests and finishing them locally. Interstitial and
 * reward callbacks run inside the call itself, before it returns, whereas the built-in intro
 * answer is posted to the engine's inbox and arrives later.
 */
#include "game/native/dummy_native_manager.h"

#include <utility>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/main_thread_inbox.h"
#include "engine/core/ref.h"
#include "game/native/web_address.h"

namespace tulvi::game::native {

using engine::Log;

void DummyNativeManager::Awake() {
  Log::Info("DummyNativeManager - Awake()");
  Log::Info("DummyNativeManager - no native plug-in here: calls are logged and answered neutrally");
}

void DummyNativeManager::MoreApp(std::string_view identifier) {
  Log::Info("DummyNativeManager - MoreApp() {}", identifier);
}

void DummyNativeManager::ShowAppPage(std::string_view identifier) {
  Log::Info("DummyNativeManager - ShowAppPage() {}", identifier);
}

void DummyNativeManager::BannerAd(std::string_view action) {
  Log::Info("DummyNativeManager - BannerAd() {}", action);
}

// Runs onClosed for every action, not just "on", and before returning, so callers must be ready
// for the callback to run inside their own call.
void DummyNativeManager::InterstitialAd(std::string_view action, engine::Action onClosed) {
  Log::Info("DummyNativeManager - InterstitialAd() {}", action);
  onClosed();
}

float DummyNativeManager::GetBannerHeight() {
  return static_cast<float>(_bannerPixelHeight);
}

float DummyNativeManager::GetBannerHeight(float, float) {
  return static_cast<float>(_bannerPixelHeight);
}

void DummyNativeManager::OpenWebView(std::string_view url) {
  Log::Info("DummyNativeManager - OpenWebView() {}", url);
  // Only addresses that pass this test reach the URL handler; a "file:" address, for example,
  // stops here with a warning.
  if (!WebAddress::IsBrowsable(url)) {
    Log::Warning(
        "DummyNativeManager - OpenWebView() not opened: only http and https addresses go to the browser");
    return;
  }
  engine::Application::OpenURL(url);
}

void DummyNativeManager::SetLocalPush(std::string_view, std::string_view, std::string_view, float, float,
                                      bool) {
  Log::Info("DummyNativeManager - SetLocalPush()");
}

int DummyNativeManager::GetVersionCode() {
  return 0;
}

void DummyNativeManager::ShowYoutube(std::string_view url) {
  Log::Info("DummyNativeManager - ShowYoutube({})", url);
}

void DummyNativeManager::OpenWebAppView(std::string_view url) {
  Log::Info("DummyNativeManager - OpenWebAppView({})", url);
}

void DummyNativeManager::ShowIntroVideo() {
  Log::Info("DummyNativeManager - ShowIntroVideo()");
  // The desktop intro takes over completely: nothing is posted, and the event waits until the
  // intro calls NotifyIntroVideoFinished().
  if (_desktopIntro) {
    _desktopIntro();
    return;
  }
  engine::Engine* engine = engine::Engine::Current();
  if (!engine) return;
  // The component may be destroyed before the posted work runs, so the lambda holds a Ref and
  // checks it instead of capturing a bare this. Without a current engine nothing is posted and no
  // event follows.
  engine->Inbox().Post([self = engine::Ref<DummyNativeManager>(this)] {
    if (DummyNativeManager* alive = self.Get()) alive->NotifyIntroVideoFinished();
  });
}

void DummyNativeManager::VibratorEffect() {
  Log::Info("DummyNativeManager - VibratorEffect");
}

void DummyNativeManager::ShowRewardAds(engine::Callback<int> callback) {
  // 0 is the code for an earned reward, so reward flows can be played through here without an
  // advert.
  callback(0);
}

std::string DummyNativeManager::GetDeviceLanguage() {
  return std::string(engine::Application::SystemLanguageName());
}

bool DummyNativeManager::IsShowConsentForm() {
  return false;
}

void DummyNativeManager::GdprSetting() {}

bool DummyNativeManager::IsGdprSettingRequired() {
  return false;
}

}  // namespace tulvi::game::native
