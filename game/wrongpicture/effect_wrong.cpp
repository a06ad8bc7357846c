/*
 * Plays one short animation on its own object and then destroys that object, so an instance serves
 * for one miss. Awake sets the hidden, small starting state and Start builds the sequence from
 * there.
 */
#include "game/wrongpicture/effect_wrong.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprite_renderer_tweens.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"

namespace tulvi::game::wrongpicture {

void EffectWrong::Awake() {
  if (!spriteRenderer) spriteRenderer = GetComponent<engine::SpriteRenderer>();
  if (engine::SpriteRenderer* renderer = spriteRenderer.Get()) renderer->SetAlpha(0);
  GetTransform()->SetLocalScale({START_SCALE, START_SCALE, 1});
}

void EffectWrong::Start() {
  engine::SpriteRenderer* renderer = spriteRenderer.Get();
  // Without a renderer there is nothing to fade, so the object is removed at once rather than left
  // behind.
  if (!renderer) {
    Destroy(GetGameObject());
    return;
  }
  engine::Transform& t = *GetTransform();
  const float side = engine::Random::Range(0, 2) == 0 ? TURN_DEGREES : -TURN_DEGREES;
  engine::GameObject* self = GetGameObject();
  // Fade-in and growth take 0 to 0.2 s. The turn runs from 0.2 to 1.2 s, but the fade-out joined
  // to it ends at 0.7 s, so the mark is already invisible for the last 0.5 s before it is
  // destroyed.
  _sequence = engine::TweenManager::Default()
                  .NewSequence()
                  .Append(engine::DOFade(*renderer, 1, APPEAR_DURATION))
                  .Join(engine::DOScale(t, SHOWN_SCALE, APPEAR_DURATION))
                  .Append(engine::DOLocalRotate(t, {0, 0, side}, TURN_DURATION))
                  .Join(engine::DOFade(*renderer, 0, FADE_OUT_DURATION))
                  .OnComplete([self = engine::Ref<engine::GameObject>(self)] {
                    if (engine::GameObject* go = self.Get()) Destroy(go);
                  });
}

void EffectWrong::OnDestroy() {
  _sequence.Kill();
}

}  // namespace tulvi::game::wrongpicture
