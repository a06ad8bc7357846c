/*
 * Shows the character choice as a panel that grows open and shrinks shut. _isAnimating makes an
 * opening or closing ignore further requests, and the toggles can't be pressed until the panel has
 * settled. Choosing a character saves its index, starts the closing and tells the listeners at
 * once, while onCloseComplete follows after the shrink. The panel doesn't turn its own object off;
 * that is left to whoever listens for the close.
 */
#include "game/menu/pop_up_character.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/toggle.h"
#include "game/common/audio_manager.h"
#include "game/common/game_data.h"
#include "game/common/ui_button.h"

namespace tulvi::game::menu {

using common::GameData;

void PopUpCharacter::Awake() {
  if (imgCharacterFace.empty())
    engine::Log::Error("{0} , Error : Image Character Can't be NULL or Empty", GetGameObject()->Name());
}

void PopUpCharacter::Start() {
  // HidePopUp shrinks to this same scale, so a later opening grows from it.
  if (engine::Transform* root = objPopUpRoot.Get()) root->SetLocalScale({_smallScale, _smallScale, 1});
}

void PopUpCharacter::OnEnable() {
  const int selected = GameData::GetCharacterIndex();
  for (size_t i = 0; i < toggles.size(); ++i) {
    // Set without notifying, and before the listeners are added: a reported change would count as
    // a choice and close the panel as it opens.
    if (engine::Toggle* toggle = toggles[i].Get()) toggle->SetIsOnWithoutNotify(static_cast<int>(i) == selected);
  }
  if (common::UIButton* close = btnClose.Get()) _closeListener = close->onComplete.AddListener([this] { HidePopUp(); });
  // One id per toggle slot, so OnDisable can match them by index; a slot without a toggle keeps 0.
  _toggleListeners.assign(toggles.size(), 0);
  for (size_t i = 0; i < toggles.size(); ++i) {
    if (engine::Toggle* toggle = toggles[i].Get()) {
      const int index = static_cast<int>(i);
      _toggleListeners[i] = toggle->onValueChanged.AddListener([this, index](bool isOn) { ClickCharacterButton(isOn, index); });
    }
  }
}

void PopUpCharacter::OnDisable() {
  if (common::UIButton* close = btnClose.Get()) close->onComplete.RemoveListener(_closeListener);
  for (size_t i = 0; i < toggles.size() && i < _toggleListeners.size(); ++i) {
    if (engine::Toggle* toggle = toggles[i].Get()) toggle->onValueChanged.RemoveListener(_toggleListeners[i]);
  }
  _toggleListeners.clear();
}

void PopUpCharacter::OnDestroy() {
  _animation.Kill();
}

void PopUpCharacter::ButtonEnabled(bool enabled) {
  for (const auto& ref : toggles) {
    if (engine::Toggle* toggle = ref.Get()) toggle->SetInteractable(enabled);
  }
}

void PopUpCharacter::ShowPopUp() {
  if (_isAnimating) return;
  engine::Transform* root = objPopUpRoot.Get();
  ButtonEnabled(false);
  common::AudioManager::Instance()->PlayEffect(APPEAR_SOUND);
  _isAnimating = true;
  // With nothing to grow, no sequence would run to clear the flag, so the state is restored here.
  if (!root) {
    _isAnimating = false;
    ButtonEnabled(true);
    return;
  }
  engine::Ref<PopUpCharacter> self(this);
  _animation.Kill();
  _animation = engine::TweenManager::Default()
                   .NewSequence()
                   .Append(engine::DOScale(*root, OPEN_OVERSHOOT, OPEN_DURATION))
                   .Append(engine::DOScale(*root, 1.0f, SETTLE_DURATION))
                   .OnComplete([self] {
                     PopUpCharacter* panel = self.Get();
                     if (!panel) return;
                     panel->_isAnimating = false;
                     panel->ButtonEnabled(true);
                     // A back key while it grew may have used the close button's one completion.
                     if (common::UIButton* close = panel->btnClose.Get()) close->SetPlayedOnce(false);
                   });
}

void PopUpCharacter::HidePopUp() {
  if (_isAnimating) return;
  _isAnimating = true;
  ButtonEnabled(false);
  engine::Transform* root = objPopUpRoot.Get();
  engine::Ref<PopUpCharacter> self(this);
  // The toggles stay off after closing; the next ShowPopUp turns them back on. The flag is cleared
  // before the event, so a listener may open the panel again.
  auto finish = [self] {
    PopUpCharacter* panel = self.Get();
    if (!panel) return;
    panel->_isAnimating = false;
    panel->onCloseComplete.Invoke();
  };
  _animation.Kill();
  engine::Sequence sequence = engine::TweenManager::Default().NewSequence().AppendInterval(HIDE_DELAY).AppendCallback(
      [] { common::AudioManager::Instance()->PlayEffect(DISAPPEAR_SOUND); });
  // Without a root the delay, the sound and the completion still run, so listeners still hear of
  // the close.
  if (root) sequence.Append(engine::DOScale(*root, _smallScale, HIDE_DURATION));
  _animation = sequence.OnComplete(finish);
}

void PopUpCharacter::ClickCharacterButton(bool isOn, int index) {
  // Moving the choice also reports the toggle that went off; acting on that would save the old
  // character.
  if (!isOn) return;
  if (!_isAnimating && index >= 0 && index < static_cast<int>(characterSound.size()))
    common::AudioManager::Instance()->PlayNarration(characterSound[static_cast<size_t>(index)]);
  // Has to come before onChangeCharacter, whose listener on the main screen reads the saved index
  // to pick the button's picture.
  GameData::SetCharacterIndex(index);
  HidePopUp();
  onChangeCharacter.Invoke();
}

}  // namespace tulvi::game::menu
