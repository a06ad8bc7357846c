/*
 * A tap is used up first and then weighed: while a pulse runs, or when the subclass refuses,
 * nothing more happens; otherwise the pulse starts and the action follows at once, without waiting
 * for the tween. The zoom button decides from a flag refreshed on each camera size change. Both
 * subclasses refuse taps when the canvas is gone.
 */
#include "game/sketchbook/tools/canvas_buttons.h"

#include "engine/core/game_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/image.h"
#include "game/common/audio_manager.h"
#include "game/sketchbook/camera/screen_camera_controller.h"
#include "game/sketchbook/canvas/sketchbook_controller.h"

namespace tulvi::game::sketchbook {

void PulseButton::OnPointerClick(engine::PointerEventData& eventData) {
  eventData.Use();
  if (_animating || !Accepts()) return;
  Pulse();
  OnAccepted();
}

void PulseButton::Pulse() {
  engine::Image* image = icon.Get();
  // Leaves before _animating is set, because only the tween's completion clears it; the action
  // still runs, without a pulse.
  if (!image) return;
  _animating = true;
  // The tween can outlive the button, so its callback goes through a Ref and checks it.
  engine::Ref<PulseButton> self(this);
  engine::Transform& t = *image->GetTransform();
  engine::DOKill(t);
  engine::TweenManager::Default()
      .NewSequence()
      .Append(engine::DOScale(t, 1.1f, 0.2f))
      .Append(engine::DOScale(t, 1.0f, 0.1f))
      .OnComplete([self] {
        PulseButton* button = self.Get();
        if (!button) return;
        button->_animating = false;
        if (engine::Image* glow = button->effect.Get()) glow->GetGameObject()->SetActive(false);
      });
  if (engine::Image* glow = effect.Get()) {
    glow->GetGameObject()->SetActive(true);
    engine::Transform& g = *glow->GetTransform();
    engine::DOKill(g);
    // Lasts 0.3 s like the icon's sequence, whose completion hides the glow.
    engine::TweenManager::Default()
        .NewSequence()
        .Append(engine::DOScale(g, 1.15f, 0.2f))
        .Append(engine::DOScale(g, 1.1f, 0.1f));
  }
}

bool BrushEraser::Accepts() const {
  const SketchbookController* c = canvas.Get();
  return c && !c->IsTutorial();
}

void BrushEraser::OnAccepted() {
  common::AudioManager::Instance()->PlayEffect(SOUND);
  if (SketchbookController* c = canvas.Get()) c->ClearCanvas();
}

void BrushScale::Start() {
  if (ScreenCameraController* camera = screenCamera.Get())
    camera->onSizeChanged.AddListener(this, [this] { CheckEnableStatus(); });
  // The listener reports only later changes, so the first state is read here.
  CheckEnableStatus();
}

void BrushScale::CheckEnableStatus() {
  const ScreenCameraController* camera = screenCamera.Get();
  _enabled = camera && !camera->IsDefaultCameraSize();
  if (engine::Image* image = icon.Get()) {
    if (const engine::SpritePtr& shown = _enabled ? zoomedSprite : defaultSprite) image->SetSprite(shown);
  }
}

bool BrushScale::Accepts() const {
  const SketchbookController* c = canvas.Get();
  if (!_enabled || !c) return false;
  // During the tutorial the button counts only at step 2, when the canvas input refuses drags.
  return !c->IsTutorial() || c->GetTutorialStep() == 2;
}

void BrushScale::OnAccepted() {
  common::AudioManager::Instance()->PlayEffect(SOUND);
  if (ScreenCameraController* camera = screenCamera.Get()) camera->ResetScreenPosition();
  SketchbookController* c = canvas.Get();
  if (c && c->IsTutorial()) c->StopTutorial();
}

}  // namespace tulvi::game::sketchbook
