/*
 * Loads the next scene behind the consent popup and keeps it waiting until the user confirms. The
 * pending operation also serves as the guard: once it is released, OnConfirm does nothing.
 */
#include "game/startup/privacy_policy_manager.h"

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/io/player_prefs.h"
#include "game/common/constants.h"
#include "game/startup/privacy_policy_popup.h"

namespace tulvi::game::startup {

void PrivacyPolicyManager::Start() {
  if (PrivacyPolicyPopup* p = popup.Get()) {
    p->Open(common::Constants::ServiceUrl(), common::Constants::PrivacyUrl(), [this] { OnConfirm(); });
  } else {
    engine::Log::Error("PrivacyPolicyManager: no consent popup");
  }
  _pendingLoad = engine::SceneManager::Main().LoadSceneAsync(nextScene);
  if (_pendingLoad) _pendingLoad->SetAllowSceneActivation(false);
}

void PrivacyPolicyManager::OnConfirm() {
  if (!_pendingLoad) return;
  // SplashManager reads the same key and skips its own consent question when it is not 0.
  engine::PlayerPrefs::Shared().SetInt(Id, 1);
  _pendingLoad->SetAllowSceneActivation(true);
  _pendingLoad.reset();
}

}  // namespace tulvi::game::startup
