#pragma once
// PrivacyPolicyManager: the controller of the consent scene (not on the default start-up road). When the
// scene starts it opens its PrivacyPolicyPopup with the two legal pages and starts loading nextScene in
// the background with its activation held back; on confirmation it stores the consent and lets the new
// scene in.
#include <memory>
#include <string>

#include "engine/core/async_operation.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tulvi::game::startup {

class PrivacyPolicyPopup;

class PrivacyPolicyManager : public engine::Component {
 public:
  // The consent preference key (int flag, 1 = accepted).
  static constexpr const char* Id = "privacy_policy_scene_player_prefabs_id";

  engine::Ref<PrivacyPolicyPopup> popup;
  std::string nextScene;

  // The background load waiting for the confirmation, if any.
  const std::shared_ptr<engine::AsyncOperation>& PendingLoad() const { return _pendingLoad; }

 protected:
  void Start() override;

 private:
  void OnConfirm();

  std::shared_ptr<engine::AsyncOperation> _pendingLoad;
};

}  // namespace tulvi::game::startup
