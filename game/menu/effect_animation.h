#pragma once
// EffectAnimation: the reward flight shared by the medal and the star of the menu screens. The effect
// pops up with a rotating light behind it, hops twice in place, then hops onto its target while shrinking
// to its end scale, bursts its particles there and calls back. Created from a template, one per use; it
// removes itself after use. Disabling the effect stops its animations.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/tween/tween.h"

namespace tulvi::engine {
class GameObject;
class ParticleSystem;
class SpriteRenderer;
}  // namespace tulvi::engine

namespace tulvi::game::menu {

enum class EAnimType : int32_t { None = 0, Burst = 1 };

class EffectAnimation : public engine::Component {
 public:
  // Seconds from the start of the burst.
  static constexpr float LIGHT_TURN_DURATION = 1.5f;
  static constexpr float POP_END = 0.2f;
  static constexpr float HOPS_END = 1.7f;
  static constexpr float HOP_HEIGHT = 0.2f;
  static constexpr float TAIL_STOP_AT = 0.5f;
  static constexpr float LIGHT_SHRINK_DURATION = 0.3f;
  static constexpr float FLIGHT_END = 2.3f;
  static constexpr float FLIGHT_HEIGHT = 1.0f;
  static constexpr float BURST_AT = 2.1f;
  static constexpr float BOUNCE_END = 2.5f;
  static constexpr float SETTLE_END = 2.7f;
  static constexpr float BOUNCE_EXTRA = 0.03f;
  static constexpr float REMOVE_DELAY = 0.5f;

  EAnimType eAnim = EAnimType::None;
  engine::Ref<engine::GameObject> objLight;
  engine::Ref<engine::ParticleSystem> particleEffect;
  engine::Ref<engine::ParticleSystem> particleTail;
  engine::Ref<engine::SpriteRenderer> spriteRenderer;

  void SetTargetPosition(engine::Vector2 position) { _targetPosition = position; }
  engine::Vector2 TargetPosition() const { return _targetPosition; }
  bool IsAnimating() const { return _burst.IsRunning(); }

 protected:
  void Awake() override;
  void OnDisable() override;

  // Starts the animation of eAnim; complete runs when it has settled on the target.
  void Play(float endScale, engine::Action complete);

 private:
  engine::Task CBurst(float endScale, engine::Action complete);
  void StopAnimations();

  engine::Vector2 _targetPosition{0, 0};
  engine::CoroutineHandle _burst;
  engine::Tween _lightRotation;
};

}  // namespace tulvi::game::menu
