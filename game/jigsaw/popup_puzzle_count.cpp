/*
 * Lets the player pick a piece count and hands the answer to the callback given to Open. The panel
 * grows from nothing, and its controls unlock when it has reached full size. A toggle, the close
 * button and the dimmed area all end in CloseWithSave, which reports a count, locks the controls
 * and shrinks the panel before the object is switched off.
 */
#include "game/jigsaw/popup_puzzle_count.h"

#include "engine/core/game_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "game/common/audio_manager.h"
#include "game/common/game_data.h"
#include "game/common/ui_button.h"

namespace tulvi::game::jigsaw {

using common::GameData;

void PopupPuzzleCount::Open(EPuzzleCount current, engine::Callback<EPuzzleCount> onClose) {
  GetGameObject()->SetActive(true);
  common::AudioManager::Instance()->PlayEffect(OPEN_SOUND);
  _openEnd = false;
  const int index = static_cast<int>(current);
  // A count outside the choices leaves the toggles as they are instead of indexing past the array.
  if (index >= 0 && index < PUZZLE_COUNT_CHOICES) {
    if (engine::Toggle* toggle = toggles[static_cast<size_t>(index)].Get())
      toggle->SetIsOnWithoutNotify(true);
  }
  _onClose = std::move(onClose);
  SetInteractable(false);
  engine::Transform* t = root.Get();
  if (!t) {
    _openEnd = true;
    SetInteractable(true);
    return;
  }
  // A shrink from an earlier close may still be running; its completion would switch off the popup
  // that has just been opened.
  engine::DOKill(*t);
  t->SetLocalScale({0, 0, 0});
  engine::Ref<PopupPuzzleCount> self(this);
  engine::DOScale(*t, 1.0f, GameData::GameConstants::PopupOpenDuration)
      .SetEase(engine::EEase::OutBack)
      .OnComplete([self] {
        PopupPuzzleCount* popup = self.Get();
        if (!popup) return;
        popup->_openEnd = true;
        popup->SetInteractable(true);
      });
}

void PopupPuzzleCount::CloseWithSave(EPuzzleCount count) {
  // The listener gets the count before the shrink starts, not when the popup has gone.
  _onClose(count);
  SetInteractable(false);
  common::AudioManager::Instance()->PlayEffect(CLOSE_SOUND);
  engine::Transform* t = root.Get();
  if (!t) {
    GetGameObject()->SetActive(false);
    return;
  }
  engine::DOKill(*t);
  engine::Ref<engine::GameObject> popup(GetGameObject());
  engine::DOScale(*t, 0.0f, GameData::GameConstants::PopupHideDuration)
      .SetEase(engine::EEase::InQuad)
      .OnComplete([popup] {
        if (engine::GameObject* go = popup.Get()) go->SetActive(false);
      });
}

void PopupPuzzleCount::SetInteractable(bool interactable) {
  for (const engine::Ref<engine::Toggle>& toggle : toggles) {
    if (engine::Toggle* t = toggle.Get()) t->SetInteractable(interactable);
  }
  if (engine::Button* dim = dimButton.Get()) dim->SetInteractable(interactable);
  if (common::UIButton* close = closeButton.Get()) {
    close->interactable = interactable;
    // A back key during the opening may have used its one completion per opening.
    if (interactable) close->SetPlayedOnce(false);
  }
}

bool PopupPuzzleCount::IsRootAnimating() const {
  engine::Transform* t = root.Get();
  return t && engine::TweenManager::Default().IsTweeningTarget(t);
}

void PopupPuzzleCount::OnEnable() {
  _connections.clear();
  for (size_t i = 0; i < toggles.size(); ++i) {
    engine::Toggle* toggle = toggles[i].Get();
    if (!toggle) continue;
    const auto count = static_cast<EPuzzleCount>(i);
    _connections.push_back(toggle->onValueChanged.Connect(this, [this, count](bool on) {
      // A toggle also reports being switched off, which is no choice. Changes before the opening
      // has ended are ignored too.
      if (on && _openEnd) CloseWithSave(count);
    }));
  }
  auto closeWithoutChoice = [this] {
    // A close that arrives while the panel grows or shrinks is dropped; otherwise None goes out,
    // meaning no count was picked.
    if (!IsRootAnimating()) CloseWithSave(EPuzzleCount::None);
  };
  // The close button completes on a tap released on it, and on the back key.
  if (common::UIButton* close = closeButton.Get())
    _connections.push_back(close->onComplete.Connect(this, closeWithoutChoice));
  if (engine::Button* dim = dimButton.Get())
    _connections.push_back(dim->onClick.Connect(this, closeWithoutChoice));
}

void PopupPuzzleCount::OnDisable() {
  _connections.clear();
}

}  // namespace tulvi::game::jigsaw
