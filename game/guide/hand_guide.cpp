/*
 * Connects a guide object to the Animator on its hand. Every operation goes through GetAnimator
 * and does nothing when no Animator is found, and Bind hands the derived class's event handlers to
 * each new player once.
 */
#include "game/guide/hand_guide.h"

#include "engine/core/game_object.h"
#include "engine/animation/animator.h"
#include "game/common/audio_manager.h"

namespace tulvi::game::guide {

using engine::Animator;

Animator* HandGuide::GetAnimator() {
  if (Animator* cached = _animator.Get()) return cached;
  engine::GameObject* hand = objHand.Get();
  Animator* found = hand ? hand->GetComponent<Animator>() : nullptr;
  // A null result is looked up again on the next call, but once found, a live player is kept even
  // if objHand changes.
  _animator = found;
  return found;
}

void HandGuide::Awake() {
  Bind();
}

void HandGuide::Bind() {
  Animator* animator = GetAnimator();
  // Awake, Show and RestartAnimation all bind; this check keeps handlers from being added twice in
  // a row to one player.
  if (!animator || _bound == animator) return;
  BindAnimationEvents(*animator);
  _bound = animator;
}

void HandGuide::Show() {
  GetGameObject()->SetActive(true);
  Bind();
}

void HandGuide::Hide() {
  GetGameObject()->SetActive(false);
}

void HandGuide::RestartAnimation() {
  Bind();
  if (Animator* animator = GetAnimator()) {
    animator->SetEnabled(true);
    animator->Rebind();
  }
}

void HandGuide::RewindAnimation() {
  if (Animator* animator = GetAnimator()) animator->Rebind();
}

void HandGuide::PausePlayer() {
  if (Animator* animator = GetAnimator()) animator->SetEnabled(false);
}

void HandGuide::PlayGuideSound() {
  if (common::AudioManager* audio = common::AudioManager::Instance()) audio->PlayEffect(GUIDE_SOUND, false);
}

}  // namespace tulvi::game::guide
