/*
 * Swaps a star's image from the empty to the filled sprite and, from then on, flashes a glint over
 * it. SetComplete sets _complete and starts the CShine coroutine if the object is active;
 * otherwise OnEnable starts it later from the same flag. CShine waits a random delay, plays one
 * glint and loops, while StopShine ends the coroutine and its sequence together and hides the
 * glint.
 */
#include "game/wrongpicture/icon_star.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_tweens.h"

namespace tulvi::game::wrongpicture {

void IconStar::Awake() {
  if (!image) image = GetComponent<engine::Image>();
  if (engine::Image* img = image.Get()) {
    img->SetSprite(sprEmpty);
    img->SetNativeSize();
  }
  if (engine::Image* glint = shine.Get()) glint->GetGameObject()->SetActive(false);
}

void IconStar::OnEnable() {
  // _complete outlives a disable, so a filled star that was hidden starts shining again here. The
  // IsRunning test prevents a second loop.
  if (_complete && !_cShine.IsRunning()) _cShine = StartCoroutine(CShine());
}

void IconStar::OnDisable() {
  StopShine();
}

void IconStar::SetComplete() {
  _complete = true;
  if (engine::Image* img = image.Get()) {
    img->SetSprite(sprFull);
    img->SetNativeSize();
  }
  StopShine();
  if (GetGameObject()->ActiveInHierarchy()) _cShine = StartCoroutine(CShine());
}

void IconStar::StopShine() {
  _cShine.Stop();
  _shineSequence.Kill();
  if (engine::Image* glint = shine.Get()) glint->GetGameObject()->SetActive(false);
}

engine::Task IconStar::CShine() {
  while (true) {
    co_await engine::WaitForSeconds(engine::Random::Range(SHINE_DELAY_MIN, SHINE_DELAY_MAX));
    engine::Image* glint = shine.Get();
    // The glint is looked up again after each wait because it may have gone meanwhile; without it
    // the loop ends.
    if (!glint) co_return;
    engine::GameObject* go = glint->GetGameObject();
    go->SetActive(true);
    engine::Transform& t = *go->GetTransform();
    // The previous flash left the glint turned, so each one starts again from no size and no
    // rotation.
    t.SetLocalScale({0, 0, 1});
    t.SetLocalEulerAngles({0, 0, 0});
    glint->SetAlpha(1);
    _shineSequence.Kill();
    _shineSequence =
        engine::TweenManager::Default()
            .NewSequence()
            .Append(engine::DOScale(t, 1.0f, SHINE_DURATION * 0.5f).SetEase(engine::EEase::OutQuad))
            .Join(engine::DOLocalRotate(t, {0, 0, -90}, SHINE_DURATION))
            .Append(engine::DOScale(t, 0.0f, SHINE_DURATION * 0.5f).SetEase(engine::EEase::InQuad))
            .SetTarget(this);
    co_await engine::WaitForSeconds(SHINE_DURATION);
    go->SetActive(false);
  }
}

}  // namespace tulvi::game::wrongpicture
