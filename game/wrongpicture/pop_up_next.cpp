/*
 * Runs a popup in which a character grows, pulses and flips through frames in front of a spinning
 * light while a button slides in. Awake wires the button and picks the frames of the current
 * character, OnEnable puts the pieces in their hidden starting pose, and Show starts the motions
 * from there. Hide and OnDestroy go through StopMotions, which is needed because the pulse and the
 * frame loop have no end of their own.
 */
#include "game/wrongpicture/pop_up_next.h"

#include "engine/core/game_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/image.h"
#include "game/common/audio_manager.h"
#include "game/common/game_data.h"
#include "game/common/sprite_character.h"
#include "game/common/ui_button.h"
#include "game/wrongpicture/popup_light.h"

namespace tulvi::game::wrongpicture {

using common::GameData;
using engine::GameObject;

void PopUpNext::Awake() {
  if (GameObject* character = objCharacter.Get()) _imgCharacter = character->GetComponent<engine::Image>();
  if (GameObject* button = objButton.Get()) {
    if (auto* uiButton = button->GetComponent<common::UIButton>()) {
      uiButton->onComplete.AddListener(this, [this] { onClickNextButton.Invoke(); });
    }
  }
  const int index = GameData::GetCharacterIndex();
  // With an index out of range or no data for the character, _arrPopup stays empty and ShowFrame
  // leaves the image alone.
  if (index >= 0 && index < GameData::CHARACTER_COUNT) {
    if (const auto& data = GameData::SpriteCharacterData[static_cast<size_t>(index)])
      _arrPopup = data->spotPopup;
  }
}

void PopUpNext::OnEnable() {
  ResetView();
}

void PopUpNext::OnDestroy() {
  StopMotions();
}

void PopUpNext::ResetView() {
  ShowFrame(0);
  if (GameObject* character = objCharacter.Get()) {
    engine::DOKill(*character->GetTransform());
    character->GetTransform()->SetLocalScale({0, 0, 1});
    character->GetTransform()->SetLocalEulerAngles({0, 0, 0});
  }
  if (GameObject* light = objLight.Get()) ResetLight(*light->GetTransform());
  if (GameObject* button = objButton.Get()) {
    engine::DOKill(*button->GetTransform());
    button->GetTransform()->SetLocalPosition({0, BUTTON_HIDDEN_Y, 0});
  }
}

void PopUpNext::ShowFrame(int index) {
  // Stored unwrapped, even when there is nothing to draw, so FrameIndex can exceed the number of
  // frames. With 3 frames, index 4 is kept as 4 and shows frame 1.
  _frameIndex = index;
  engine::Image* image = _imgCharacter.Get();
  if (!image || _arrPopup.empty()) return;
  image->SetSprite(_arrPopup[static_cast<size_t>(index) % _arrPopup.size()]);
  image->SetNativeSize();
}

void PopUpNext::Show() {
  // Comes first so that the reset in OnEnable cannot undo the tweens started below.
  GetGameObject()->SetActive(true);
  common::AudioManager::Instance()->PlayEffect(SOUND, SOUND);
  if (GameObject* light = objLight.Get()) {
    engine::Transform& t = *light->GetTransform();
    engine::DOScale(t, 1.0f, GROW_DURATION);
    SpinLight(t, SequenceRotationID);
  }
  if (GameObject* character = objCharacter.Get()) {
    engine::Transform& t = *character->GetTransform();
    // The endless pulse waits for the growth to finish because both drive the same scale. It takes
    // 0.5 s to reach 1.05 and 0.5 s to return. The callback holds a Ref, as the character may be
    // gone by then.
    engine::DOScale(t, 1.0f, GROW_DURATION).OnComplete([ref = engine::Ref<GameObject>(character)] {
      if (GameObject* go = ref.Get()) {
        engine::DOScale(*go->GetTransform(), PULSE_SCALE, PULSE_PERIOD * 0.5f)
            .SetLoops(-1, engine::ELoopType::Yoyo);
      }
    });
  }
  _cFrameLoop.Stop();
  _cFrameLoop = StartCoroutine(CFrameLoop());
  if (GameObject* button = objButton.Get()) {
    // InOutBack dips a little below the hidden position before rising and overshoots the shown one
    // before settling.
    engine::DOLocalMove(*button->GetTransform(), {0, BUTTON_SHOWN_Y, 0}, BUTTON_DURATION)
        .SetEase(engine::EEase::InOutBack);
  }
}

engine::Task PopUpNext::CFrameLoop() {
  int frame = 0;
  while (true) {
    ShowFrame(frame);
    co_await engine::WaitForSeconds(FRAME_WAIT);
    ++frame;
  }
}

void PopUpNext::StopMotions() {
  _cFrameLoop.Stop();
  // The spin is stopped by the id given to SpinLight, the other tweens by their transform.
  engine::TweenManager::Default().Kill(SequenceRotationID);
  if (GameObject* character = objCharacter.Get()) engine::DOKill(*character->GetTransform());
  if (GameObject* light = objLight.Get()) engine::DOKill(*light->GetTransform());
  if (GameObject* button = objButton.Get()) engine::DOKill(*button->GetTransform());
}

void PopUpNext::Hide() {
  StopMotions();
  ResetView();
  GetGameObject()->SetActive(false);
}

}  // namespace tulvi::game::wrongpicture
