// SketchbookController: the first visit's tutorial. Step 0 shows a pinch (the child zooms), step 1 a drag
// (the child moves the zoomed page), step 2 a tap on the zoom reset button, which ends it.
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprite_renderer_tweens.h"
#include "engine/tween/tween_manager.h"
#include "game/common/audio_manager.h"
#include "game/common/game_data.h"
#include "game/guide/hand_guide_click.h"
#include "game/guide/hand_guide_drag.h"
#include "game/guide/hand_guide_zoom.h"
#include "game/sketchbook/camera/screen_camera_controller.h"
#include "game/sketchbook/canvas/sketchbook_controller.h"
#include "game/sketchbook/tools/physics_target_input_controller.h"
#include "game/sketchbook/tools/picker_manager.h"

namespace tulvi::game::sketchbook {

namespace {

constexpr float VEIL_ALPHA = 0.9f;
constexpr float VEIL_FADE = 0.3f;
constexpr float ZOOM_STEP = 5;
constexpr float ZOOM_ANIMATION = 0.2f;
constexpr float DRAG_STEP = 4;
constexpr float DRAG_ANIMATION = 0.8f;
// The zoom the pinch step leaves, so that the drag step has a page to move.
constexpr float TUTORIAL_ZOOM = 39;

void SetActive(engine::GameObject* go, bool active) {
  if (go) go->SetActive(active);
}

}  // namespace

// The round sheet counts only while its own object is active, otherwise the rectangular one is
// taken. A step must therefore switch the sheets before it fades, or the fade goes to the wrong
// one.
engine::SpriteRenderer* SketchbookController::TutorialBackground() const {
  engine::SpriteRenderer* round = objTutorialMaskingRound.Get();
  if (round && round->GetGameObject()->ActiveSelf()) return round;
  return objTutorialMaskingRect.Get();
}

void SketchbookController::FadeTutorialBackground(float alpha, float duration) {
  if (engine::SpriteRenderer* veil = TutorialBackground()) {
    // Ends a fade still running on the sheet, so that a fade-out and a fade-in never pull at the
    // same alpha.
    engine::DOKill(*veil);
    engine::DOFade(*veil, alpha, duration);
  }
}

// Starts the guide of the current step, replacing one still being shown. Once the tutorial is over
// it does nothing, so a late call from CShowTutorialAfter is harmless.
void SketchbookController::ShowTutorialGuide() {
  if (!_isTutorial) return;
  SetActive(objTutorialRoot.Get(), true);
  _tutorialStep.Stop();
  _tutorialStep = StartCoroutine(CShowTutorialStep(tutorialStep));
}

engine::Task SketchbookController::CShowTutorialAfter(float delay) {
  co_await engine::WaitForSeconds(delay);
  ShowTutorialGuide();
}

// Sets up the sheet and the hand of one step, waits until the child has seen them, and raises
// OnTutorialCallback last. The waits add up to 1.3 s for step 0, 3 s for step 1 and 2.5 s for step
// 2. StopTutorial stops this coroutine, and a step cut short that way does not raise the callback.
engine::Task SketchbookController::CShowTutorialStep(int step) {
  engine::SpriteRenderer* rect = objTutorialMaskingRect.Get();
  engine::SpriteRenderer* round = objTutorialMaskingRound.Get();
  common::AudioManager* audio = common::AudioManager::Instance();
  if (step == 0) {
    SetActive(rect ? rect->GetGameObject() : nullptr, true);
    SetActive(round ? round->GetGameObject() : nullptr, false);
    FadeTutorialBackground(VEIL_ALPHA, VEIL_FADE);
    co_await engine::WaitForSeconds(VEIL_FADE);
    if (guide::HandGuideZoom* zoom = objHandZoom.Get()) {
      // The page zooms along with the hand: each call from the guide plays a sound and starts a
      // short tween that feeds the camera.
      zoom->onAnimationZoomCallback = [self = engine::Ref<SketchbookController>(this), audio](int index,
                                                                                              bool isZoom) {
        SketchbookController* c = self.Get();
        if (!c) return;
        audio->PlayEffect(isZoom ? "eff_game_zoom" : "eff_game_out");
        const float sign = isZoom ? 1.0f : -1.0f;
        engine::Ref<ScreenCameraController> camera = c->screenCamera;
        // The value runs from one step to index steps, negative when zooming out. With index 3 and
        // isZoom set it goes from 5 to 15 within 0.2 s, and each value on the way is passed to
        // HandleZoomOnTouch.
        engine::TweenManager::Default().Virtual<float>(sign * ZOOM_STEP,
                                                       sign * ZOOM_STEP * static_cast<float>(index),
                                                       ZOOM_ANIMATION, [camera](const float& v) {
                                                         if (ScreenCameraController* s = camera.Get())
                                                           s->HandleZoomOnTouch(v);
                                                       });
      };
      zoom->StartHandGuide();
    }
    co_await engine::WaitForSeconds(1.0f);
  } else if (step == 1) {
    SetActive(rect ? rect->GetGameObject() : nullptr, true);
    SetActive(round ? round->GetGameObject() : nullptr, false);
    // When NextTutorial leads here, HideGuideDisplay has just begun a 0.3 s fade-out of this same
    // sheet; the wait lets it finish before the sheet darkens again.
    co_await engine::WaitForSeconds(1.0f);
    FadeTutorialBackground(VEIL_ALPHA, VEIL_FADE);
    if (guide::HandGuideDrag* drag = objHandDrag.Get()) {
      drag->onAnimationDragCallback = [self = engine::Ref<SketchbookController>(this), audio](int /*index*/,
                                                                                              bool isRight) {
        SketchbookController* c = self.Get();
        if (!c) return;
        audio->PlayEffect(guide::HandGuide::GUIDE_SOUND);
        engine::Ref<ScreenCameraController> camera = c->screenCamera;
        // A hand moving right takes the value from 0 to -4 and a hand moving left from 0 to 4,
        // over 0.8 s. MoveCanvas receives the current value on each update, not the difference
        // from the last one.
        engine::TweenManager::Default().Virtual<float>(0, isRight ? -DRAG_STEP : DRAG_STEP, DRAG_ANIMATION,
                                                       [camera](const float& v) {
                                                         if (ScreenCameraController* s = camera.Get())
                                                           s->MoveCanvas({v, 0, 0});
                                                       });
      };
      drag->StartHandGuide(0);
    }
    co_await engine::WaitForSeconds(2.0f);
  } else {
    // The rectangular sheet gets time to fade out before it is swapped for the round one.
    co_await engine::WaitForSeconds(1.0f);
    SetActive(rect ? rect->GetGameObject() : nullptr, false);
    SetActive(round ? round->GetGameObject() : nullptr, true);
    FadeTutorialBackground(VEIL_ALPHA, VEIL_FADE);
    if (guide::HandGuideClick* click = objHandClick.Get()) click->StartHandGuide(0);
    co_await engine::WaitForSeconds(1.5f);
  }
  // Comes after the guide has been on show for a while, because touches are let in from here.
  if (OnTutorialCallback) OnTutorialCallback();
}

// Stops the hand of step 0 or 1 and clears the sheet. Step 2 is left alone, since StopTutorial
// fades its sheet and hides the whole overlay.
void SketchbookController::HideGuideDisplay() {
  if (tutorialStep == 0) {
    if (guide::HandGuideZoom* zoom = objHandZoom.Get()) zoom->StopHandGuide();
  } else if (tutorialStep == 1) {
    if (guide::HandGuideDrag* drag = objHandDrag.Get()) drag->StopHandGuide();
  } else {
    return;
  }
  FadeTutorialBackground(0, VEIL_FADE);
}

// Moves on by one step per call rather than ending everything: 0 becomes 1, 1 becomes 2, and only
// a call in step 2 finishes the tutorial and gives the tools back.
void SketchbookController::StopTutorial() {
  if (!_isTutorial) return;
  _tutorialStep.Stop();
  if (tutorialStep == 0) {
    if (guide::HandGuideZoom* zoom = objHandZoom.Get()) zoom->StopHandGuide();
    if (ScreenCameraController* camera = screenCamera.Get()) {
      // The reset comes before the zoom, so the drag step starts from the same view however far
      // the guide or the child had zoomed.
      camera->cameraSize.ResetImmediately();
      camera->HandleZoomOnTouch(TUTORIAL_ZOOM);
    }
    tutorialStep = 1;
    return;
  }
  if (tutorialStep == 1) {
    if (guide::HandGuideDrag* drag = objHandDrag.Get()) drag->StopHandGuide();
    tutorialStep = 2;
    return;
  }
  if (guide::HandGuideClick* click = objHandClick.Get()) click->StopHandGuide();
  engine::Ref<engine::GameObject> overlay = objTutorialRoot;
  if (engine::SpriteRenderer* veil = TutorialBackground()) {
    engine::DOKill(*veil);
    // The overlay is switched off only when the fade has ended, as hiding it at once would cut the
    // fade short.
    engine::DOFade(*veil, 0, VEIL_FADE).OnComplete([overlay] {
      if (engine::GameObject* go = overlay.Get()) go->SetActive(false);
    });
  } else {
    SetActive(overlay.Get(), false);
  }
  // The finished tutorial is recorded and the flag cleared before the tools return, so the
  // ShowTutorialGuide call that follows in NextTutorial finds nothing to show.
  common::GameData::DoneSketchbookTutorial();
  _isTutorial = false;
  if (PhysicsTargetInputController* input = inputController.Get()) input->BrushReset();
  SetToolTogglesEnabled(true);
  if (PickerManager* picker = pickerManager.Get()) picker->ResetInit();
}

// The order matters: HideGuideDisplay must see the old step, StopTutorial then advances it, and
// ShowTutorialGuide shows the new one. From step 0 the pinch hand stops, tutorialStep becomes 1
// and the drag guide starts.
void SketchbookController::NextTutorial() {
  HideGuideDisplay();
  StopTutorial();
  ShowTutorialGuide();
}

}  // namespace tulvi::game::sketchbook
