#pragma once
// SketchbookController: the colouring scene's conductor. It opens the page chosen in the menus (bundle
// asset GetDataName()), shows the canvas layers (the paint of the CanvasSurface on the same object and
// the page's outline over it), keeps the drawing in progress safe (CanvasKeeper), runs the first visit's
// three-step tutorial, nudges the save button, saves the drawing and leaves for the ending, or goes back
// to the page list after an advertisement. The canvas is 996 x 544 world units centred on the object.
//
// The scene builder sets the fields, then the engine starts it; the input controller (tools/) feeds it
// touches and asks it for the save button and the tutorial steps. Main thread.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/render_texture.h"
#include "engine/tween/sequence.h"
#include "game/sketchbook/canvas/page_config.h"

namespace tulvi::engine {
class Camera;
class GameObject;
class SpriteRenderer;
class Transform;
}  // namespace tulvi::engine
namespace tulvi::game::common {
class UIButton;
}
namespace tulvi::game::guide {
class HandGuideClick;
class HandGuideDrag;
class HandGuideZoom;
}  // namespace tulvi::game::guide

namespace tulvi::game::sketchbook {

class BackLayerController;
class CanvasKeeper;
class CanvasSurface;
class OutlineLayerController;
class PhysicsTargetInputController;
class PickerManager;
class ScreenCameraController;
class StickerLayerController;
class UndoManager;

class SketchbookController : public engine::Component {
 public:
  static constexpr engine::Vector2 Size{996, 544};
  static constexpr float Width = Size.x, Height = Size.y;
  static constexpr const char* BGM = "bgm_sketch_01";
  static constexpr const char* SAVE_BUTTON_SOUND = "eff_object_guide_02";
  static constexpr float SAVE_NUDGE_WAIT = 4.0f;
  // Render layer of everything the canvas cameras draw.
  static constexpr int CANVAS_LAYER = 8;
  // Seconds between two writes of the drawing in progress after gestures.
  static constexpr float KEEP_INTERVAL = 3.0f;

  SketchbookController();
  ~SketchbookController() override;

  // Called when a tutorial step's guide has been shown (the input controller lets touches in then).
  engine::Action OnTutorialCallback;
  // Raised by the input controller for touches that drew or stamped.
  engine::Event<> onPointerClick, onDragBegin, onDragMove, onDragEnd;
  // Raised once a page is active.
  engine::Event<IPageConfig*> OnPageLoaded;

  // Replaces the page of the content bundle when set (tests, development).
  PageConfigPtr testConfig;

  int tutorialStep = 0;
  engine::Ref<engine::GameObject> objTutorialRoot;
  engine::Ref<guide::HandGuideZoom> objHandZoom;
  engine::Ref<guide::HandGuideDrag> objHandDrag;
  engine::Ref<guide::HandGuideClick> objHandClick;
  // The dim sheets with their openings: over the canvas (steps 0, 1) and round over the zoom reset
  // button (step 2).
  engine::Ref<engine::SpriteRenderer> objTutorialMaskingRect, objTutorialMaskingRound;

  engine::Ref<PickerManager> pickerManager;
  engine::Ref<StickerLayerController> stickerLayer;
  engine::Ref<ScreenCameraController> screenCamera;
  float camMaxZoomInPercent = 400;
  float outlineLayerOffset = 50;

  engine::Ref<common::UIButton> btnBack, btnSave;
  engine::Ref<PhysicsTargetInputController> inputController;
  // The sticker texture of a name (restoring a kept drawing's stickers).
  std::function<engine::Texture2DPtr(const std::string& name)> stickerTexture;
  engine::Ref<engine::Camera> captureCamera;

  // The page being shown, or null.
  IPageConfig* PageConfig() const { return _pageConfig.get(); }
  // Activates a page one frame later (a running activation is dropped).
  void SetActivePageConfig(PageConfigPtr page);
  // The bundle asset of the page chosen in the menus: "{0}_Sketch_Habit" ... by category, {0} the page
  // index; empty for a category outside 0..5.
  static std::string GetDataName();

  CanvasSurface* Canvas() const;
  UndoManager* GetUndoManager() const;
  bool HasUndo() const;
  bool HasRedo() const;
  void Undo();
  void Redo();
  // Clears the paint and the stickers (one clear step: a second clear in a row adds none unless forced).
  void ClearCanvasInternal(bool force);
  void ClearCanvas() { ClearCanvasInternal(true); }
  // Within the canvas enlarged by the margin on every side.
  bool IsWithinInputRect(engine::Vector3 worldPosition) const;
  engine::Bounds InputBounds() const;
  engine::Vector2 RenderTextureSize() const { return _renderTextureSize; }

  // The finished drawing as the capture camera sees it (498 x 272 RGB PNG) saved through the store;
  // false (logged) when capturing, encoding or writing failed, every earlier drawing kept.
  bool SaveCanvasByCamera();
  // The picture the capture camera shows now, 498 x 272; null when it cannot render.
  engine::Texture2DPtr CaptureCanvas();

  void ShowSaveButton();
  void StartSaveAnimation();
  void StopSaveAnimation();
  bool IsSaveButtonShown() const { return _isShowSaveButton; }
  bool IsSaving() const { return _isSaving; }

  void ShowTutorialGuide();
  void HideGuideDisplay();
  void StopTutorial();
  void NextTutorial();
  int GetTutorialStep() const { return tutorialStep; }
  bool IsTutorial() const { return _isTutorial; }

  // After the back button's advertisement: leaves for the page list.
  void AfterAdBack();

  // The keeper of the drawing in progress (null before Awake).
  CanvasKeeper* Keeper() const { return _keeper.get(); }
  // A sticker was placed or removed: the keeper writes the drawing soon (paint changes it sees itself).
  void OnCanvasChanged();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  engine::Task CActivatePage(PageConfigPtr page);
  void ActivatePage(PageConfigPtr page);
  void CreateLayers();
  void RestoreKeptDrawing();
  void KeepNow();
  bool PaintChangedSinceKept() const;
  // The name the drawing in progress is kept under: the active page's asset name (else GetDataName()).
  std::string KeptName() const;
  engine::Task CSaveNudge();
  engine::Task CShowTutorialAfter(float delay);
  engine::Task CShowTutorialStep(int step);
  engine::Transform* SaveButtonRoot() const;
  void OnSaveButton();
  void OnBackButton();
  void FadeTutorialBackground(float alpha, float duration);
  engine::SpriteRenderer* TutorialBackground() const;
  void SetToolTogglesEnabled(bool enabled);
  void ReportContentClick() const;
  void LeaveScene();

  PageConfigPtr _pageConfig;
  engine::Ref<BackLayerController> _backLayer;
  engine::Ref<OutlineLayerController> _outlineLayer;
  engine::TexturePtr _outlineTexture;
  engine::Texture2DPtr _regionTexture, _originTexture;
  engine::Vector2 _renderTextureSize{0.0f};
  engine::RenderTexturePtr _captureTarget;
  engine::CoroutineHandle _activation, _saveNudge, _tutorialStep;
  engine::Sequence _saveAppear;
  bool _isShowSaveButton = false;
  bool _isWaitSaveBtnAnimation = false;
  bool _isSaving = false;
  bool _isLeaving = false;
  bool _isTutorial = false;
  bool _restored = false;
  bool _keepPending = false;
  double _lastKeep = -1e9;
  uint64_t _keptVersion = 0;
  std::unique_ptr<CanvasKeeper> _keeper;
};

}  // namespace tulvi::game::sketchbook
