/*
 * Plays the mark in steps driven by animation events. Awake sets the resting state and subscribes
 * the handlers; Show stores the destination and callback and raises the animator flag, after which
 * the key frames call the ring fill and the star flight. The fill is a per-frame coroutine, the
 * flight a tween sequence whose completion runs the stored callback. ShowSymmetryEffect starts the
 * fill directly, without the animator.
 */
#include "game/common/success_effect.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/animation/animator.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "game/common/arc_sprite_renderer.h"
#include "game/common/game_data.h"

namespace tulvi::game::common {

using engine::GameObject;

ArcSpriteRenderer* SuccessEffect::Ring() const {
  return _ring.Get();
}

void SuccessEffect::Awake() {
  _ring = GetComponent<ArcSpriteRenderer>();
  _animator = GetComponent<engine::Animator>();
  if (GameObject* flying = objStarFlying.Get()) flying->SetActive(false);
  if (GameObject* star = objStar.Get()) {
    if (auto* renderer = star->GetComponent<engine::SpriteRenderer>()) renderer->SetAlpha(0);
  }
  // The arc is the part cut away, so 360 leaves nothing of the ring visible.
  if (ArcSpriteRenderer* ring = _ring.Get()) ring->SetArc(360);
  if (engine::Animator* animator = _animator.Get()) {
    animator->SetBool(SHOW_EFFECT, false);
    animator->AddEventListener(FILL_EVENT, this,
                               [this](const engine::AnimationEvent&) { StartFillEffect(); });
    animator->AddEventListener(OTHER_EVENT, this,
                               [this](const engine::AnimationEvent&) { ShowOtherEffect(); });
    animator->AddEventListener(FLY_EVENT, this, [this](const engine::AnimationEvent&) { FlyingStar(); });
  }
}

void SuccessEffect::OnDestroy() {
  _flight.Kill();
}

void SuccessEffect::PickRing(bool isAi) {
  if (ArcSpriteRenderer* ring = _ring.Get()) ring->SetSprite(sprSuccessRound[isAi ? 1 : 0]);
}

void SuccessEffect::Show(engine::Vector3 endPosition, engine::Action endCallback, bool isAi) {
  _endPosition = endPosition;
  _endCallback = std::move(endCallback);
  PickRing(isAi);
  if (engine::Animator* animator = _animator.Get()) animator->SetBool(SHOW_EFFECT, true);
}

void SuccessEffect::ShowSymmetryEffect(bool isAi) {
  PickRing(isAi);
  StartFillEffect();
}

void SuccessEffect::StartFillEffect() {
  // Two fills running together would both lower _angler and close the ring at double speed.
  _cFill.Stop();
  _angler = 360;
  if (ArcSpriteRenderer* ring = _ring.Get()) ring->SetArc(_angler);
  _cFill = StartCoroutine(CFill());
}

void SuccessEffect::ShowOtherEffect() {
  StartFillEffect();
}

engine::Task SuccessEffect::CFill() {
  while (_angler > 0) {
    co_await engine::WaitForNextFrame();
    // At 40 a frame the ring closes in 9 frames: 360, 320, down to 0. A step that does not divide
    // 360 is clamped: at 50 the last one goes from 10 to 0, not -40.
    _angler = std::max(0.0f, _angler - static_cast<float>(increaseValue));
    if (ArcSpriteRenderer* ring = _ring.Get()) ring->SetArc(_angler);
    // A step of zero or less would never bring the angle to 0, so the fill ends after one update.
    if (increaseValue <= 0) co_return;
  }
}

void SuccessEffect::FlyingStar() {
  GameObject* flying = objStarFlying.Get();
  // The star is destroyed after landing, so a later call ends here without running the callback.
  if (!flying) return;
  flying->SetActive(true);
  engine::Transform& t = *flying->GetTransform();
  // One axis slows down while the other moves evenly, which bends the path; equal easing on both
  // would give a straight line.
  const bool curveOnX = engine::Random::Range(0, 2) == 0;
  engine::Tween x = engine::DOMoveX(t, _endPosition.x, FLY_DURATION)
                        .SetEase(curveOnX ? engine::EEase::OutSine : engine::EEase::Linear);
  engine::Tween y = engine::DOMoveY(t, _endPosition.y, FLY_DURATION)
                        .SetEase(curveOnX ? engine::EEase::Linear : engine::EEase::OutSine);
  _flight.Kill();
  _flight = engine::TweenManager::Default().NewSequence().Append(x).Join(y);
  // In versus play the star shrinks away from 0.3 to 0.4 s, just as it arrives. Otherwise it
  // reaches full size in flight and pulses to 1.1 and back, so the callback comes at 0.4 + 0.2 +
  // 0.2 = 0.8 s.
  if (GameData::SpotGameMode == GameData::ESpotMode::VSMode) {
    _flight.Insert(VERSUS_SHRINK_AT, engine::DOScale(t, 0.0f, VERSUS_SHRINK_DURATION));
  } else {
    _flight.Join(engine::DOScale(t, 1.0f, FLY_DURATION))
        .Append(engine::DOScale(t, PULSE_SCALE, PULSE_DURATION))
        .Append(engine::DOScale(t, 1.0f, PULSE_DURATION));
  }
  engine::Ref<GameObject> flyingRef(flying);
  engine::Ref<SuccessEffect> self(this);
  _flight.OnComplete([self, flyingRef] {
    SuccessEffect* effect = self.Get();
    if (!effect) return;
    // The callback may destroy this effect or call Show again, so a copy is run, and the star is
    // looked up afresh afterwards.
    engine::Action done = effect->_endCallback;
    done();
    if (GameObject* star = flyingRef.Get()) Destroy(star, FLYING_STAR_LINGER);
  });
}

}  // namespace tulvi::game::common
