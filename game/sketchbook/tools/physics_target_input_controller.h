#pragma once
// PhysicsTargetInputController: the colouring canvas's touch handler. It receives the pointer events the
// canvas's raycaster catches and turns them into strokes of the chosen tool, stickers (stamp taps),
// sticker removal (eraser taps), two-finger zoom and pan, and the tutorial's progress; it plays the
// brushes' sounds by brush name. Lines are only drawn while a page is active. Main thread.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/event_interfaces.h"
#include "game/sketchbook/brush/brush.h"
#include "game/sketchbook/brush/input_controller.h"

namespace tulvi::engine {
class BaseRaycaster;
class Camera;
class GameObject;
}  // namespace tulvi::engine

namespace tulvi::game::sketchbook {

class BrushScale;
class IPageConfig;
class LineConfig;
class PickerManager;
class ScreenCameraController;
class SketchbookController;
class StickerLayerController;

class PhysicsTargetInputController : public InputController,
                                     public engine::IPointerClickHandler,
                                     public engine::IBeginDragHandler,
                                     public engine::IDragHandler,
                                     public engine::IEndDragHandler {
 public:
  static constexpr int BrushStamp = 5;
  static constexpr int BrushEraser = 6;
  // A pinch step larger than this in one frame zooms by ZOOM_STEP_CAP only.
  static constexpr float ZOOM_JUMP = 50;
  static constexpr float ZOOM_STEP_CAP = 10;
  static constexpr const char* STAMP_SOUND = "eff_object_stick";
  static constexpr const char* ERASE_STICKER_SOUND = "eff_erase_sticker";

  // The brush of each tool position.
  std::vector<BrushPtr> arrBrushes;
  engine::Ref<SketchbookController> sketchbook;
  engine::Ref<PickerManager> pickerManager;
  engine::Ref<StickerLayerController> stickerLayerController;
  engine::Ref<ScreenCameraController> screenCamera;
  // The brush whose chain moves the camera.
  BrushPtr magnifier;
  engine::Ref<BrushScale> brushScale;
  engine::Ref<LineConfig> lineConfig;

  void OnPointerClick(engine::PointerEventData& eventData) override;
  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;

  // The looping sound of a brush by its asset name; playing false stops it.
  void PlaySound(const std::string& brushName, bool playing);
  // The sound of a brush name ("" for none).
  static const char* SoundOf(const std::string& brushName);
  // A tutorial step's guide has been shown: touches count again.
  void TutorialCallback();
  // The current tool's brush replaces a magnifier left from a pan or zoom.
  void BrushReset();
  static float ChangeNumberSign(float number);
  bool IsTouchBlocked() const { return _touchBlock; }
  bool IsDrawing(int pointerId) const { return _activeDragIds.contains(pointerId); }
  // No line starts while the canvas has no active page (no history, no paint to draw into).
  bool DontAllowInteraction(const engine::Vector2& worldPosition) override;
  // Only gestures that changed the paint are undo steps: a pinch or a pan is none.
  bool ShouldRecordGesture() const override;

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool IsTutorial() const;
  int TutorialStep() const;
  engine::Camera* SourceCamera() const;
  // The canvas-plane world position of a screen point.
  engine::Vector2 WorldAt(engine::Vector2 screen) const;
  bool HasActivePage() const;
  void OnPageReady(IPageConfig* page);
  void UpdateMagnifier();
  void HidePicker();
  void StopSound();
  void SetUiRaycasters(bool enabled);
  void ReportStickersChanged();
  // The distance between the first two fingers now, and one frame ago.
  bool TwoFingerDistances(float& now, float& before) const;
  void FinishDrag(int pointerId, engine::Vector2 world);
  // The paint's version, when a gesture begins (no stroke open yet).
  void NoteGestureStart();
  uint64_t PaintVersion() const;

  bool _screenDragMoving = false;
  std::set<int> _activeDragIds;
  std::map<int, engine::Ref<engine::BaseRaycaster>> _raycasterById;
  std::map<int, engine::Vector2> _lastKnownPosition;
  std::vector<engine::Ref<engine::BaseRaycaster>> _deactivateRaycasterOnDrawing;
  engine::Ref<engine::GameObject> _enterColliderObject;
  float _twoPointDistance = 0;
  float _deltaMagnitudeDiff = 0;
  bool _touchBlock = false;
  std::string _playingSound;
  uint64_t _gestureStartVersion = 0;
  uint64_t _pageListener = 0;
};

}  // namespace tulvi::game::sketchbook
