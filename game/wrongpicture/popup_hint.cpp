/*
 * Shows a hint picture in front of a light through the shared popup picture functions and takes it
 * away with a sequence of its own. HidePopUp only schedules: the wait, the end of the bobbing, the
 * swell, the shrink and the final reset are all steps of _hide. StopMotions ends that sequence
 * along with the opening.
 */
#include "game/wrongpicture/popup_hint.h"

#include "engine/core/game_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "game/common/audio_manager.h"
#include "game/wrongpicture/popup_light.h"

namespace tulvi::game::wrongpicture {

using engine::GameObject;

void PopupHint::Start() {
  if (!_showing) ResetView();
}

void PopupHint::OnDestroy() {
  StopMotions();
}

void PopupHint::ResetView() {
  ResetPopupPicture(*GetTransform(), objHint.Get(), objLight.Get());
}

void PopupHint::ShowPopUp() {
  _showing = true;
  if (!GetGameObject()->ActiveSelf()) {
    GetGameObject()->SetActive(true);
    ResetView();
  }
  common::AudioManager::Instance()->PlayEffect(SOUND, SOUND);
  OpenPopupPicture(objHint.Get(), objLight.Get(), OPENING);
}

void PopupHint::HidePopUp(engine::Action onComplete) {
  GameObject* hint = objHint.Get();
  GameObject* light = objLight.Get();
  // A repeated call drops the pending sequence and starts the 2 s wait over.
  _hide.Kill();
  _hide = engine::TweenManager::Default().NewSequence().AppendInterval(HIDE_WAIT).SetTarget(this);
  if (hint) {
    _hide.AppendCallback([ref = engine::Ref<GameObject>(hint)] {
      // The bobbing stops here so that the swell and the shrink own the picture.
      engine::TweenManager::Default().Kill(SequenceFloatingID);
      if (GameObject* go = ref.Get()) engine::DOKill(*go->GetTransform());
    });
    _hide.Append(engine::DOScale(*hint->GetTransform(), SWELL_SCALE, SWELL_DURATION));
    _hide.Append(engine::DOScale(*hint->GetTransform(), 0.0f, SHRINK_DURATION));
  }
  if (light) {
    // Join runs alongside the tween appended last, here the hint's shrink. Without a hint that
    // would be the waiting interval, so the light is appended after it instead.
    if (hint) {
      _hide.Join(engine::DOScale(*light->GetTransform(), 0.0f, SHRINK_DURATION));
    } else {
      _hide.Append(engine::DOScale(*light->GetTransform(), 0.0f, SHRINK_DURATION));
    }
  }
  _hide.OnComplete([this, onComplete = std::move(onComplete)] {
    onComplete();
    StopMotions();
    ResetView();
    _showing = false;
    GetGameObject()->SetActive(false);
  });
}

void PopupHint::StopMotions() {
  // The completion callback holds a plain this, so the sequence must not outlive the popup;
  // OnDestroy comes through here for that.
  _hide.Kill();
  StopPopupPicture(objHint.Get(), objLight.Get(), OPENING);
}

}  // namespace tulvi::game::wrongpicture
