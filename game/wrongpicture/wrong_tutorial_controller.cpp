/*
 * Runs the overlay of one tutorial step as chained tweens. Target and step are set first: Show
 * places the hole, fades the veil in and, once that sequence completes, starts the arrow at step 0
 * or the tapping hand otherwise, then calls back. Hide stops the pointer of the current step and
 * fades the veil out, so the step must still hold the value it was shown with. Scene objects that
 * resolve to null are skipped.
 */
#include "game/wrongpicture/wrong_tutorial_controller.h"

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprite_renderer_tweens.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "game/common/audio_manager.h"
#include "game/guide/hand_guide_click.h"

namespace tulvi::game::wrongpicture {

using engine::TweenManager;

void WrongTutorialController::Awake() {
  if (engine::SpriteRenderer* veil = sprMaskBackground.Get()) veil->SetAlpha(0);
  if (engine::SpriteRenderer* arrow = sprRenderArrow.Get()) arrow->SetAlpha(0);
  if (guide::HandGuideClick* hand = handGuideClick.Get()) hand->GetGameObject()->SetActive(false);
}

void WrongTutorialController::OnDestroy() {
  KillMotions();
}

// The bob is a tween of its own, started on the transform once _arrow has completed, so killing
// the two sequences would leave it running. The renderer and its transform are therefore killed
// separately.
void WrongTutorialController::KillMotions() {
  _veil.Kill();
  _arrow.Kill();
  if (engine::SpriteRenderer* arrow = sprRenderArrow.Get()) {
    engine::DOKill(*arrow);
    engine::DOKill(*arrow->GetTransform());
  }
}

void WrongTutorialController::Show(engine::Action onComplete) {
  if (engine::GameObject* hole = objMasking.Get())
    hole->GetTransform()->SetPosition({_target.x, _target.y, 0});
  _veil.Kill();
  _veil = TweenManager::Default().NewSequence().SetTarget(this);
  if (_step == 0) _veil.AppendInterval(VEIL_DELAY);
  if (engine::SpriteRenderer* veil = sprMaskBackground.Get()) {
    _veil.Append(engine::DOFade(*veil, VEIL_ALPHA, VEIL_FADE_IN));
  } else {
    // Without a veil an interval of the same length stands in, so onComplete still comes after 0.5
    // s, or after 1.0 s at step 0 with its delay.
    _veil.AppendInterval(VEIL_FADE_IN);
  }
  _veil.OnComplete([this, onComplete = std::move(onComplete)] {
    // Step and target are read when the fade ends, not when Show was called, so a change made in
    // between takes effect here.
    if (_step == 0) {
      StartArrow();
    } else if (guide::HandGuideClick* hand = handGuideClick.Get()) {
      hand->GetTransform()->SetPosition({_target.x, _target.y, hand->GetTransform()->Position().z});
      hand->StartHandGuide(0);
    }
    onComplete();
  });
}

void WrongTutorialController::StartArrow() {
  engine::SpriteRenderer* arrow = sprRenderArrow.Get();
  if (!arrow) return;
  engine::Transform& t = *arrow->GetTransform();
  // With a target at y = 2 the arrow rests at 3.0 and bobs up to 3.1 and back.
  const float restY = _target.y + ARROW_HEIGHT;
  t.SetPosition({_target.x, restY, t.Position().z});
  _arrow.Kill();
  _arrow = TweenManager::Default()
               .NewSequence()
               .Append(engine::DOFade(*arrow, 1, ARROW_FADE_IN))
               .SetTarget(this)
               .OnComplete([ref = engine::Ref<engine::SpriteRenderer>(arrow), restY] {
                 common::AudioManager::Instance()->PlayEffect(ARROW_SOUND, true, true, ARROW_SOUND_DELAY);
                 if (engine::SpriteRenderer* a = ref.Get()) {
                   engine::DOMoveY(*a->GetTransform(), restY + ARROW_BOB, ARROW_BOB_PERIOD)
                       .SetEase(engine::EEase::Linear)
                       .SetLoops(-1, engine::ELoopType::Yoyo);
                 }
               });
}

void WrongTutorialController::Hide(engine::Action onComplete) {
  // Ends the arrow's repeating sound and removes it.
  common::AudioManager::Instance()->StopLoopEffect(ARROW_SOUND);
  _veil.Kill();
  _arrow.Kill();
  if (_step == 1) {
    if (guide::HandGuideClick* hand = handGuideClick.Get()) hand->StopHandGuide();
  } else if (engine::SpriteRenderer* arrow = sprRenderArrow.Get()) {
    engine::DOKill(*arrow->GetTransform());
    engine::DOKill(*arrow);
    engine::DOFade(*arrow, 0, FADE_OUT);
  }
  _veil = TweenManager::Default().NewSequence().SetTarget(this);
  if (engine::SpriteRenderer* veil = sprMaskBackground.Get()) {
    engine::DOKill(*veil);
    _veil.Append(engine::DOFade(*veil, 0, FADE_OUT));
  } else {
    _veil.AppendInterval(FADE_OUT);
  }
  _veil.OnComplete([onComplete = std::move(onComplete)] { onComplete(); });
}

}  // namespace tulvi::game::wrongpicture
