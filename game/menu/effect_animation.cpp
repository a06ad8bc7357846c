/*
 * Plays the reward effect as a coroutine that starts tweens at fixed marks on one clock, while the
 * tweens do the moving between the marks. Starting again first stops the running burst, and
 * disabling does the same, so two bursts don't pull at one transform. The target position is read
 * when the flight begins, so it has to be set before that mark.
 */
#include "game/menu/effect_animation.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "game/common/util.h"

namespace tulvi::game::menu {

namespace {

// Waits until `seconds` of game time have passed since start (microseconds), so the steps keep their
// times from the start of the burst whatever the frame length.
engine::WaitUntil At(int64_t start, float seconds) {
  // Adding 0.5 rounds to the nearest microsecond: 2.3f lies slightly below 2.3 and gives about
  // 2299999.95, which a plain cast would cut to 2299999 instead of 2300000.
  const int64_t end = start + static_cast<int64_t>(static_cast<double>(seconds) * 1e6 + 0.5);
  return engine::WaitUntil([end] { return engine::Time::GameTimeMicros() >= end; });
}

void Emission(const engine::Ref<engine::ParticleSystem>& system, bool on) {
  if (engine::ParticleSystem* ps = system.Get()) common::Util::Instance()->ParticleEmission(ps, on);
}

}  // namespace

void EffectAnimation::Awake() {
  if (engine::GameObject* light = objLight.Get()) light->SetActive(false);
  GetTransform()->SetLocalScale({0, 0, 0});
  for (auto* system : {particleEffect.Get(), particleTail.Get()}) {
    if (system) system->Stop(true, engine::EParticleStopBehavior::StopEmittingAndClear);
  }
}

void EffectAnimation::OnDisable() {
  StopAnimations();
}

void EffectAnimation::StopAnimations() {
  // The coroutine goes first so that it can't start further tweens. A burst stopped here doesn't
  // reach its complete callback.
  _burst.Stop();
  _lightRotation.Kill();
  engine::DOKill(*GetTransform());
  if (engine::GameObject* light = objLight.Get()) engine::DOKill(*light->GetTransform());
}

void EffectAnimation::Play(float endScale, engine::Action complete) {
  if (eAnim != EAnimType::Burst) return;
  StopAnimations();
  _burst = StartCoroutine(CBurst(endScale, std::move(complete)));
}

engine::Task EffectAnimation::CBurst(float endScale, engine::Action complete) {
  const int64_t start = engine::Time::GameTimeMicros();
  engine::Transform& self = *GetTransform();
  if (engine::GameObject* light = objLight.Get()) {
    light->SetActive(true);
    // The turn repeats without end at constant speed, 360 degrees per 1.5 seconds, so something
    // has to kill it: the end of the light's shrink below, or StopAnimations.
    _lightRotation = engine::DORotate(*light->GetTransform(), {0, 0, -360}, LIGHT_TURN_DURATION,
                                          engine::ERotateMode::FastBeyond360)
                         .SetRelative(true)
                         .SetEase(engine::EEase::Linear)
                         .SetLoops(-1, engine::ELoopType::Incremental);
  }
  engine::DOScale(self, 1.0f, POP_END);
  co_await At(start, POP_END);
  // A jump to its own position makes it hop in place; the two hops share 1.5 seconds, 0.75 each.
  engine::DOJump(self, self.Position(), HOP_HEIGHT, 2, HOPS_END - POP_END).SetEase(engine::EEase::Linear);
  co_await At(start, TAIL_STOP_AT);
  Emission(particleTail, false);
  co_await At(start, HOPS_END);
  if (engine::GameObject* light = objLight.Get()) {
    engine::Ref<engine::GameObject> lightRef(light);
    engine::DOScale(*light->GetTransform(), 0.0f, LIGHT_SHRINK_DURATION).OnComplete([this, lightRef] {
      _lightRotation.Kill();
      if (engine::GameObject* l = lightRef.Get()) {
        l->SetActive(false);
        l->GetTransform()->SetLocalScale({1, 1, 1});
        l->GetTransform()->SetLocalEulerAngles({0, 0, 0});
      }
    });
  }
  Emission(particleTail, true);
  // The target is a 2D point, so the flight keeps the effect's current z.
  const engine::Vector3 target{_targetPosition.x, _targetPosition.y, self.Position().z};
  engine::DOJump(self, target, FLIGHT_HEIGHT, 1, FLIGHT_END - HOPS_END);
  engine::DOScale(self, endScale, FLIGHT_END - HOPS_END);
  co_await At(start, BURST_AT);
  if (engine::ParticleSystem* burst = particleEffect.Get()) burst->Play();
  co_await At(start, FLIGHT_END);
  // With an end scale of 0.34 this swells to 0.37 by 2.5 s, and the next tween brings it back to
  // 0.34 by 2.7 s.
  engine::DOScale(self, endScale + BOUNCE_EXTRA, BOUNCE_END - FLIGHT_END);
  co_await At(start, BOUNCE_END);
  engine::DOScale(self, endScale, SETTLE_END - BOUNCE_END);
  co_await At(start, SETTLE_END);
  complete();
  engine::Object::Destroy(GetGameObject(), REMOVE_DELAY);
}

}  // namespace tulvi::game::menu
