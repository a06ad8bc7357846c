#pragma once
// PrivacyPolicyPopup: the consent scene's own notice with two check boxes (terms of service, privacy
// policy), a button beside each that opens its page in the web view, and an OK button that is enabled
// only while both boxes are ticked. The two forms widen with their texts. Fields are set by the scene.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace tulvi::game::startup {

class PrivacyPolicyPopup : public engine::Component {
 public:
  static constexpr float FORM_WIDTH_MIN = 660;
  static constexpr float FORM_PADDING = 47;
  static constexpr float TEXT_PADDING = 94;

  engine::Ref<engine::Toggle> service;
  engine::Ref<engine::Toggle> policy;
  engine::Ref<engine::Button> serviceRead;
  engine::Ref<engine::Button> policyRead;
  engine::Ref<engine::Button> btnOk;
  engine::Ref<engine::Text> okText;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  bool isUpdateRefresh = true;
  engine::Ref<engine::RectTransform> bg;
  engine::Ref<engine::RectTransform> serviceForm;
  engine::Ref<engine::RectTransform> serviceText;
  engine::Ref<engine::RectTransform> privacyForm;
  engine::Ref<engine::RectTransform> privacyText;
  engine::Color activeTextColor{73 / 255.0f, 42 / 255.0f, 21 / 255.0f, 1};
  engine::Color inactiveTextColor{129 / 255.0f, 129 / 255.0f, 129 / 255.0f, 1};

  // Remembers the two addresses and the callback (run once, at the confirmation) and shows the popup.
  void Open(std::string serviceUrl, std::string privacyUrl, std::function<void()> onConfirm);

  int ToggleOnCount() const { return _toggleOnCount; }
  const std::string& ServiceUrl() const { return _serviceUrl; }
  const std::string& PrivacyUrl() const { return _privacyUrl; }

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Task CShow();
  void OnToggle(bool on);
  void OnConfirm();
  void SetOkActive(bool active);
  void RefreshLayout();

  std::string _serviceUrl;
  std::string _privacyUrl;
  int _toggleOnCount = 0;
  std::function<void()> _onConfirm;
  // Listener ids, removed when destroyed: service, policy, serviceRead, policyRead, btnOk.
  uint64_t _listeners[5] = {};
};

}  // namespace tulvi::game::startup
