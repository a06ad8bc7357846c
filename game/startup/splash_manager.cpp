/*
 * Drives the splash as two tracks that meet in GoOn: a timer for the minimum display time, and a
 * chain of connection check, start-up request, bundle load and version checks. Each track sets its
 * own flag and calls GoOn, and whichever comes last makes the move. A failed step opens a popup
 * and leaves the chain's flag unset, so the scene never moves on by itself. The start-up record
 * held by ServerManager is what the later steps read.
 */
#include "game/startup/splash_manager.h"

#include <memory>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/system_language.h"
#include "engine/io/player_prefs.h"
#include "game/localize/bundle_request_error.h"
#include "game/localize/language_detector.h"
#include "game/localize/localize_resource_manager.h"
#include "game/native/native_manager.h"
#include "game/native/native_message_bridge.h"
#include "game/server/analytics_manager.h"
#include "game/server/server_manager.h"
#include "game/startup/check_internet_connect.h"
#include "game/startup/data_initializer.h"
#include "game/startup/privacy_policy_manager.h"
#include "game/startup/startup_popups.h"

namespace tulvi::game::startup {

using localize::LocalizeResourceManager;
using server::ServerManager;

namespace {

void LoadScene(const std::string& name) {
  if (name.empty()) {
    engine::Log::Error("SplashManager: no next scene");
    return;
  }
  engine::SceneManager::Main().LoadScene(name);
}

// Without a bridge there is no form to wait for, so the answer is false.
bool ConsentFormShowing() {
  native::INativeMessageBridge* bridge = native::NativeManager::NativeBridge();
  return bridge && bridge->IsShowConsentForm();
}

bool GdprSettingRequired() {
  native::INativeMessageBridge* bridge = native::NativeManager::NativeBridge();
  return bridge && bridge->IsGdprSettingRequired();
}

}  // namespace

void SplashManager::Awake() {
  _isStart = false;
  _isBundleLoading = false;
  if (engine::Slider* bar = loadingBar.Get()) {
    bar->SetMinValue(0);
    bar->SetMaxValue(1);
    // Set without notifying, so that resetting the bar does not trigger its change listeners.
    bar->SetValueWithoutNotify(0);
  }
  ServerManager::Instance()->SetShowLog(engine::Application::IsDevelopmentBuild());
}

void SplashManager::Start() {
  localize::LanguageDetector::Instance()->SetData();
  const bool korean = engine::Application::SystemLanguage() == engine::ESystemLanguage::Korean;
  if (engine::SpriteRenderer* renderer = title.Get()) renderer->SetSprite(sprTitles[korean ? 0 : 1]);
  StartCoroutine(CMinimumTime());
  if (auto* check = GetComponent<CheckInternetConnect>()) {
    // This event is what starts the chain; without the component only the timer runs and GoOn
    // never passes.
    check->onInternetConnectChecked.AddListener(this, [this] { OnInternetConnected(); });
  } else {
    engine::Log::Error("SplashManager: no CheckInternetConnect beside it; the start-up road cannot go on");
  }
}

engine::Task SplashManager::CMinimumTime() {
  co_await engine::WaitForSeconds(MINIMUM_SECONDS);
  _isStart = true;
  GoOn();
}

void SplashManager::OnInternetConnected() {
  // The check may be run again; the start-up request is made once.
  if (_startUpRunning) return;
  // Never reset, so a repeated check has no effect even after a failed request.
  _startUpRunning = true;
  StartCoroutine(CStartUp());
}

engine::Task SplashManager::CStartUp() {
  // The answer may come after this scene is gone: the flag is shared with the callback, not a local. The
  // condition reads it through a plain pointer (conditions that own something are destroyed twice by
  // GCC 12 when built inside a co_await expression).
  auto answered = std::make_shared<bool>(false);
  // The request is sent before the wait for the consent form, so both can proceed at the same
  // time. The callback only marks that an answer came.
  ServerManager::Instance()->InitRequest([answered](const server::InitResponse*) { *answered = true; });
  const bool* done = answered.get();
  co_await engine::WaitUntil([] { return !ConsentFormShowing(); });
  co_await engine::WaitUntil([done] { return *done; });
  // Success is judged by whether a record is stored, not by the callback's argument.
  OnStartUpAnswered(ServerManager::Instance()->initResponse().has_value());
}

void SplashManager::OnStartUpAnswered(bool success) {
  if (!success) {
    StartupPopups::ShowStartUpRequestFailed();
    return;
  }
  LocalizeResourceManager::Instance()->LoadBundleProcess(
      {}, [self = engine::Ref<SplashManager>(this)](bool opened, const localize::BundleRequestError& error) {
        if (SplashManager* splash = self.Get()) splash->OnBundleLoaded(opened, error);
      });
}

void SplashManager::OnBundleLoaded(bool success, const localize::BundleRequestError& error) {
  // The bar disappears whatever the result, so it is not left showing behind an error popup.
  if (engine::Image* back = loadingBarBack.Get()) back->SetEnabled(false);
  if (engine::Image* front = loadingBarFront.Get()) front->SetEnabled(false);
  if (!success) {
    StartupPopups::ShowBundleFailed(error);
    return;
  }
  LocalizeResourceManager* texts = LocalizeResourceManager::Instance();
  // Must precede the checks below, because the maintenance and update popups take their words from
  // this table.
  texts->LoadTextDataFromBundle(
      LocalizeResourceManager::TextTableName(engine::Application::SystemLanguage()));
  // Dereferenced without a test: this point is reached only after OnStartUpAnswered has seen a
  // record.
  const server::InitResponse& record = *ServerManager::Instance()->initResponse();
  // Maintenance is tested first: it wins over an outdated version.
  if (record.status_info.active == 0) {
    StartupPopups::ShowMaintenance();
    return;
  }
  // The version code is the lowest one accepted: with 42 in the record, an installed 41 is stopped
  // and 42 passes.
  if (DataInitializer::InstalledVersionCode() < record.status_info.version_code) {
    StartupPopups::ShowUpdate();
    return;
  }
  _isBundleLoading = true;
  GoOn();
}

void SplashManager::GoOn() {
  if (!_isStart || !_isBundleLoading || _goneOn) return;
  // Set before the consent question as well, so a later call cannot open it twice.
  _goneOn = true;
  const server::InitResponse& record = *ServerManager::Instance()->initResponse();
  const bool consentStored = engine::PlayerPrefs::Shared().GetInt(PrivacyPolicyManager::Id, 0) != 0;
  // The question is put only when the record asks for it with 1, nothing is stored and the bridge
  // does not report a GDPR setting as required. Any one exception leads straight to the next
  // scene.
  if (record.personalInfoGet != 1 || consentStored || GdprSettingRequired()) {
    LoadScene(nextScene);
    return;
  }
  // The scene name is copied, so the callback needs nothing from this component when the user
  // agrees later.
  StartupPopups::ShowConsent(record, [next = nextScene] {
    LoadScene(next);
    engine::PlayerPrefs::Shared().SetInt(PrivacyPolicyManager::Id, 1);
    server::AnalyticsManager::Instance()->GameEntry(PRIVACY_AGREE_ENTRY);
  });
}

}  // namespace tulvi::game::startup
