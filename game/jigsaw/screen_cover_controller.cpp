/*
 * Slides two halves with linear tweens and times the end with a separate delayed call of the same
 * length, which carries this controller as its id. Show and Hide both pass through MoveHalves,
 * which kills that call first: a Hide during a Show drops the pending onComplete, and a Show
 * during a Hide keeps the halves from being switched off.
 */
#include "game/jigsaw/screen_cover_controller.h"

#include "engine/core/game_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "game/common/audio_manager.h"

namespace tulvi::game::jigsaw {

const std::array<engine::Ref<engine::Transform>, 2>& ScreenCoverController::Anchors(size_t half) const {
  return half == 0 ? anchorLeft : anchorRight;
}

// Puts the halves at their open anchors before hiding them, so the first Show slides in from
// there.
void ScreenCoverController::Awake() {
  for (size_t half = 0; half < covers.size(); ++half) {
    engine::Transform* cover = covers[half].Get();
    engine::Transform* open = Anchors(half)[0].Get();
    if (cover && open) cover->SetPosition(open->Position());
  }
  SetShown(false);
}

void ScreenCoverController::SetShown(bool shown) {
  for (const engine::Ref<engine::Transform>& cover : covers) {
    if (engine::Transform* t = cover.Get()) t->GetGameObject()->SetActive(shown);
  }
}

void ScreenCoverController::MoveHalves(int anchor) {
  // A move still under way (and its end) gives way to the new one.
  engine::TweenManager::Default().Kill(static_cast<const void*>(this));
  for (size_t half = 0; half < covers.size(); ++half) {
    engine::Transform* cover = covers[half].Get();
    engine::Transform* to = Anchors(half)[static_cast<size_t>(anchor)].Get();
    if (!cover || !to) continue;
    engine::DOKill(*cover);
    // Only x is tweened. The duration does not depend on the distance left, so a half turned back
    // midway still arrives about when the delayed call fires.
    engine::DOMoveX(*cover, to->Position().x, movingDuration).SetEase(engine::EEase::Linear);
  }
}

void ScreenCoverController::Show() {
  SetShown(true);
  common::AudioManager::Instance()->PlayEffect(CLOSE_SOUND);
  MoveHalves(1);
  engine::Ref<ScreenCoverController> self(this);
  // Must come after MoveHalves, which would otherwise kill this call by its id.
  engine::TweenManager::Default()
      .DelayedCall(movingDuration,
                   [self] {
                     if (ScreenCoverController* curtain = self.Get()) curtain->onComplete.Invoke();
                   })
      .SetId(static_cast<const void*>(this));
}

void ScreenCoverController::Hide() {
  common::AudioManager::Instance()->PlayEffect(OPEN_SOUND);
  MoveHalves(0);
  engine::Ref<ScreenCoverController> self(this);
  engine::TweenManager::Default()
      .DelayedCall(movingDuration,
                   [self] {
                     if (ScreenCoverController* curtain = self.Get()) curtain->SetShown(false);
                   })
      .SetId(static_cast<const void*>(this));
}

}  // namespace tulvi::game::jigsaw
