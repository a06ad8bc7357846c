#pragma once
// StarEffect: the star that flies onto a jigsaw picture after solved puzzles. Its end scale is the star's
// size on the picture (0: it vanishes into a picture whose stars are all full).
#include "engine/core/coroutine.h"
#include "game/menu/effect_animation.h"

namespace tulvi::game::menu {

class StarEffect : public EffectAnimation {
 public:
  // When the star reaches its target, from the start.
  static constexpr float ARRIVAL_AT = 1.9f;

  float endScale = 0.98f;

  // Plays the burst; arrival runs 1.9 s after the start, complete when the star has settled.
  void StartAnimation(engine::Action arrival, engine::Action complete);

 private:
  engine::Task CArrival(engine::Action arrival);
};

}  // namespace tulvi::game::menu
