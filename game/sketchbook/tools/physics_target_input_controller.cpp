/*
 * Turns pointer events on the page into dots, strokes, stickers, pans and pinch zooms, and moves
 * the tutorial along with them. OnBeginDrag admits a pointer by putting its id in _activeDragIds,
 * OnDrag extends lines only for admitted ids, and FinishDrag ends them, on release or when the
 * pointer leaves what it started on. Two fingers swap the brush in the shared LineConfig for the
 * magnifier, and the end of the last drag puts a painting brush back. Other raycasters are off
 * from the first admitted drag to the end of the last one.
 */
#include "game/sketchbook/tools/physics_target_input_controller.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/base_raycaster.h"
#include "engine/ui/pointer_event_data.h"
#include "game/common/audio_manager.h"
#include "game/common/game_data.h"
#include "game/sketchbook/brush/canvas_surface.h"
#include "game/sketchbook/brush/line_config.h"
#include "game/sketchbook/camera/screen_camera_controller.h"
#include "game/sketchbook/camera/sketch_book_raycaster.h"
#include "game/sketchbook/canvas/sketchbook_controller.h"
#include "game/sketchbook/tools/canvas_buttons.h"
#include "game/sketchbook/tools/picker_manager.h"
#include "game/sketchbook/tools/sticker_layer_controller.h"

namespace tulvi::game::sketchbook {

using common::AudioManager;
using engine::PointerEventData;
using engine::Vector2;

namespace {

// Two changes of the finger gap that differ by less than this count as a pan, not a pinch.
constexpr float PAN_TOLERANCE = 1;

}  // namespace

void PhysicsTargetInputController::Start() {
  // In the tutorial, touches stay blocked until TutorialCallback lifts this.
  _touchBlock = common::GameData::IsSketchbookTutorial();
}

void PhysicsTargetInputController::OnEnable() {
  SketchbookController* c = sketchbook.Get();
  if (!c) return;
  // The sketchbook keeps this callback, so it holds a Ref and checks it; OnDisable clears it.
  c->OnTutorialCallback = [self = engine::Ref<PhysicsTargetInputController>(this)] {
    if (PhysicsTargetInputController* input = self.Get()) input->TutorialCallback();
  };
  // This listener captures a plain this, so OnDisable has to remove it.
  _pageListener = c->OnPageLoaded.AddListener([this](IPageConfig* page) { OnPageReady(page); });
  // A page loaded before this component was enabled has already sent its event, so it is handled
  // here.
  if (c->PageConfig()) OnPageReady(c->PageConfig());
}

void PhysicsTargetInputController::OnDisable() {
  if (SketchbookController* c = sketchbook.Get()) {
    c->OnTutorialCallback = {};
    c->OnPageLoaded.RemoveListener(_pageListener);
  }
  _pageListener = 0;
}

void PhysicsTargetInputController::OnPageReady(IPageConfig* /*page*/) {
  // The tutorial's drags paint nothing.
  LineConfig* config = lineConfig.Get();
  if (config && IsTutorial() && BrushEraser < static_cast<int>(arrBrushes.size()))
    config->brush = arrBrushes[BrushEraser];
}

bool PhysicsTargetInputController::IsTutorial() const {
  const SketchbookController* c = sketchbook.Get();
  return c && c->IsTutorial();
}

int PhysicsTargetInputController::TutorialStep() const {
  const SketchbookController* c = sketchbook.Get();
  return c ? c->GetTutorialStep() : 0;
}

// Dots and strokes need both the page's config and its undo manager; the handlers check this
// before they start a line.
bool PhysicsTargetInputController::HasActivePage() const {
  const SketchbookController* c = sketchbook.Get();
  return c && c->PageConfig() && c->GetUndoManager();
}

// The position is ignored, because the handlers test the input rectangle themselves.
bool PhysicsTargetInputController::DontAllowInteraction(const Vector2& /*worldPosition*/) {
  return !HasActivePage();
}

uint64_t PhysicsTargetInputController::PaintVersion() const {
  const CanvasSurface* surface = canvas.Get();
  const engine::RenderTexturePtr& paint = surface ? surface->GetBackLayer().RenderTexture() : nullptr;
  return paint ? paint->version() : 0;
}

void PhysicsTargetInputController::NoteGestureStart() {
  // Taken only while no line is open, so a second finger joining does not move the baseline of the
  // gesture. It has to run before BeginLine or MakeSingleDot, or their paint would already be in
  // the noted version.
  if (ContextByLineId.empty()) _gestureStartVersion = PaintVersion();
}

bool PhysicsTargetInputController::ShouldRecordGesture() const {
  // An unchanged version means the gesture did not touch the paint texture, so there is nothing to
  // record.
  return PaintVersion() != _gestureStartVersion;
}

engine::Camera* PhysicsTargetInputController::SourceCamera() const {
  const ScreenCameraController* camera = screenCamera.Get();
  return camera ? camera->Camera() : nullptr;
}

Vector2 PhysicsTargetInputController::WorldAt(Vector2 screen) const {
  engine::Camera* camera = SourceCamera();
  // Without a camera the screen point comes back unconverted.
  if (!camera) return screen;
  const engine::Vector3 w = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
  return {w.x, w.y};
}

float PhysicsTargetInputController::ChangeNumberSign(float number) {
  // Gives the size without the sign: -3 and 3 both become 3, so callers cannot tell closing
  // fingers from opening ones.
  return std::abs(number);
}

const char* PhysicsTargetInputController::SoundOf(const std::string& brushName) {
  if (brushName == "CrayonTool" || brushName == "PatternTwinkle") return "eff_marker";
  if (brushName == "BrushTool") return "eff_brush";
  if (brushName == "PatternTexture") return "eff_roller";
  if (brushName == "EraserTool") return "eff_erase";
  // An empty name makes PlaySound stop the running loop and stay silent.
  return "";
}

void PhysicsTargetInputController::PlaySound(const std::string& brushName, bool playing) {
  if (!playing) {
    StopSound();
    return;
  }
  const std::string sound = SoundOf(brushName);
  // Lets a running loop go on instead of restarting it, also between two brushes that share a
  // sound, such as CrayonTool and PatternTwinkle.
  if (sound == _playingSound) return;
  StopSound();
  if (sound.empty()) return;
  AudioManager::Instance()->PlayEffect(sound, false, true, 0, AudioManager::EFFECT_DELETE_TIME);
  _playingSound = sound;
}

void PhysicsTargetInputController::StopSound() {
  if (_playingSound.empty()) return;
  if (auto* audio = AudioManager::InstanceIfExists()) audio->StopLoopEffect(_playingSound);
  // Cleared even when the audio manager is gone, so that the next PlaySound starts afresh.
  _playingSound.clear();
}

void PhysicsTargetInputController::TutorialCallback() {
  _touchBlock = false;
}

void PhysicsTargetInputController::BrushReset() {
  LineConfig* config = lineConfig.Get();
  PickerManager* picker = pickerManager.Get();
  if (!config || !picker) return;
  const int position = picker->GetCurrentBrushPosition();
  // A picker position that has no entry in arrBrushes leaves the current brush in place.
  if (position >= static_cast<int>(arrBrushes.size())) return;
  if (config->brush != arrBrushes[position]) config->brush = arrBrushes[position];
}

void PhysicsTargetInputController::UpdateMagnifier() {
  if (BrushScale* scale = brushScale.Get()) scale->CheckEnableStatus();
}

void PhysicsTargetInputController::HidePicker() {
  if (PickerManager* picker = pickerManager.Get()) picker->HidePicker();
}

void PhysicsTargetInputController::ReportStickersChanged() {
  if (SketchbookController* c = sketchbook.Get()) c->OnCanvasChanged();
}

void PhysicsTargetInputController::SetUiRaycasters(bool enabled) {
  if (!enabled) {
    // Loops over a copy, so that it holds even if disabling a raycaster changes the list.
    for (engine::BaseRaycaster* r : std::vector<engine::BaseRaycaster*>(engine::BaseRaycaster::All())) {
      // The page's own raycaster must stay on: OnDrag ends a stroke as soon as its pointer hits
      // nothing.
      if (dynamic_cast<SketchBookRaycaster*>(r)) continue;
      r->SetEnabled(false);
      _deactivateRaycasterOnDrawing.push_back(r);
    }
    return;
  }
  // Turns on only what was turned off here, and skips raycasters destroyed in the meantime.
  for (const engine::Ref<engine::BaseRaycaster>& r : _deactivateRaycasterOnDrawing) {
    if (engine::BaseRaycaster* raycaster = r.Get()) raycaster->SetEnabled(true);
  }
  _deactivateRaycasterOnDrawing.clear();
}

bool PhysicsTargetInputController::TwoFingerDistances(float& now, float& before) const {
  if (engine::Input::TouchCount() < 2) return false;
  const engine::Touch a = engine::Input::GetTouch(0), b = engine::Input::GetTouch(1);
  now = glm::length(a.position - b.position);
  // Taking each finger's delta away gives its earlier place. Fingers at x 100 and 300 that moved
  // by -10 and 10 are 200 apart now and were 180 apart before (110 and 290).
  before = glm::length((a.position - a.deltaPosition) - (b.position - b.deltaPosition));
  return true;
}

void PhysicsTargetInputController::OnPointerClick(PointerEventData& eventData) {
  SketchbookController* c = sketchbook.Get();
  // A click counts only with no drag active and at most one touch, so the fingers of a pinch leave
  // no dots.
  if (!c || !_activeDragIds.empty() || engine::Input::TouchCount() > 1 || _touchBlock || IsTutorial() ||
      eventData.IsUsed())
    return;
  const Vector2 world = WorldAt(eventData.position);
  if (!c->IsWithinInputRect({world.x, world.y, 0}) || !HasActivePage()) return;
  const int position = pickerManager ? pickerManager->GetCurrentBrushPosition() : 0;
  StickerLayerController* stickers = stickerLayerController.Get();
  if (position == BrushStamp) {
    // If no sticker can be placed, the click ends without a sound, an event or a save button.
    if (!stickers || !stickers->CreateStamp({world.x, world.y, 0})) return;
    AudioManager::Instance()->PlayEffect(STAMP_SOUND);
    c->onPointerClick.Invoke();
    c->ShowSaveButton();
    ReportStickersChanged();
    return;
  }
  // The eraser tries to take away a sticker first; when there is none at this point it goes on
  // below and erases a dot of paint.
  if (position == BrushEraser && stickers && stickers->RemoveStamp({world.x, world.y, 0})) {
    AudioManager::Instance()->PlayEffect(ERASE_STICKER_SOUND);
    ReportStickersChanged();
    return;
  }
  NoteGestureStart();
  MakeSingleDot(lineConfig.Get(), eventData.pointerId, world, SourceCamera(), true);
  eventData.Use();
  c->onPointerClick.Invoke();
  c->ShowSaveButton();
  HidePicker();
}

void PhysicsTargetInputController::OnBeginDrag(PointerEventData& eventData) {
  SketchbookController* c = sketchbook.Get();
  const ScreenCameraController* camera = screenCamera.Get();
  LineConfig* config = lineConfig.Get();
  const int touches = engine::Input::TouchCount();
  // A finger alone has nothing to move on an unzoomed page; a second finger joins the pinch.
  const bool magnifierAtRest = touches < 2 && config && magnifier && config->brush == magnifier && camera &&
                               camera->IsDefaultCameraSize();
  // A refused drag gets no id, so OnDrag extends no line for it and OnEndDrag has nothing to
  // finish.
  if (!c || eventData.IsUsed() || !eventData.pointerCurrentRaycast.module || touches > 2 || _touchBlock ||
      magnifierAtRest || (IsTutorial() && TutorialStep() == 2)) {
    UpdateMagnifier();
    return;
  }
  if (touches == 2) {
    StopSound();
    float now = 0, before = 0;
    TwoFingerDistances(now, before);
    // The baseline for OnDrag: the size of the gap's change tells a pan from a pinch, and the gap
    // itself is what the first zoom step is measured from.
    _deltaMagnitudeDiff = ChangeNumberSign(before - now);
    _twoPointDistance = now;
    // Two fingers zoom or move the page: neither paints a dot where it landed.
    if (config && magnifier) config->brush = magnifier;
  }
  // A stroke starts where the finger landed, not where it passed the drag threshold; a pan takes hold
  // where the finger is.
  const bool panning = config && magnifier && config->brush == magnifier;
  const Vector2 start = WorldAt(panning ? eventData.position : eventData.pressPosition);
  if (c->IsWithinInputRect({start.x, start.y, 0}) && config && HasActivePage()) {
    const int id = eventData.pointerId;
    if (config->brush) PlaySound(config->brush->name, true);
    _activeDragIds.insert(id);
    NoteGestureStart();
    BeginLine(config, id, start, SourceCamera(), true);
    const Vector2 now = WorldAt(eventData.position);
    // Draws at once from the press point to the finger, or the stretch covered before the drag
    // threshold would lag behind. A pan already starts at the finger.
    if (!panning) ContinueLine(id, now, SourceCamera(), true);
    eventData.Use();
    // Done for the first pointer only; FinishDrag turns them on again when the last one ends.
    if (_activeDragIds.size() == 1) SetUiRaycasters(false);
    // OnDrag compares later hits with this object and raycaster, and ends the drag when either
    // differs.
    _enterColliderObject = eventData.pointerCurrentRaycast.gameObject;
    _raycasterById[id] = eventData.pointerCurrentRaycast.module;
    _lastKnownPosition[id] = now;
    if (!IsTutorial()) {
      c->onDragBegin.Invoke();
      if (c->HasUndo())
        c->ShowSaveButton();
      else
        c->StopSaveAnimation();
    }
    HidePicker();
  }
  UpdateMagnifier();
}

void PhysicsTargetInputController::OnDrag(PointerEventData& eventData) {
  SketchbookController* c = sketchbook.Get();
  ScreenCameraController* camera = screenCamera.Get();
  LineConfig* config = lineConfig.Get();
  const int touches = engine::Input::TouchCount();
  if (!c || _touchBlock || (IsTutorial() && TutorialStep() == 2) || touches > 2) {
    UpdateMagnifier();
    return;
  }
  // Once a pan is recognised this block is skipped until a drag finishes, so a pan does not turn
  // into a zoom halfway.
  if (touches == 2 && !_screenDragMoving) {
    StopSound();
    float now = 0, before = 0;
    TwoFingerDistances(now, before);
    const float d = ChangeNumberSign(before - now);
    // If the gap changed by 0.4 at the start and by 1.1 now, the difference of 0.7 is below the
    // tolerance and the move is a pan; a change of 6 now would make it a zoom. A pan also needs a
    // zoomed view and, in the tutorial, step 1.
    const bool pan = std::abs(_deltaMagnitudeDiff - d) < PAN_TOLERANCE && camera &&
                     !camera->IsDefaultCameraSize() && (!IsTutorial() || TutorialStep() == 1);
    if (pan) {
      if (IsTutorial()) c->HideGuideDisplay();
      _screenDragMoving = true;
      if (config) config->brush = magnifier;
    } else {
      if (IsTutorial() && TutorialStep() == 0) c->HideGuideDisplay();
      // The change since the last step: one frame's pinch, however the two fingers' events fall.
      const float z = now - _twoPointDistance;
      // If the gap grows from 200 to 212, the first finger's event gives z = 12 and the second
      // finger's event in the same frame gives 0, so the pinch is not counted twice.
      _twoPointDistance = now;
      // Only a wide opening jump is capped; closing fingers give a negative z, which passes
      // unchanged.
      if (camera) camera->HandleZoomOnTouch(z > ZOOM_JUMP ? ZOOM_STEP_CAP : z);
      if (config) config->brush = magnifier;
      UpdateMagnifier();
      // A zoom step stops here, while a pan goes on below and moves through ContinueLine.
      return;
    }
  } else if (touches <= 1 && IsTutorial() && _activeDragIds.contains(eventData.pointerId)) {
    // Only a drag that counts (it began once touches were let in) moves the tutorial on.
    if (TutorialStep() == 1 && !_screenDragMoving) {
      c->HideGuideDisplay();
      // Makes this happen once per drag, at its first move.
      _screenDragMoving = true;
      if (config) config->brush = magnifier;
    } else if (TutorialStep() == 0) {
      c->HideGuideDisplay();
    }
  }

  const int id = eventData.pointerId;
  if (_activeDragIds.contains(id)) {
    const engine::RaycastResult& hit = eventData.pointerCurrentRaycast;
    auto started = _raycasterById.find(id);
    const bool lost = !hit.module || !hit.gameObject.IsAlive() || hit.gameObject != _enterColliderObject ||
                      started == _raycasterById.end() || started->second.Get() != hit.module;
    if (lost) {
      // The line ends at the last point that was still on the page, not at the present one. The
      // position is passed by value, so FinishDrag can erase its entry.
      FinishDrag(id, _lastKnownPosition[id]);
      eventData.dragging = false;
      return;
    }
    const Vector2 world = WorldAt(eventData.position);
    ContinueLine(id, world, SourceCamera(), true);
    eventData.Use();
    _lastKnownPosition[id] = world;
    c->onDragMove.Invoke();
    return;
  }
  StopSound();
  UpdateMagnifier();
}

void PhysicsTargetInputController::OnEndDrag(PointerEventData& eventData) {
  if (_touchBlock) {
    if (auto* audio = AudioManager::InstanceIfExists()) audio->StopAllEffect();
    // StopAllEffect does not touch this name; left set, it would make PlaySound take the loop for
    // still running.
    _playingSound.clear();
    return;
  }
  const int id = eventData.pointerId;
  // The drag was refused at its start, or OnDrag has already ended it as lost.
  if (!_activeDragIds.contains(id)) {
    StopSound();
    return;
  }
  eventData.Use();
  FinishDrag(id, WorldAt(eventData.position));
}

void PhysicsTargetInputController::FinishDrag(int pointerId, Vector2 world) {
  _twoPointDistance = 0;
  _deltaMagnitudeDiff = 0;
  common::GameData::ScreenZoomInOut = false;
  // The line ends before the brush is changed below, so it finishes with the brush it was using.
  EndLine(pointerId, world);
  _activeDragIds.erase(pointerId);
  _raycasterById.erase(pointerId);
  _lastKnownPosition.erase(pointerId);
  _screenDragMoving = false;
  // While another pointer is still dragging, the brush, the sound and the disabled raycasters stay
  // as they are.
  if (!_activeDragIds.empty()) return;
  UpdateMagnifier();
  SketchbookController* c = sketchbook.Get();
  const bool tutorial = IsTutorial();
  if (tutorial && c) {
    const int step = TutorialStep();
    // Step 1 is done with the magnifier, so the first brush is put back for what follows.
    if (step == 1 && lineConfig && !arrBrushes.empty()) lineConfig->brush = arrBrushes[0];
    if (step <= 1) {
      // Keeps touches out while the tutorial moves on, until TutorialCallback opens them again.
      _touchBlock = true;
      c->StopTutorial();
      c->ShowTutorialGuide();
    }
  } else {
    BrushReset();
  }
  StopSound();
  SetUiRaycasters(true);
  if (tutorial || !c) return;
  c->onDragEnd.Invoke();
  // A click shows the button in any case, but a drag may have been a mere pan or zoom, so here
  // there has to be something to undo.
  if (c->HasUndo()) c->ShowSaveButton();
}

}  // namespace tulvi::game::sketchbook
