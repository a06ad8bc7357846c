/*
 * Runs the consent notice from opening to confirmation. Open stores the addresses and the callback
 * and activates the object; Start hides the popup for its first frame and wires the boxes and
 * buttons. The toggles feed a shared count that decides whether OK can be pressed, and OK hands
 * control back through the stored callback. Meanwhile Update keeps the forms as wide as their
 * texts need.
 */
#include "game/startup/privacy_policy_popup.h"

#include <algorithm>
#include <utility>

#include "game/popup/parent_gate.h"

namespace tulvi::game::startup {

void PrivacyPolicyPopup::Open(std::string serviceUrl, std::string privacyUrl,
                              std::function<void()> onConfirm) {
  _serviceUrl = std::move(serviceUrl);
  _privacyUrl = std::move(privacyUrl);
  _onConfirm = std::move(onConfirm);
  // Activated last, so whatever runs on activation finds the addresses and the callback in place.
  GetGameObject()->SetActive(true);
}

void PrivacyPolicyPopup::Start() {
  // Drawn only from the second frame, once its forms have been laid out around their texts.
  if (engine::CanvasGroup* group = canvasGroup.Get()) group->alpha = 0;
  StartCoroutine(CShow());
  if (engine::Toggle* t = service.Get())
    _listeners[0] = t->onValueChanged.AddListener([this](bool on) { OnToggle(on); });
  if (engine::Toggle* t = policy.Get())
    _listeners[1] = t->onValueChanged.AddListener([this](bool on) { OnToggle(on); });
  // The pages lead out of the app: a grown-up opens them, behind the parental gate.
  if (engine::Button* b = serviceRead.Get())
    _listeners[2] = b->onClick.AddListener([this] { popup::ParentGate::OpenWebView(_serviceUrl); });
  if (engine::Button* b = policyRead.Get())
    _listeners[3] = b->onClick.AddListener([this] { popup::ParentGate::OpenWebView(_privacyUrl); });
  if (engine::Button* b = btnOk.Get()) _listeners[4] = b->onClick.AddListener([this] { OnConfirm(); });
  SetOkActive(false);
}

engine::Task PrivacyPolicyPopup::CShow() {
  co_await engine::WaitForEndOfFrame();
  if (engine::CanvasGroup* group = canvasGroup.Get()) group->alpha = 1;
}

// Counts changes rather than reading the boxes, so both must be off when Start attaches the
// listeners. Ticking one gives 1, the other 2 and OK opens; unticking either gives 1 and closes
// it.
void PrivacyPolicyPopup::OnToggle(bool on) {
  _toggleOnCount += on ? 1 : -1;
  SetOkActive(_toggleOnCount == 2);
}

void PrivacyPolicyPopup::OnConfirm() {
  SetOkActive(false);
  // Moved into a local first, so a second press finds nothing to run and the callback stays alive
  // even if it destroys this popup or calls Open again.
  std::function<void()> confirm = std::move(_onConfirm);
  _onConfirm = nullptr;
  if (confirm) confirm();
}

void PrivacyPolicyPopup::SetOkActive(bool active) {
  if (engine::Button* b = btnOk.Get()) b->SetInteractable(active);
  if (engine::Text* t = okText.Get()) t->SetColor(active ? activeTextColor : inactiveTextColor);
}

void PrivacyPolicyPopup::Update() {
  // Repeated each frame because the text widths can change after the popup has opened.
  if (isUpdateRefresh) RefreshLayout();
}

// Gives both forms the width of the wider text. With texts 500 and 600 wide and an x offset of 60,
// w is 600 + 60 + 94 = 754, so both forms become 754 and the background 848. At 660 or less the
// forms keep the width they have. The service text's offset counts for both.
void PrivacyPolicyPopup::RefreshLayout() {
  engine::RectTransform* sText = serviceText.Get();
  engine::RectTransform* pText = privacyText.Get();
  engine::RectTransform* sForm = serviceForm.Get();
  engine::RectTransform* pForm = privacyForm.Get();
  if (!sText || !pText || !sForm || !pForm) return;
  const float w =
      std::max(sText->GetRect().width, pText->GetRect().width) + sText->AnchoredPosition().x + TEXT_PADDING;
  if (w > FORM_WIDTH_MIN) {
    sForm->SetSizeWithCurrentAnchors(engine::ERectAxis::Horizontal, w);
    pForm->SetSizeWithCurrentAnchors(engine::ERectAxis::Horizontal, w);
  }
  // Measured after the forms are resized, so the background follows their new width in the same
  // pass.
  if (engine::RectTransform* back = bg.Get())
    back->SetSizeWithCurrentAnchors(engine::ERectAxis::Horizontal, sForm->GetRect().width + TEXT_PADDING);
}

void PrivacyPolicyPopup::OnDestroy() {
  if (engine::Toggle* t = service.Get()) t->onValueChanged.RemoveListener(_listeners[0]);
  if (engine::Toggle* t = policy.Get()) t->onValueChanged.RemoveListener(_listeners[1]);
  if (engine::Button* b = serviceRead.Get()) b->onClick.RemoveListener(_listeners[2]);
  if (engine::Button* b = policyRead.Get()) b->onClick.RemoveListener(_listeners[3]);
  if (engine::Button* b = btnOk.Get()) b->onClick.RemoveListener(_listeners[4]);
}

}  // namespace tulvi::game::startup
