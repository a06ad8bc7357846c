/*
 * Runs the entrance, idle movement and stop of a popup's picture and of the light behind it
 * through tweens. ResetPopupPicture shrinks both to nothing, OpenPopupPicture grows them and
 * starts the endless loops, and StopPopupPicture ends them. The loops are found again by the
 * identifiers in PopupOpening, so stop with the same values that were used to open.
 */
#include "game/wrongpicture/popup_light.h"

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"

namespace tulvi::game::wrongpicture {

using engine::GameObject;

// -360 and 0 degrees are the same pose, so each Restart joins without a jump. FastBeyond360 keeps
// the full turn, which a shortest-path rotation would reduce to nothing.
engine::Tween SpinLight(engine::Transform& light, const engine::TweenId& id) {
  return engine::DOLocalRotate(light, {0, 0, -360}, LIGHT_TURN_DURATION, engine::ERotateMode::FastBeyond360)
      .SetEase(engine::EEase::Linear)
      .SetLoops(-1, engine::ELoopType::Restart)
      .SetId(id);
}

void ResetLight(engine::Transform& light) {
  engine::DOKill(light);
  light.SetLocalScale({0, 0, 1});
  light.SetLocalEulerAngles({0, 0, 0});
}

void ResetPopupPicture(engine::Transform& popup, GameObject* picture, GameObject* light) {
  if (light) ResetLight(*light->GetTransform());
  if (picture) {
    engine::DOKill(*picture->GetTransform());
    picture->GetTransform()->SetLocalScale({0, 0, 1});
  }
  popup.SetLocalScale({1, 1, 1});
}

void OpenPopupPicture(GameObject* picture, GameObject* light, const PopupOpening& opening) {
  if (picture) {
    engine::DOScale(*picture->GetTransform(), 1.0f, opening.growDuration)
        .OnComplete([ref = engine::Ref<GameObject>(picture), opening] {
          if (GameObject* go = ref.Get()) {
            // A yoyo loop is one direction, so each gets half the period: a floatPeriod of 2 gives
            // 1 s out and 1 s back.
            engine::DOMoveY(*go->GetTransform(), opening.floatY, opening.floatPeriod * 0.5f)
                .SetLoops(-1, engine::ELoopType::Yoyo)
                .SetEase(engine::EEase::InOutSine)
                .SetId(opening.floatingId);
          }
        });
  }
  if (light) {
    engine::DOScale(*light->GetTransform(), 1.0f, opening.growDuration);
    SpinLight(*light->GetTransform(), opening.rotationId);
  }
}

void StopPopupPicture(GameObject* picture, GameObject* light, const PopupOpening& opening) {
  engine::TweenManager::Default().Kill(opening.rotationId);
  engine::TweenManager::Default().Kill(opening.floatingId);
  // The grow tweens carry no identifier, so they are ended through their transforms.
  if (picture) engine::DOKill(*picture->GetTransform());
  if (light) engine::DOKill(*light->GetTransform());
}

}  // namespace tulvi::game::wrongpicture
