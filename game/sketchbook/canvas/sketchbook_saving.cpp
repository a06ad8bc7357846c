// SketchbookController: the save button (its appearance and nudge) and saving the finished drawing.
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/io/image_codec.h"
#include "engine/render/camera.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "game/common/audio_manager.h"
#include "game/common/sketchbook_store.h"
#include "game/common/ui_button.h"
#include "game/common/util.h"
#include "game/localize/localize_resource_manager.h"
#include "game/native/admob_controller.h"
#include "game/popup/popup_manager.h"
#include "game/popup/toast.h"
#include "game/server/analytics_manager.h"
#include "game/sketchbook/brush/canvas_surface.h"
#include "game/sketchbook/canvas/back_layer_controller.h"
#include "game/sketchbook/canvas/canvas_keeper.h"
#include "game/sketchbook/canvas/sketchbook_controller.h"
#include "game/sketchbook/canvas/texture_util.h"

namespace tulvi::game::sketchbook {

using common::SketchbookStore;
using engine::Log;

namespace {

constexpr float NUDGE_SCALE = 1.2f;
constexpr float NUDGE_STEP = 0.15f;
constexpr float APPEAR_SETTLE = 0.2f;
constexpr const char* SAVE_FAILED_KEY = "sketchbook_save_failed";

}  // namespace

engine::Transform* SketchbookController::SaveButtonRoot() const {
  common::UIButton* save = btnSave.Get();
  return save ? save->GetTransform() : nullptr;
}

// Can be called repeatedly: the first call runs the appearance, calls during it are dropped by
// _isWaitSaveBtnAnimation, and later ones only restart the nudge. Without an active page, or once
// saving or leaving has begun, it does nothing.
void SketchbookController::ShowSaveButton() {
  common::UIButton* save = btnSave.Get();
  engine::Transform* root = SaveButtonRoot();
  if (!save || !root || !_pageConfig || _isWaitSaveBtnAnimation || _isSaving || _isLeaving) return;
  if (_isShowSaveButton) {
    StartSaveAnimation();
    return;
  }
  _isWaitSaveBtnAnimation = true;
  // Taps stay off for the whole appearance, 0.15 s up to 1.2 and 0.2 s back to 1, and the closing
  // callback turns them on again.
  save->interactable = false;
  engine::Ref<SketchbookController> self(this);
  _saveAppear = engine::TweenManager::Default()
                    .NewSequence()
                    .Append(engine::DOScale(*root, NUDGE_SCALE, NUDGE_STEP))
                    .Append(engine::DOScale(*root, 1.0f, APPEAR_SETTLE))
                    .AppendCallback([self] {
                      // The controller is looked up again through the Ref because 0.35 s have
                      // passed since the sequence was started.
                      SketchbookController* c = self.Get();
                      if (!c) return;
                      common::AudioManager::Instance()->PlayEffect(SAVE_BUTTON_SOUND);
                      c->_isShowSaveButton = true;
                      c->_isWaitSaveBtnAnimation = false;
                      // A save that began in the meantime keeps the button off.
                      if (common::UIButton* button = c->btnSave.Get()) button->interactable = !c->_isSaving;
                      c->StartSaveAnimation();
                    });
}

void SketchbookController::StartSaveAnimation() {
  // Stopping the old loop first means a repeated call starts the 4 s wait afresh instead of
  // leaving two loops pulsing the same button.
  _saveNudge.Stop();
  if (IsActiveAndEnabled()) _saveNudge = StartCoroutine(CSaveNudge());
}

engine::Task SketchbookController::CSaveNudge() {
  for (;;) {
    co_await engine::WaitForSeconds(SAVE_NUDGE_WAIT);
    co_await engine::WaitForNextFrame();
    // Fetched anew on every round, since the button can go away during the waits; the loop then
    // ends.
    engine::Transform* root = SaveButtonRoot();
    if (!root) co_return;
    engine::TweenManager::Default()
        .NewSequence()
        .Append(engine::DOScale(*root, NUDGE_SCALE, NUDGE_STEP))
        .Append(engine::DOScale(*root, 1.0f, NUDGE_STEP))
        .SetLoops(2);
    // Two loops of 0.15 s up and 0.15 s down last 0.6 s, which is 4 * NUDGE_STEP, so the next 4 s
    // wait begins only when the pulse is over.
    co_await engine::WaitForSeconds(4 * NUDGE_STEP);
  }
}

void SketchbookController::StopSaveAnimation() {
  _saveNudge.Stop();
  engine::Transform* root = SaveButtonRoot();
  // A button that has not appeared yet stays hidden.
  if (!root || !_isShowSaveButton) return;
  // A pulse may be caught halfway, for example at scale 1.1, so its tween is killed before the
  // scale is put back to 1; a live tween would overwrite it.
  engine::DOKill(*root);
  root->SetLocalScale({1, 1, 1});
}

// Renders one frame of the capture camera into a small target and reads it back into a new
// texture. Every failure returns null, and the camera target and the paint's filter are put back
// before the render result is looked at.
engine::Texture2DPtr SketchbookController::CaptureCanvas() {
  engine::Camera* camera = captureCamera.Get();
  CanvasSurface* surface = Canvas();
  if (!camera || !surface || !surface->GetBackLayer().RenderTexture()) {
    Log::Error("the drawing cannot be captured: no capture camera or no page");
    return nullptr;
  }
  // The target is kept in the member, so later captures of the same size reuse it; after a failed
  // creation the member is null and the next capture tries again.
  _captureTarget = TextureUtil::UpdateRenderTextureSize(_captureTarget, SketchbookStore::IMAGE_WIDTH,
                                                        SketchbookStore::IMAGE_HEIGHT, "capture");
  if (!_captureTarget) return nullptr;
  if (BackLayerController* back = _backLayer.Get()) back->ShowPaint();
  // Half size: four paint texels make one picture pixel.
  const engine::RenderTexturePtr& paint = surface->GetBackLayer().RenderTexture();
  // The paint texture is the one shown on screen too, so its own filter is remembered and restored
  // after this single render.
  const engine::FilterMode filter = paint->filterMode;
  paint->filterMode = engine::FilterMode::Bilinear;
  camera->SetTargetTexture(_captureTarget);
  const bool rendered = camera->Render();
  camera->SetTargetTexture(nullptr);
  paint->filterMode = filter;
  if (!rendered) return nullptr;
  auto picture =
      std::make_shared<engine::Texture2D>(SketchbookStore::IMAGE_WIDTH, SketchbookStore::IMAGE_HEIGHT);
  picture->ReadPixels(*_captureTarget, 0, 0, SketchbookStore::IMAGE_WIDTH, SketchbookStore::IMAGE_HEIGHT);
  return picture;
}

// Capture, encoding and writing run in that order and each failure ends the chain, so the store is
// reached only with a complete PNG.
bool SketchbookController::SaveCanvasByCamera() {
  engine::Texture2DPtr picture = CaptureCanvas();
  if (!picture) return false;
  const std::vector<uint8_t> png = engine::ImageCodec::EncodePng(*picture, engine::EPngFormat::RGB);
  if (png.empty()) {
    Log::Error("the drawing could not be encoded; nothing is saved");
    return false;
  }
  return common::Util::SaveSketchbookImage(png).has_value();
}

void SketchbookController::OnSaveButton() {
  common::UIButton* save = btnSave.Get();
  // A second tap during the save, or after it succeeded, ends here, before anything is changed.
  if (_isSaving || _isLeaving) return;
  // One save per visit: the button stays off from the first tap until the scene goes.
  _isSaving = true;
  if (save) save->interactable = false;
  engine::Input::SetMultiTouchEnabled(false);
  StopSaveAnimation();
  // On failure the flag, the button and multi-touch are all set back so that the child can draw on
  // and try again. The nudge stays stopped until ShowSaveButton or StartSaveAnimation is called.
  if (!SaveCanvasByCamera()) {
    Log::Error("the drawing was not saved; the child stays on the page");
    _isSaving = false;
    if (save) save->interactable = true;
    engine::Input::SetMultiTouchEnabled(true);
    if (popup::Toast* toast = popup::PopupManager::Instance()->CreateToast()) {
      toast->Build();
      toast->Show(localize::LocalizeResourceManager::Instance()->GetStringByKey(SAVE_FAILED_KEY), nullptr);
    }
    return;
  }
  // Set only once the picture is stored. From here on ShowSaveButton and OnSaveButton return at
  // once.
  _isLeaving = true;
  _keepPending = false;
  // The kept copy of the drawing in progress goes only after the finished picture is saved, so a
  // failed save still leaves it to come back to. The pending write is cancelled first.
  if (_keeper) _keeper->Remove(KeptName());
  native::AdmobController::HideBannerAds();
  server::AnalyticsManager::Instance()->ContentsPlaytime();
  common::Util::Instance()->MoveToScene(common::GameData::EScene::SketchEnding,
                                        common::Util::ELoadingType::FadeInOut);
}

}  // namespace tulvi::game::sketchbook
