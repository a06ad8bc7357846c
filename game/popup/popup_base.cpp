/*
 * Supplies the fallback behaviour of a popup: setters that only log a warning, and the shared
 * handling of the exit button. A kind overrides the setters for the parts it has, and can route
 * its button callbacks through AddCompletionListener. Start adds the closing listener to the exit
 * button.
 */
#include "game/popup/popup_base.h"

#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "game/common/back_key.h"
#include "game/common/ui_button.h"
#include "game/popup/popup_manager.h"

namespace tulvi::game::popup {

using engine::Log;

// The fallback for a kind without a title: the text is dropped and only the log shows it. The
// setters below work the same way, so a new kind must override each part it wants to support.
void PopupBase::SetTitleText(const std::string& /*text*/) {
  Log::Warning("{0} 은 TitleText를 지정할 수 없습니다.", Name());
}

void PopupBase::SetSubTitleText(const std::string& /*text*/) {
  Log::Warning("{0} 은 SubTitleText를 지정할 수 없습니다.", Name());
}

void PopupBase::SetSprite(engine::SpritePtr /*sprite*/) {
  Log::Warning("{0} 은 Sprite를 지정할 수 없습니다.", Name());
}

void PopupBase::AddListenerButton1(PopupCallback /*callback*/) {
  Log::Warning("{0} 은 Button1 Callback을를 지정할 수 없습니다.", Name());
}

void PopupBase::AddListenerButton2(PopupCallback /*callback*/) {
  Log::Warning("{0} 은 Button2 Callback을를 지정할 수 없습니다.", Name());
}

void PopupBase::AddListenerButton3(PopupCallback /*callback*/) {
  Log::Warning("{0} 은 Button3 Callback을를 지정할 수 없습니다.", Name());
}

void PopupBase::AddListenerButton4(PopupCallback /*callback*/) {
  Log::Warning("{0} 은 Button4 Callback을를 지정할 수 없습니다.", Name());
}

void PopupBase::SetButton1Text(const std::string& /*text*/) {
  Log::Warning("{0} 은 Button1Text를 지정할 수 없습니다.", Name());
}

void PopupBase::SetButton2Text(const std::string& /*text*/) {
  Log::Warning("{0} 은 Button2Text를 지정할 수 없습니다.", Name());
}

void PopupBase::SetButton3Text(const std::string& /*text*/) {
  Log::Warning("{0} 은 Button3Text를 지정할 수 없습니다.", Name());
}

void PopupBase::SetButton4Text(const std::string& /*text*/) {
  Log::Warning("{0} 은 Button4Text를 지정할 수 없습니다.", Name());
}

// Having an exitButton is not enough to accept a callback: a kind must override this, as Kidslock
// does by passing the callback to AddCompletionListener.
void PopupBase::SetExitButton(PopupCallback /*callback*/) {
  Log::Warning("{0} 은 SetExitButton 지정할 수 없습니다.", Name());
}

void PopupBase::SetActiveExitButton(bool active) {
  if (common::UIButton* button = exitButton.Get()) button->GetGameObject()->SetActive(active);
}

// Only the image is disabled, because the BackKey component sits on the same object and has to
// stay active to swallow the key. SetActiveExitButton(false) would switch off the whole object
// instead.
void PopupBase::HideExitButton() {
  common::UIButton* button = exitButton.Get();
  if (!button) return;
  if (auto* image = button->GetGameObject()->GetComponent<engine::Image>()) image->SetEnabled(false);
  if (auto* backKey = button->GetGameObject()->GetComponent<common::BackKey>()) backKey->swallow = true;
}

void PopupBase::Start() {
  // Read once, when Start runs: clearing isAutoDestroy later does not take the closing listener
  // away, so it has to be cleared before then.
  if (!isAutoDestroy) return;
  if (common::UIButton* button = exitButton.Get())
    button->onComplete.AddListener(this, [] { PopupManager::Instance()->DestroyPopup(); });
}

void PopupBase::AddCompletionListener(common::UIButton* button, PopupCallback callback) {
  // Empty callbacks are dropped here, since calling an empty std::function throws
  // std::bad_function_call. Callers can therefore pass their callback on unchecked.
  if (!button || !callback) return;
  button->onComplete.AddListener(this, [this, callback = std::move(callback)] { callback(this); });
}

}  // namespace tulvi::game::popup
