#pragma once
// MedalEffect: the medal that flies onto a category icon after a won spot-the-difference run.
#include "engine/render/sprite.h"
#include "game/menu/effect_animation.h"

namespace tulvi::game::menu {

class MedalEffect : public EffectAnimation {
 public:
  // The medal's size on the icon.
  static constexpr float END_SCALE = 0.34f;

  void SetMedalSprite(engine::SpritePtr sprite);
  // Plays the burst; complete runs when the medal has settled on the target.
  void StartAnimation(engine::Action complete);
};

}  // namespace tulvi::game::menu
