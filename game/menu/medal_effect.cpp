/*
 * Sets the medal's picture and leaves the flight to EffectAnimation::Play, which gets the medal's
 * own end scale and the completion callback.
 */
#include "game/menu/medal_effect.h"

#include <utility>

#include "engine/render/sprite_renderer.h"

namespace tulvi::game::menu {

void MedalEffect::SetMedalSprite(engine::SpritePtr sprite) {
  if (engine::SpriteRenderer* renderer = spriteRenderer.Get()) renderer->SetSprite(std::move(sprite));
}

void MedalEffect::StartAnimation(engine::Action complete) {
  Play(END_SCALE, std::move(complete));
}

}  // namespace tulvi::game::menu
