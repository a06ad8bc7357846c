#include "game/wrongpicture/pop_up_medal.h"

#include "engine/core/game_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/image.h"
#include "game/common/audio_manager.h"
#include "game/wrongpicture/popup_light.h"

namespace tulvi::game::wrongpicture {

using engine::GameObject;

void PopUpMedal::Start() {
  if (!_showing) ResetView();
}

void PopUpMedal::OnDestroy() {
  StopMotions();
}

void PopUpMedal::ResetView() {
  if (GameObject* light = objLight.Get()) ResetLight(*light->GetTransform());
  if (GameObject* medal = objImgMedal.Get()) {
    engine::DOKill(*medal->GetTransform());
    medal->GetTransform()->SetLocalScale({0, 0, 1});
  }
  GetTransform()->SetLocalScale({1, 1, 1});
}

void PopUpMedal::SetMedalImage(engine::SpritePtr sprite) {
  GameObject* medal = objImgMedal.Get();
  engine::Image* image = medal ? medal->GetComponent<engine::Image>() : nullptr;
  if (!image) return;
  image->SetSprite(std::move(sprite));
  image->SetNativeSize();
}

void PopUpMedal::ShowPopUp() {
  _showing = true;
  if (!GetGameObject()->ActiveSelf()) {
    GetGameObject()->SetActive(true);
    ResetView();
  }
  common::AudioManager::Instance()->PlayEffect(SOUND, SOUND);
  if (GameObject* medal = objImgMedal.Get()) {
    engine::DOScale(*medal->GetTransform(), 1.0f, GROW_DURATION)
        .OnComplete([ref = engine::Ref<GameObject>(medal)] {
          if (GameObject* go = ref.Get()) {
            engine::DOMoveY(*go->GetTransform(), FLOAT_Y, FLOAT_PERIOD * 0.5f)
                .SetLoops(-1, engine::ELoopType::Yoyo)
                .SetEase(engine::EEase::InOutSine)
                .SetId(SequenceFloatingID);
          }
        });
  }
  if (GameObject* light = objLight.Get()) {
    engine::DOScale(*light->GetTransform(), 1.0f, GROW_DURATION);
    SpinLight(*light->GetTransform(), SequenceRotationID);
  }
}

void PopUpMedal::StopMotions() {
  engine::TweenManager::Default().Kill(SequenceRotationID);
  engine::TweenManager::Default().Kill(SequenceFloatingID);
  if (GameObject* medal = objImgMedal.Get()) engine::DOKill(*medal->GetTransform());
  if (GameObject* light = objLight.Get()) engine::DOKill(*light->GetTransform());
}

void PopUpMedal::HidePopUp() {
  StopMotions();
  ResetView();
  _showing = false;
  GetGameObject()->SetActive(false);
}

}  // namespace tulvi::game::wrongpicture
