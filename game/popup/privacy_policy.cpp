/*
 * Fills the notice's labels and sends link taps on them to ParentGate. Link colouring is applied
 * as each text is set, so linkColor has to be set before the texts: changing it later does not
 * restyle them.
 */
#include "game/popup/privacy_policy.h"

#include "game/common/ui_button.h"
#include "game/popup/link_style.h"
#include "game/popup/parent_gate.h"
#include "game/server/hyper_link_text.h"

namespace tulvi::game::popup {

namespace {

std::string Styled(const std::string& text, const engine::Color& linkColor) {
  return linkColor.a > 0 ? LinkStyle::Colorize(text, linkColor) : text;
}

}  // namespace

void PrivacyPolicy::Start() {
  PopupBase::Start();
  // Labels that are missing or carry no HyperLinkText are skipped and simply show their text.
  for (const engine::Ref<engine::Text>& label : {titleText, subTitleText, confirmText}) {
    auto* links = label.Get() ? label.Get()->GetGameObject()->GetComponent<server::HyperLinkText>() : nullptr;
    if (links) links->openAddress = [](const std::string& address) { ParentGate::OpenWebView(address); };
  }
}

void PrivacyPolicy::SetTitleText(const std::string& text) {
  if (auto* t = titleText.Get()) t->SetText(Styled(text, linkColor));
}

void PrivacyPolicy::SetSubTitleText(const std::string& text) {
  engine::Text* label = subTitleText.Get();
  if (!label) return;
  // With a HyperLinkText on the label the text must go through it, so that its links match what is
  // shown; a plain label takes the text directly.
  if (auto* links = label->GetGameObject()->GetComponent<server::HyperLinkText>()) {
    links->SetMessage(Styled(text, linkColor));
  } else {
    label->SetText(Styled(text, linkColor));
  }
}

void PrivacyPolicy::AddListenerButton1(PopupCallback callback) {
  AddCompletionListener(confirmButton.Get(), std::move(callback));
}

void PrivacyPolicy::SetButton1Text(const std::string& text) {
  if (auto* t = confirmText.Get()) t->SetText(Styled(text, linkColor));
}

void PrivacyPolicy::SetExitButton(PopupCallback callback) {
  AddCompletionListener(exitButton.Get(), std::move(callback));
}

}  // namespace tulvi::game::popup
