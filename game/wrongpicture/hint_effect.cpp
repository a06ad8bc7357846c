/*
 * Runs the marker as a chain of tweens and animation events: ShowEffect flies the object, the end
 * of the flight turns on the image's Animator, and that animation's events reach
 * AnimationCallback, which tells them apart by _animationStep. The sequences and the delayed call
 * carry this component as their target, so KillMotions can end them together. Awake writes a
 * default into Target, so a caller's own target has to be set after Awake and before ShowEffect.
 */
#include "game/wrongpicture/hint_effect.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/animation/animator.h"
#include "engine/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprite_renderer_tweens.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "game/common/audio_manager.h"
#include "game/common/util.h"

namespace tulvi::game::wrongpicture {

using engine::EEase;
using engine::TweenManager;

namespace {
// The ring grows from 0.4 to 0.8 while fading in, then from 0.8 to 1.0 while fading out, 0.2 s for
// each half.
constexpr float RING_START_SCALE = 0.4f;
constexpr float RING_FLASH_SCALE = 0.8f;
constexpr float RING_END_SCALE = 1.0f;
}  // namespace

engine::Animator* HintEffect::ImageAnimator() const {
  engine::GameObject* img = objImg.Get();
  return img ? img->GetComponent<engine::Animator>() : nullptr;
}

// An unassigned system is skipped, so a marker may lack some of its particles.
void HintEffect::SwitchParticle(const engine::Ref<engine::ParticleSystem>& system, bool on) {
  if (engine::ParticleSystem* ps = system.Get()) common::Util::Instance()->ParticleEmission(ps, on);
}

void HintEffect::Awake() {
  SwitchParticle(particleBurst, false);
  SwitchParticle(particleRound, false);
  SwitchParticle(particleTail, false);
  if (engine::Animator* animator = ImageAnimator()) {
    // Off until the flight lands; events fired in the air would start the ring and sparks too
    // early.
    animator->SetEnabled(false);
    animator->AddEventListener(ANIMATION_CALLBACK, this,
                               [this](const engine::AnimationEvent&) { AnimationCallback(); });
  }
  if (engine::GameObject* img = objImg.Get()) img->GetTransform()->SetLocalScale({0, 0, 1});
  Target = {1.41f, -0.98f};
  const engine::Vector3 p = GetTransform()->Position();
  _startPosition = {p.x, p.y};
  if (engine::SpriteRenderer* ring = sprRing.Get()) {
    ring->SetAlpha(0);
    ring->GetTransform()->SetLocalScale({RING_START_SCALE, RING_START_SCALE, 1});
  }
}

// The tween callbacks capture this, so they must not outlive the component.
void HintEffect::OnDestroy() {
  KillMotions();
}

void HintEffect::KillMotions() {
  _flight.Kill();
  // Reaches the ring flash and the pending glow call, for which no member keeps a handle.
  TweenManager::Default().KillTarget(this);
  if (engine::GameObject* img = objImg.Get()) engine::DOKill(*img->GetTransform());
  if (engine::SpriteRenderer* ring = sprRing.Get()) {
    engine::DOKill(*ring);
    engine::DOKill(*ring->GetTransform());
  }
  engine::DOKill(*GetTransform());
}

void HintEffect::ShowEffect() {
  _animationStep = 0;
  const float r = engine::Random::Value();
  common::AudioManager::Instance()->PlayEffect(SOUND);
  engine::Transform& t = *GetTransform();
  // Markers are placed on their start right after they are made; the flight begins there.
  _startPosition = {t.Position().x, t.Position().y};
  engine::GameObject* img = objImg.Get();
  _flight.Kill();
  _flight = TweenManager::Default().NewSequence().SetTarget(this);
  _flight.AppendCallback([this] { SwitchParticle(particleTail, true); });
  // One axis eases out while the other moves evenly, which bends the path; the draw picks the
  // side. At 0.25 s of the 0.5 s flight the eased axis has covered about 71% of its way (sin 45°),
  // the linear one 50%.
  const bool bendOnX = r < 0.5f;
  _flight.Append(
      engine::DOMoveX(t, Target.x, FLIGHT_DURATION).SetEase(bendOnX ? EEase::OutSine : EEase::Linear));
  _flight.Join(
      engine::DOMoveY(t, Target.y, FLIGHT_DURATION).SetEase(bendOnX ? EEase::Linear : EEase::OutSine));
  // Joined to the move, so the image reaches its full size just as the marker lands.
  if (img) _flight.Join(engine::DOScale(*img->GetTransform(), ImgMaxSize, FLIGHT_DURATION));
  _flight.OnComplete([this] {
    if (engine::Animator* animator = ImageAnimator()) {
      animator->SetEnabled(true);
      animator->Play(MARKER_STATE, 0);
    }
  });
}

void HintEffect::AnimationCallback() {
  if (_animationStep == 0) {
    SwitchParticle(particleBurst, true);
    if (engine::SpriteRenderer* ring = sprRing.Get()) {
      engine::Transform& rt = *ring->GetTransform();
      TweenManager::Default()
          .NewSequence()
          .Append(engine::DOScale(rt, RING_FLASH_SCALE, RING_FLASH_DURATION))
          .Join(engine::DOFade(*ring, 1, RING_FLASH_DURATION))
          .Append(engine::DOFade(*ring, 0, RING_FLASH_DURATION))
          .Join(engine::DOScale(rt, RING_END_SCALE, RING_FLASH_DURATION))
          .SetId(SequenceID)
          .SetTarget(this);
    }
    // Sends the next event past this branch, to the line that only stops the image.
    _animationStep = 1;
    // The ring flash lasts 0.4 s in all, so the glow takes over from the tail 0.1 s after the ring
    // has faded.
    TweenManager::Default()
        .DelayedCall(GLOW_DELAY,
                     [this] {
                       SwitchParticle(particleRound, true);
                       SwitchParticle(particleTail, false);
                     })
        .SetId(SequenceID)
        .SetTarget(this);
    return;
  }
  if (engine::Animator* animator = ImageAnimator()) animator->SetEnabled(false);
}

// The marker stays where it stopped and its particles keep their current state; a glow still
// pending is dropped.
void HintEffect::StopEffect() {
  if (engine::Animator* animator = ImageAnimator()) animator->SetEnabled(false);
  KillMotions();
}

void HintEffect::HideEffect() {
  // Comes first, because a tween still running would overwrite the values reset below.
  StopEffect();
  // Only x and y are recorded at the start, so z keeps its current value.
  GetTransform()->SetPosition({_startPosition.x, _startPosition.y, GetTransform()->Position().z});
  if (engine::GameObject* img = objImg.Get()) img->GetTransform()->SetLocalScale({0, 0, 1});
  if (engine::SpriteRenderer* ring = sprRing.Get()) {
    ring->SetAlpha(0);
    ring->GetTransform()->SetLocalScale({RING_FLASH_SCALE, RING_FLASH_SCALE, 1});
  }
  SwitchParticle(particleBurst, false);
  SwitchParticle(particleRound, false);
  SwitchParticle(particleTail, false);
  _animationStep = 0;
}

}  // namespace tulvi::game::wrongpicture
