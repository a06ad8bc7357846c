#include "game/common/loading_sprite.h"

#include "engine/ui/image.h"

namespace tulvi::game::common {

void LoadingSprite::Reset() {
  if (engine::Image* image = animationImage.Get()) image->SetNativeSize();
}

void LoadingSprite::StartAnimation(float /*rate*/, bool /*activeBackground*/) {}

void LoadingSprite::StopAnimation() {}

}  // namespace tulvi::game::common
