#include "game/wrongpicture/popup_light.h"

#include "engine/core/transform.h"
#include "engine/tween/transform_tweens.h"

namespace tulvi::game::wrongpicture {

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

}  // namespace tulvi::game::wrongpicture
