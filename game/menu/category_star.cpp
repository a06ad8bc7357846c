/*
 * Shows a star as empty or full; ShowAnimation fills it first, then pulses its scale and starts
 * the particles when the pulse ends.
 */
#include "game/menu/category_star.h"

#include "engine/core/game_object.h"
#include "engine/particles/particle_system.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/image.h"

namespace tulvi::game::menu {

void CategoryStar::Awake() {
  _imgStar = GetComponent<engine::Image>();
  if (engine::ParticleSystem* particles = particleEffect.Get()) particles->Stop();
}

// Stops the pulse so that no tween goes on scaling a destroyed star's transform.
void CategoryStar::OnDestroy() {
  _pulse.Kill();
}

void CategoryStar::SetStarImage(bool isFull) {
  // Lets the picture be set before Awake has run.
  if (!_imgStar.Get()) _imgStar = GetComponent<engine::Image>();
  if (engine::Image* image = _imgStar.Get()) image->SetSprite(isFull ? sprFull : sprEmpty);
  _isFull = isFull;
}

void CategoryStar::ShowAnimation() {
  SetStarImage(true);
  // Ends a running pulse so that two sequences never scale the star together.
  _pulse.Kill();
  engine::Ref<engine::ParticleSystem> particles = particleEffect;
  _pulse = engine::TweenManager::Default()
               .NewSequence()
               .Append(engine::DOScale(*GetTransform(), PULSE_SCALE, PULSE_DURATION))
               .Append(engine::DOScale(*GetTransform(), 1.0f, PULSE_DURATION))
               .OnComplete([particles] {
                 if (engine::ParticleSystem* p = particles.Get()) p->Play();
               });
}

}  // namespace tulvi::game::menu
