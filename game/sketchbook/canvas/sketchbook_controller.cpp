/*
 * Runs the colouring scene from choosing a page to leaving it. Start finds the page and activation
 * follows one frame later: the old page's work is kept, the surface gets the new page, the layers
 * are built or reused, and a kept drawing is put back. From then on Update compares the paint's
 * version with the last one kept and passes changes to the keeper at intervals. Pausing the app
 * forces that out at once. The keeper must exist before a page is activated, and the page must be
 * set before undo, redo or keeping do anything.
 */
#include "game/sketchbook/canvas/sketchbook_controller.h"

#include <array>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/render/mesh_renderer.h"
#include "game/common/audio_manager.h"
#include "game/common/game_data.h"
#include "game/common/screen_effect_manager.h"
#include "game/common/screen_extension.h"
#include "game/common/ui_button.h"
#include "game/common/util.h"
#include "game/localize/localize_resource_manager.h"
#include "game/native/admob_controller.h"
#include "game/server/analytics_manager.h"
#include "game/sketchbook/brush/canvas_surface.h"
#include "game/sketchbook/brush/undo/undo_manager.h"
#include "game/sketchbook/canvas/back_layer_controller.h"
#include "game/sketchbook/canvas/canvas_keeper.h"
#include "game/sketchbook/canvas/outline_layer_controller.h"
#include "game/sketchbook/tools/physics_target_input_controller.h"
#include "game/sketchbook/tools/picker_manager.h"
#include "game/sketchbook/tools/sticker_layer_controller.h"

namespace tulvi::game::sketchbook {

using common::GameData;
using engine::Log;

namespace {

// Indexed by GameData::GameIndex, as is CONTENT_NAMES, so both tables need the same category
// order.
constexpr std::array<const char*, GameData::CATEGORY_COUNT> PAGE_NAMES = {
    "{0}_Sketch_Habit", "{0}_Sketch_Job",    "{0}_Sketch_Dinosaur",
    "{0}_Sketch_Car",   "{0}_Sketch_Animal", "{0}_Sketch_Season"};
constexpr std::array<const char*, GameData::CATEGORY_COUNT> CONTENT_NAMES = {
    "coloringbook_habit", "coloringbook_job",    "coloringbook_dino",
    "coloringbook_car",   "coloringbook_animal", "coloringbook_season"};
constexpr float TUTORIAL_FIRST_DELAY = 0.5f;
// Paint, then the lines, then the stickers (orders 0 and up) on the canvas's sorting layer.
constexpr int BACK_LAYER_ORDER = -2;
constexpr int OUTLINE_LAYER_ORDER = -1;

}  // namespace

SketchbookController::SketchbookController() = default;
SketchbookController::~SketchbookController() = default;

// Category 2 with sub index 5 gives "5_Sketch_Dinosaur". A category outside the table gives an
// empty name, and Start then skips the bundle.
std::string SketchbookController::GetDataName() {
  const int category = GameData::GameIndex;
  if (category < 0 || category >= GameData::CATEGORY_COUNT) return {};
  return fmt::format(fmt::runtime(PAGE_NAMES[category]), GameData::SketchBookSubIndex);
}

// Names the kept file, so Keep, Restore and Remove have to agree on it. The active page's own name
// comes first because GameData may already point to another page while the old one is being kept.
std::string SketchbookController::KeptName() const {
  if (const auto* page = dynamic_cast<const PageConfigSO*>(_pageConfig.get()); page && !page->name.empty())
    return page->name;
  return GetDataName();
}

// Null when the object has no CanvasSurface, so callers test the result.
CanvasSurface* SketchbookController::Canvas() const {
  return GetComponent<CanvasSurface>();
}

UndoManager* SketchbookController::GetUndoManager() const {
  CanvasSurface* surface = Canvas();
  return surface ? surface->GetUndoManager() : nullptr;
}

bool SketchbookController::HasUndo() const {
  const CanvasSurface* surface = Canvas();
  return _pageConfig && surface && surface->HasUndo();
}

bool SketchbookController::HasRedo() const {
  const CanvasSurface* surface = Canvas();
  return _pageConfig && surface && surface->HasRedo();
}

void SketchbookController::Undo() {
  if (CanvasSurface* surface = Canvas(); surface && _pageConfig) surface->Undo();
}

void SketchbookController::Redo() {
  if (CanvasSurface* surface = Canvas(); surface && _pageConfig) surface->Redo();
}

engine::Bounds SketchbookController::InputBounds() const {
  const CanvasSurface* surface = Canvas();
  const float margin = surface ? static_cast<float>(surface->inputThresholdMargin) : 0.0f;
  // The margin widens both sides and the extents are half sizes: a width of 996 with a margin of
  // 10 gives (996 + 20) / 2 = 508.
  return {GetTransform()->Position(), {(Width + 2 * margin) / 2, (Height + 2 * margin) / 2, 0.5f}};
}

bool SketchbookController::IsWithinInputRect(engine::Vector3 worldPosition) const {
  // The box is only 0.5 deep on either side of the canvas, so the point is moved to the canvas's
  // depth and x and y alone decide.
  worldPosition.z = GetTransform()->Position().z;
  return InputBounds().Contains(worldPosition);
}

void SketchbookController::ClearCanvasInternal(bool force) {
  CanvasSurface* surface = Canvas();
  // If the surface doesn't clear, the stickers and the kept file stay too.
  if (!surface || !surface->ClearCanvasInternal(force)) return;
  if (StickerLayerController* stickers = stickerLayer.Get()) stickers->RemoveAll();
  _keepPending = false;
  // The version after clearing becomes the kept one; otherwise Update would see the empty canvas
  // as a change and write the file again.
  _keptVersion = surface->GetBackLayer().RenderTexture()->version();
  if (_keeper) _keeper->Remove(KeptName());
}

void SketchbookController::Awake() {
  _keeper = std::make_unique<CanvasKeeper>(CanvasKeeper::DefaultFolder());
}

void SketchbookController::Start() {
  if (_pageConfig) {
    _pageConfig->Dispose();
    _pageConfig.reset();
  }
  engine::Input::SetMultiTouchEnabled(true);
  if (CanvasSurface* surface = Canvas()) {
    const float a = surface->defaultBgColor.a;
    if (a > 0 && a < 1) {
      Log::Warning(
          "You can use only opaque color (a=1.0f) or totally transparent (color = (0,0,0,0)). As your alpha "
          "is "
          "less than 1 i'll change Default BG color to (0,0,0,0)");
      surface->defaultBgColor = {0, 0, 0, 0};
    }
  }
  // A test page takes precedence over the one GameData selects.
  PageConfigPtr page = testConfig;
  if (!page) {
    const std::string name = GetDataName();
    if (!name.empty())
      page = localize::LocalizeResourceManager::Instance()->GetDataFromBundleByName<PageConfigSO>(name);
  }
  if (page)
    SetActivePageConfig(std::move(page));
  else
    Log::Warning("Initial page config is null!!!");
  ReportContentClick();
  if (common::UIButton* back = btnBack.Get()) back->onComplete.AddListener(this, [this] { OnBackButton(); });
  if (common::UIButton* save = btnSave.Get()) {
    save->onComplete.AddListener(this, [this] { OnSaveButton(); });
    // The button starts at zero scale and can't be pressed; a restored drawing makes Update show
    // it.
    if (engine::Transform* root = SaveButtonRoot()) root->SetLocalScale({0, 0, 1});
    save->interactable = false;
  }
  common::AudioManager::Instance()->PlayBGM(BGM);
}

void SketchbookController::ReportContentClick() const {
  const int category = GameData::GameIndex;
  if (category >= 0 && category < GameData::CATEGORY_COUNT)
    server::AnalyticsManager::Instance()->ContentsClick(CONTENT_NAMES[category]);
}

void SketchbookController::SetActivePageConfig(PageConfigPtr page) {
  // A page still waiting for its frame is dropped, so of two calls in the same frame the later one
  // wins.
  _activation.Stop();
  _activation = StartCoroutine(CActivatePage(std::move(page)));
}

// The page is taken by value because the coroutine has to own it across the wait.
engine::Task SketchbookController::CActivatePage(PageConfigPtr page) {
  co_await engine::WaitForNextFrame();
  ActivatePage(std::move(page));
}

// The order matters: KeepNow reads the old page and its paint, so it comes before _pageConfig
// changes and before SetPage replaces the canvas content.
void SketchbookController::ActivatePage(PageConfigPtr page) {
  CanvasSurface* surface = Canvas();
  if (!surface || !page) return;
  // What the child did on the page before is kept before the canvas turns to the new one.
  if (_pageConfig && (_keepPending || PaintChangedSinceKept())) KeepNow();
  // Activating the same page again doesn't throw away its loaded pictures.
  if (_pageConfig && _pageConfig != page) _pageConfig->Dispose();
  _pageConfig = std::move(page);
  _renderTextureSize = Size;
  PageExtensions::HasRegionTexture(_pageConfig.get(), _regionTexture);
  PageExtensions::HasOriginTexture(_pageConfig.get(), _originTexture);
  engine::TexturePtr start;
  PageExtensions::HasStartTexture(_pageConfig.get(), start);
  // The paint texture, a fresh history that starts with a clear step, a cleared canvas.
  surface->SetPage(_regionTexture, _originTexture, start);
  // The layers show the back layer's render texture, so they come after SetPage.
  CreateLayers();
  // The old page's stickers go before the restore adds the kept ones.
  if (StickerLayerController* stickers = stickerLayer.Get()) stickers->RemoveAll();
  RestoreKeptDrawing();
  // Read after the restore, so that putting the kept picture back doesn't count as a new change.
  _keptVersion =
      surface->GetBackLayer().RenderTexture() ? surface->GetBackLayer().RenderTexture()->version() : 0;
  OnPageLoaded.Invoke(_pageConfig.get());
  if (common::ScreenExtension* screen = common::ScreenEffectManager::Instance()->Extension.Get()) {
    if (screen->IsLoadingSpriteActive()) screen->HideLoadingSprite(0);
    if (screen->IsFadeActive()) screen->FadeOut({}, {});
  }
  _isTutorial = GameData::IsSketchbookTutorial();
  // The tools stay locked while the first tutorial step waits its half second.
  if (_isTutorial) {
    tutorialStep = 0;
    SetToolTogglesEnabled(false);
    _tutorialStep.Stop();
    _tutorialStep = StartCoroutine(CShowTutorialAfter(TUTORIAL_FIRST_DELAY));
  }
  native::AdmobController::ShowBannerAds();
  _activation = {};
}

// Layer objects are made once and reused for later pages; only their textures and the plane's size
// are refreshed.
void SketchbookController::CreateLayers() {
  CanvasSurface* surface = Canvas();
  engine::Transform* self = GetTransform();
  if (BackLayerController* back = _backLayer.Get()) {
    back->SetNewSize();
  } else {
    engine::GameObject* go = engine::GameObject::Create("BackLayer", self);
    go->SetLayer(CANVAS_LAYER);
    go->GetTransform()->SetLocalPosition({0, 0, surface->backLayerOffset});
    back = go->AddComponent<BackLayerController>();
    back->Init(surface);
    // Init adds the renderer, so the sorting order can only be set after it.
    go->GetComponent<engine::MeshRenderer>()->SetSortingOrder(BACK_LAYER_ORDER);
    _backLayer = back;
  }
  PageExtensions::HasOutlineTexture(_pageConfig.get(), _outlineTexture);
  OutlineLayerController* outline = _outlineLayer.Get();
  // A page without an outline doesn't create the layer, but a layer that already exists is still
  // given the null texture, so the last page's lines don't stay.
  if (!outline && _outlineTexture) {
    engine::GameObject* go = engine::GameObject::Create("OutlineTexture", self);
    go->SetLayer(CANVAS_LAYER);
    go->GetTransform()->SetLocalPosition({0, 0, outlineLayerOffset});
    outline = go->AddComponent<OutlineLayerController>();
    _outlineLayer = outline;
  }
  if (outline) {
    outline->Init(_outlineTexture);
    outline->GetComponent<engine::MeshRenderer>()->SetSortingOrder(OUTLINE_LAYER_ORDER);
  }
}

void SketchbookController::SetToolTogglesEnabled(bool enabled) {
  if (PickerManager* picker = pickerManager.Get()) picker->SetToggleButtonEnable(enabled);
}

// Only sets a flag; Update does the copying, so many changes within one interval cost a single
// keep.
void SketchbookController::OnCanvasChanged() {
  _keepPending = true;
}

// The flag and the time are reset even when there is nothing to keep, so Update waits a full
// interval before trying again. Keep copies the pixels before it returns, so the version noted
// here belongs to the picture handed over.
void SketchbookController::KeepNow() {
  CanvasSurface* surface = Canvas();
  _keepPending = false;
  _lastKeep = engine::Time::UnscaledTime();
  if (!_keeper || !_pageConfig || !surface || !surface->GetBackLayer().RenderTexture()) return;
  _keptVersion = surface->GetBackLayer().RenderTexture()->version();
  std::vector<CanvasKeeper::Sticker> stickers;
  if (StickerLayerController* layer = stickerLayer.Get()) stickers = layer->Stickers();
  _keeper->Keep(KeptName(), *surface->GetBackLayer().RenderTexture(), std::move(stickers));
}

void SketchbookController::RestoreKeptDrawing() {
  CanvasSurface* surface = Canvas();
  if (!_keeper || !surface) return;
  // The latest keep of the page, should one still be on its way to the disk.
  _keeper->Flush();
  std::optional<CanvasKeeper::Drawing> kept = _keeper->Restore(KeptName());
  if (!kept) return;
  const engine::RenderTexturePtr& paint = surface->GetBackLayer().RenderTexture();
  // A picture of another size is refused whole, and its stickers are not placed either.
  if (!paint || kept->paint->width() != paint->width() || kept->paint->height() != paint->height()) {
    Log::Warning("the kept drawing of {} does not fit the canvas", KeptName());
    return;
  }
  surface->GetBackLayer().BlitFrom(*kept->paint);
  // The restored picture is a step of its own: undo goes back to the empty page, redo brings it back.
  if (UndoManager* undo = surface->GetUndoManager())
    undo->RecordAndAddNewCommand(std::make_unique<SnapshotCommand>(surface->GetBackLayer(), *undo));
  if (StickerLayerController* layer = stickerLayer.Get()) {
    for (const CanvasKeeper::Sticker& s : kept->stickers) {
      // Stickers are stored by name and looked up through stickerTexture. An unknown name is
      // skipped with a warning and the others are still placed.
      engine::Texture2DPtr texture = stickerTexture ? stickerTexture(s.texture) : nullptr;
      if (texture)
        layer->CreateStamp(texture, {s.position.x, s.position.y, 0});
      else
        Log::Warning("the kept sticker {} is no sticker of this game", s.texture);
    }
  }
  _restored = true;
  Log::Info("the drawing in progress of {} is back", KeptName());
}

// Finds changed paint even if OnCanvasChanged was not called. Any difference counts, not just a
// higher version.
bool SketchbookController::PaintChangedSinceKept() const {
  const CanvasSurface* surface = Canvas();
  const engine::RenderTexturePtr& paint = surface ? surface->GetBackLayer().RenderTexture() : nullptr;
  return paint && paint->version() != _keptVersion;
}

void SketchbookController::Update() {
  // The flag stays set until the button reference is there, so the save button isn't forgotten.
  if (_restored && btnSave) {
    _restored = false;
    ShowSaveButton();
  }
  // After gestures (undo and redo included), never in the middle of one.
  const PhysicsTargetInputController* input = inputController.Get();
  // An entry in ContextByLineId means a stroke is under way, and keeping waits until it ends.
  const bool drawing = input && !input->ContextByLineId.empty();
  if ((_keepPending || PaintChangedSinceKept()) && !drawing &&
      engine::Time::UnscaledTime() - _lastKeep >= KEEP_INTERVAL)
    KeepNow();
}

// Neither the interval nor a stroke under way holds the keep back here. Flush runs even without a
// new change, because an earlier job may still be with the writer, and it blocks this thread until
// the queue is done.
void SketchbookController::OnApplicationPause(bool paused) {
  if (!paused || !_keeper) return;
  // The system may end the app at any moment now: write what is pending and wait for it.
  if (_keepPending || PaintChangedSinceKept()) KeepNow();
  _keeper->Flush();
}

void SketchbookController::OnDestroy() {
  StopSaveAnimation();
  // Releasing the pointer alone would leave the pictures loaded if something else still holds the
  // page, so it is disposed first.
  if (_pageConfig) _pageConfig->Dispose();
  _pageConfig.reset();
  // Waits for the writer: a removal or the last keep is never lost.
  _keeper.reset();
}

void SketchbookController::OnBackButton() {
  // A second tap while the ad is up, or a tap during saving, does nothing.
  if (_isLeaving || _isSaving) return;
  _isLeaving = true;
  common::AudioManager::Instance()->StopAll();
  // The ad may end after this controller is gone, so the callback holds a Ref and checks it before
  // going on.
  native::AdmobController::ShowInterstitialAds([self = engine::Ref<SketchbookController>(this)] {
    if (SketchbookController* c = self.Get()) c->AfterAdBack();
  });
}

// Multi touch from Start and the banner from ActivatePage are turned off again before the scene
// changes.
void SketchbookController::AfterAdBack() {
  engine::Input::SetMultiTouchEnabled(false);
  if (engine::GameObject* overlay = objTutorialRoot.Get()) overlay->SetActive(false);
  native::AdmobController::HideBannerAds();
  server::AnalyticsManager::Instance()->ContentsPlaytime();
  _keepPending = false;
  if (_keeper) _keeper->Remove(KeptName());
  // Any game type other than JigsawPuzzle goes back to the sketch categories.
  const bool jigsaw = GameData::GameType == GameData::EGameType::JigsawPuzzle;
  common::Util::Instance()->MoveToScene(
      jigsaw ? GameData::EScene::SubCategoryJigsaw : GameData::EScene::SubCategorySketch,
      common::Util::ELoadingType::SpriteLoading);
}

}  // namespace tulvi::game::sketchbook
