/*
 * Finds the Image on its own object in Awake and reaches it through a Ref afterwards. While that
 * yields null, the setters do nothing, Alpha returns 0, and Change returns without running
 * endCallback, so a transition must not rely on the callback before Awake has run.
 */
#include "game/common/fade.h"

#include "engine/core/game_object.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_tweens.h"

namespace tulvi::game::common {

void Fade::Awake() {
  _image = GetComponent<engine::Image>();
}

engine::Image* Fade::GetImage() const {
  return _image.Get();
}

void Fade::SetColor(const engine::Color& color) {
  engine::Image* image = _image.Get();
  if (!image) return;
  image->SetColor({color.r, color.g, color.b, image->GetColor().a});
}

void Fade::SetAlpha(float alpha) {
  if (engine::Image* image = _image.Get()) image->SetAlpha(alpha);
}

float Fade::Alpha() const {
  engine::Image* image = _image.Get();
  return image ? image->GetColor().a : 0.0f;
}

void Fade::Change(float fadeValue, float fadeDuration, engine::EEase easeType, float delayTime,
                  engine::Action endCallback) {
  engine::Image* image = _image.Get();
  if (!image) return;
  // Earlier tweens on this image end before the new one is created, so that two of them do not
  // write its alpha together.
  engine::TweenManager::Default().KillTarget(image);
  engine::DOFade(*image, fadeValue, fadeDuration)
      .SetEase(easeType)
      .SetDelay(delayTime)
      .OnComplete([endCallback = std::move(endCallback)] { endCallback(); });
}

}  // namespace tulvi::game::common
