/*
 * Controls the loading character through the animator found on its image's object. Awake looks the
 * animator up once, and the other methods do nothing to it when the image or animator is missing.
 */
#include "game/common/loading_sprite.h"

#include "engine/core/game_object.h"
#include "engine/animation/animator.h"
#include "engine/ui/image.h"

namespace tulvi::game::common {

void LoadingSprite::Awake() {
  if (engine::Image* image = animationImage.Get()) _animator = image->GetComponent<engine::Animator>();
}

engine::Animator* LoadingSprite::GetAnimator() const {
  return _animator.Get();
}

void LoadingSprite::Reset() {
  if (engine::Image* image = animationImage.Get()) image->SetNativeSize();
  if (engine::Animator* animator = _animator.Get()) animator->Rebind();
}

void LoadingSprite::LeavePlayback() {
  engine::Animator* animator = _animator.Get();
  // Both StartAnimation and StopAnimation end here, so stopping does not freeze the picture;
  // hiding the object is left to the caller.
  if (animator && animator->IsInPlayback()) animator->StopPlayback();
}

void LoadingSprite::StartAnimation(float /*rate*/, bool /*activeBackground*/) {
  LeavePlayback();
}

void LoadingSprite::StopAnimation() {
  LeavePlayback();
}

}  // namespace tulvi::game::common
