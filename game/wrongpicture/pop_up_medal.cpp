/*
 * Shows a medal in front of a light through the shared popup picture functions. Opening and
 * stopping both pass OPENING, so the ids under which the motions start are the ones used to stop
 * them. ShowPopUp plays the opening, and HidePopUp and OnDestroy both end it through StopMotions.
 */
#include "game/wrongpicture/pop_up_medal.h"

#include "engine/core/game_object.h"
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
  ResetPopupPicture(*GetTransform(), objImgMedal.Get(), objLight.Get());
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
    // Only a popup that was inactive is reset; one already active opens from its present pose.
    ResetView();
  }
  common::AudioManager::Instance()->PlayEffect(SOUND, SOUND);
  OpenPopupPicture(objImgMedal.Get(), objLight.Get(), OPENING);
}

void PopUpMedal::StopMotions() {
  StopPopupPicture(objImgMedal.Get(), objLight.Get(), OPENING);
}

void PopUpMedal::HidePopUp() {
  // Stopped before the reset, or a running tween could move the medal off its reset pose.
  StopMotions();
  ResetView();
  _showing = false;
  GetGameObject()->SetActive(false);
}

}  // namespace tulvi::game::wrongpicture
