/*
 * Drives the sketchbook screen and coordinates the leaves, which report back through listeners. A
 * press goes from Update through the name of the touched area to an arrow turn or a pop-up button;
 * presses on the pages arrive from the leaves as OnPageClicked, OnPageComplete and OnImageClicked.
 * The large view passes through OnImageClicked, ShowPopUp, HidePopUp and RestoreAfterView in that
 * order. The flags _isTouchBlock, _isDragging and _isAnimating keep these paths apart, and each is
 * cleared by a later callback. While GameData::SaveNewImage is set, the view runs unattended and
 * closes itself.
 */
#include "game/sketchbook/book/book_manager.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprite_renderer_tweens.h"
#include "engine/tween/component_tweens.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "game/common/audio_manager.h"
#include "game/common/game_data.h"
#include "game/common/screen_effect_manager.h"
#include "game/common/screen_extension.h"
#include "game/common/ui_button.h"
#include "game/common/util.h"
#include "game/native/admob_controller.h"

namespace tulvi::game::sketchbook {

using common::AudioManager;
using common::GameData;
using common::Util;
using engine::GameObject;
using engine::TweenManager;
using engine::Vector3;

namespace {

constexpr const char* MUSIC = "bgm_sketch";
constexpr const char* TURN_SOUND = "eff_turn_page";
constexpr const char* SELECT_SOUND = "eff_sketch_select";
constexpr const char* STICK_SOUND = "eff_sketch_stick";
constexpr const char* CLOSE_SOUND = "eff_button_08";
constexpr const char* TRASH_SOUND = "eff_sticker_reset";
constexpr float PRESSED_SCALE = 0.8f;
constexpr float PRESS_DURATION = 0.2f;
constexpr float BUTTON_POP = 1.1f;
constexpr float TOUCH_UNLOCK_DELAY = 0.5f;
constexpr float DELETE_SHRINK = 0.3f;
// A left leaf that held this many drawings shows an empty back after one of them goes.
constexpr int LAST_OF_A_BACK = 3;

}  // namespace

// Caches the components behind the scene references. The arrows have to stand at their hidden
// positions in the scene, since MoveButton takes the x found here as hidden; touches start off to
// match _buttonShown being false.
void BookManager::Awake() {
  for (size_t i = 0; i < objPages.size(); ++i) {
    GameObject* page = objPages[i].Get();
    _pages[i] = page ? page->GetComponent<PageController>() : nullptr;
  }
  for (size_t b = 0; b < objButtons.size(); ++b) {
    GameObject* button = objButtons[b].Get();
    if (!button) continue;
    _buttonColliders[b] = button->GetComponent<engine::Collider2D>();
    _buttonHiddenX[b] = button->GetTransform()->Position().x;
    SetButtonTouch(static_cast<int>(b), false);
  }
  if (GameObject* copy = objCopyImage.Get()) _sprCopyRender = copy->GetComponent<engine::SpriteRenderer>();
  if (common::UIButton* back = btnBack.Get()) back->onComplete.AddListener(this, [this] { OnBack(); });
}

// Stores three listener ids for each leaf that exists, in the order clicked, completed, image.
// OnDisable finds them again by position alone, so both methods have to keep the same order and
// step.
void BookManager::OnEnable() {
  for (const engine::Ref<PageController>& ref : _pages) {
    PageController* page = ref.Get();
    if (!page) continue;
    _listeners.push_back(
        page->onPageClicked.AddListener([this](int i, EPage side) { OnPageClicked(i, side); }));
    _listeners.push_back(
        page->onPageCompleted.AddListener([this](int i, EPage side) { OnPageComplete(i, side); }));
    _listeners.push_back(
        page->onImageClicked.AddListener([this](engine::SpriteRenderer* r, const std::string& name,
                                                engine::Vector2 p) { OnImageClicked(r, name, p); }));
  }
}

void BookManager::OnDisable() {
  size_t next = 0;
  for (const engine::Ref<PageController>& ref : _pages) {
    PageController* page = ref.Get();
    if (!page || next + 3 > _listeners.size()) continue;
    page->onPageClicked.RemoveListener(_listeners[next]);
    page->onPageCompleted.RemoveListener(_listeners[next + 1]);
    page->onImageClicked.RemoveListener(_listeners[next + 2]);
    next += 3;
  }
  _listeners.clear();
}

// The order matters. Only active leaves are asked for the new drawing, and the slot's position
// becomes its drop target, so SetPageStatus has to lay out the spread first. Presenting locks the
// leaves, and a later SetPageTouchEnable would unlock them under the large view.
void BookManager::Start() {
  AudioManager::Instance()->PlayBGM(MUSIC, true, 1);
  SetPageStatus();
  SetPageTouchEnable(true);
  SetButtonStatus();
  if (GameData::SaveNewImage) {
    bool presented = false;
    for (const engine::Ref<PageController>& ref : _pages) {
      PageController* page = ref.Get();
      if (page && page->GetGameObject()->ActiveSelf() && page->SendNewImageData()) presented = true;
    }
    // The newest drawing is not in the book (deleted meanwhile, its save failed): nothing to present,
    // and a flag left set would keep the back button from leaving.
    if (!presented) {
      engine::Log::Warning("book: the new drawing {} is not among the saved ones",
                           GameData::GetLastImageName());
      GameData::SaveNewImage = false;
    }
  }
  if (common::ScreenExtension* screen = common::ScreenEffectManager::Instance()->Extension.Get()) {
    if (screen->IsFadeActive())
      screen->FadeOut({}, {});
    else if (screen->IsLoadingSpriteActive())
      screen->HideLoadingSprite(0);
  }
  native::AdmobController::ShowBannerAds();
}

engine::Camera* BookManager::MainCamera() const {
  return engine::Camera::main();
}

PageController* BookManager::Page(int index) const {
  return index >= 0 && index < PageController::LEAF_COUNT ? _pages[static_cast<size_t>(index)].Get()
                                                          : nullptr;
}

void BookManager::SetActive(int page, bool active) {
  if (PageController* p = Page(page)) p->GetGameObject()->SetActive(active);
}

// Picks the open spread from the number of drawings n. Leaf 0 holds two, on its back; leaves 1 to
// 4 hold four each, two per face; leaf 5 holds the last two. Leaf 0 gets no side here because
// SetBasePageData has already laid it on the left.
void BookManager::SetPageStatus() {
  const int n = Util::GetSketchbookFileSize();
  _imgCount = n;
  for (int i = 0; i < PageController::LEAF_COUNT; ++i) SetActive(i, false);
  auto side = [this](int page, EPage s) {
    if (PageController* p = Page(page)) p->SetPage(s);
  };
  auto leftUpTo = [&](int last) {
    for (int i = 1; i <= last; ++i) side(i, EPage::Left);
  };
  if (n <= 2) {
    SetActive(0, true);
  } else if (n <= 14) {
    // Leaf s holds the newest drawing; until its back is reached the leaf before it stays open on the left.
    const int s = (n - 3) / 4 + 1;
    // The first count at which leaf s has a drawing on its back. For n = 8, s is 2 and backStart
    // 9: leaf 1 lies on the left, leaf 2 on the right with drawings 7 and 8 on its front. For n =
    // 9 leaf 2 lies on the left and leaf 1 is closed.
    const int backStart = 4 * s + 1;
    SetActive(s - 1, n < backStart);
    SetActive(s, true);
    leftUpTo(s - 1);
    side(s, n < backStart ? EPage::Right : EPage::Left);
  } else if (n <= 16) {
    SetActive(3, true);
    SetActive(4, true);
    leftUpTo(3);
    side(4, EPage::Right);
  } else {
    // From 17 drawings on, leaf 4 shows its back and leaf 5 is opened too, even while it is empty:
    // its own drawings begin with the 19th.
    SetActive(4, true);
    SetActive(5, true);
    leftUpTo(4);
    side(5, EPage::Right);
  }
}

// Overrules the spread chosen by SetPageStatus, so that the book stays open where a drawing was
// deleted. With _startPageForLoading = 2, leaves 2 and 3 are active, 0 to 2 lie on the left and 3
// to 5 on the right.
void BookManager::LoadPageStage() {
  for (int i = 0; i < PageController::LEAF_COUNT; ++i) {
    SetActive(i, i == _startPageForLoading || i == _startPageForLoading + 1);
    if (PageController* p = Page(i)) p->SetPage(i > _startPageForLoading ? EPage::Right : EPage::Left);
  }
}

void BookManager::SetPageTouchEnable(bool enable) {
  for (int i = 0; i < PageController::LEAF_COUNT; ++i) {
    PageController* p = Page(i);
    if (!p) continue;
    p->SetUseTouchDrag(i >= 1 && i <= 4 && p->GetGameObject()->ActiveSelf());
    p->SetBookCollider(enable);
    p->SetShowPopup(!enable);
  }
}

void BookManager::SetPageImageEnable(bool enable) {
  for (const engine::Ref<PageController>& ref : _pages) {
    if (PageController* p = ref.Get()) p->SetBookCollider(enable);
  }
}

// Only open leaves count. One on the right can turn over if its back has a drawing, one on the
// left can turn back if its front has one. Leaf 0 has no front drawings, so the backward arrow
// hides there. The forward turn belongs to the left arrow.
void BookManager::SetButtonStatus() {
  bool forward = false, backward = false;
  for (const engine::Ref<PageController>& ref : _pages) {
    const PageController* p = ref.Get();
    if (!p || !p->GetGameObject()->ActiveSelf()) continue;
    if (p->eCurrentPage == EPage::Right && p->hasImageBack) forward = true;
    if (p->eCurrentPage == EPage::Left && p->hasImageFront) backward = true;
  }
  StartLeftButtonAnimation(!forward);
  StartRightButtonAnimation(!backward);
}

void BookManager::StartLeftButtonAnimation(bool isHide) {
  MoveButton(BtnLeft, isHide);
}

void BookManager::StartRightButtonAnimation(bool isHide) {
  MoveButton(BtnRight, isHide);
}

// Slides one arrow in or out; it takes touches only after arriving. The target comes from the
// stored hidden x, not the current position, so a reversed move still ends exactly: a left arrow
// hidden at -8 is shown at -6, a right one hidden at 8 at 6.
void BookManager::MoveButton(int button, bool isHide) {
  const auto b = static_cast<size_t>(button);
  GameObject* go = objButtons[b].Get();
  // Judged by where the button is going, so that a show asked for while it slides away still counts.
  if (!go || _buttonShown[b] != isHide) return;
  _buttonShown[b] = !isHide;
  // Stops the opposite move, whose closing callback would otherwise switch off an arrow being
  // shown or give touches to one being hidden.
  _buttonMoves[b].Kill();
  if (!isHide) go->SetActive(true);
  SetButtonTouch(button, false);
  // The left arrow hides to the left, the right one to the right.
  const float outward = button == BtnLeft ? -1.0f : 1.0f;
  const float x = isHide ? _buttonHiddenX[b] : _buttonHiddenX[b] - outward * BUTTON_TRAVEL;
  engine::Ref<GameObject> ref(go);
  engine::Sequence move = TweenManager::Default().NewSequence().SetTarget(engine::TargetOf(*this));
  move.Append(
      engine::DOMoveX(*go->GetTransform(), x, BUTTON_MOVE_DURATION).SetEase(engine::EEase::InOutBack));
  if (isHide) {
    move.AppendCallback([ref] {
      if (GameObject* g = ref.Get()) g->SetActive(false);
    });
  } else {
    if (button == BtnLeft) move.AppendInterval(TOUCH_UNLOCK_DELAY);
    move.AppendCallback([this, button] { SetButtonTouch(button, true); });
  }
  _buttonMoves[b] = move;
}

void BookManager::SetButtonTouch(int button, bool enable) {
  if (engine::Collider2D* area = _buttonColliders[static_cast<size_t>(button)].Get())
    area->SetEnabled(enable);
}

void BookManager::SetDragAreas(bool enable) {
  for (const engine::Ref<engine::Collider2D>& ref : colliderPageDragAreas) {
    if (engine::Collider2D* area = ref.Get()) area->SetEnabled(enable);
  }
}

void BookManager::OnRightButtonClicked() {
  TurnByArrow(EPage::Right);
}

void BookManager::OnLeftButtonClicked() {
  TurnByArrow(EPage::Left);
}

// The side is that of the leaf to turn: ButtonRight passes Right and turns over the leaf lying
// there. Drag areas stay off until the delay in OnPageComplete has passed.
void BookManager::TurnByArrow(EPage side) {
  SetDragAreas(false);
  StartLeftButtonAnimation(true);
  StartRightButtonAnimation(true);
  for (const engine::Ref<PageController>& ref : _pages) {
    PageController* p = ref.Get();
    if (p && p->GetGameObject()->ActiveSelf() && p->eCurrentPage == side) {
      p->MovePageAnimation();
      // Stops after one leaf. MovePageAnimation has just raised OnPageClicked, which may have
      // opened the next leaf on the same side, and going on would turn that one too.
      return;
    }
  }
}

// Runs as a turn begins, by drag or by arrow, with the side the leaf is leaving. _isDragging keeps
// the other open leaf from starting a turn and blocks the arrows and the large view until
// OnPageComplete clears it.
void BookManager::OnPageClicked(int index, EPage side) {
  _isDragging = true;
  if (PageController* p = Page(index)) p->SetPageSortingOrder(PageController::TURNING_ORDER);
  // The leaf under the one that turns comes into view.
  const int under = side == EPage::Right ? index + 1 : index - 1;
  if (PageController* p = Page(under); p && p->hasImage) p->GetGameObject()->SetActive(true);
  SetPageImageEnable(false);
}

// Here side is where the leaf came to rest, so the neighbour it now covers is closed. This also
// suits a drag let go early: leaf 2 lifted from the right opened leaf 3, falls back to the right,
// and leaf 3 closes again.
void BookManager::OnPageComplete(int index, EPage side) {
  SetActive(side == EPage::Right ? index + 1 : index - 1, false);
  SetPageTouchEnable(true);
  SetButtonStatus();
  // Touches come back half a second after the leaf has settled. An arrow press sets _isTouchBlock,
  // and this callback is the only place that releases it.
  TweenManager::Default()
      .DelayedCall(TOUCH_UNLOCK_DELAY,
                   [this] {
                     SetPageImageEnable(true);
                     _isTouchBlock = false;
                     _isDragging = false;
                     SetDragAreas(true);
                   })
      .SetTarget(engine::TargetOf(*this));
}

// Lifts a copy of the drawing, so the slot itself stays on its leaf with its renderer hidden until
// RestoreAfterView. The position argument counts only for a freshly saved drawing; after a tap the
// copy returns to the slot's own position.
void BookManager::OnImageClicked(engine::SpriteRenderer* renderer, const std::string& name,
                                 engine::Vector2 position) {
  // Also while the last large view is still closing: the copy is still in use.
  if (_isTouchBlock || _isDragging || _isAnimating || !renderer) return;
  engine::SpriteRenderer* copy = _sprCopyRender.Get();
  if (!copy) return;
  SetDragAreas(false);
  for (const engine::Ref<PageController>& ref : _pages) {
    if (PageController* p = ref.Get()) {
      p->SetBookCollider(false);
      p->SetShowPopup(true);
    }
  }
  SetButtonTouch(BtnLeft, false);
  SetButtonTouch(BtnRight, false);

  _strImageFile = name;
  _sprRenderFromBook = renderer;
  renderer->SetEnabled(false);
  engine::Transform* slot = renderer->GetTransform();
  const Vector3 at = slot->Position();
  // The slot's size on screen, whichever way its leaf is turned.
  const Vector3 lossy = slot->LossyScale();
  _imgScale = {std::abs(lossy.x), std::abs(lossy.y), 1};
  copy->SetSprite(renderer->sprite());
  copy->SetSortingOrder(COPY_ORDER);
  engine::Transform* copyTransform = copy->GetTransform();
  copyTransform->SetPosition({at.x, at.y, 0});
  copyTransform->SetLocalScale(_imgScale);
  copy->GetGameObject()->SetActive(true);
  if (GameData::SaveNewImage) {
    _imgPosition = {position.x, position.y, 0};
  } else {
    _imgPosition = {at.x, at.y, 0};
    AudioManager::Instance()->PlayEffect(SELECT_SOUND);
  }
  // The copy grows to 1.82 and reaches the origin at 0.2 s, rests for 0.1 s and settles to 1.72 by
  // 0.4 s. The pop-up opens at 0.3 s, as the settling starts.
  TweenManager::Default()
      .NewSequence()
      .SetTarget(engine::TargetOf(*this))
      .Append(engine::DOScale(*copyTransform, LIFT_SCALE, LIFT_DURATION))
      .Join(engine::DOMove(*copyTransform, {0, 0, 0}, LIFT_DURATION))
      .AppendInterval(0.1f)
      .Append(engine::DOScale(*copyTransform, VIEW_SCALE, 0.1f))
      .InsertCallback(0.3f, [this] { ShowPopUp(); });
}

void BookManager::SetPopUpButtons(bool active) {
  for (const auto* button : {&objPopUpClose, &objPopUpTrash}) {
    if (GameObject* go = button->Get()) {
      go->SetActive(active);
      if (active) go->GetTransform()->SetLocalScale({0, 0, 1});
    }
  }
}

void BookManager::SetBackButton(bool enable) {
  if (common::UIButton* back = btnBack.Get()) back->GetGameObject()->SetActive(enable);
}

// A tapped drawing gets the close and trash buttons, grown from scale 0, and waits for the user. A
// new drawing gets no buttons and is closed by a timer.
void BookManager::ShowPopUp() {
  SetBackButton(false);
  _isShowPopUp = true;
  const bool newDrawing = GameData::SaveNewImage;
  if (GameObject* backdrop = objPopUpBack.Get()) {
    backdrop->SetActive(true);
    if (auto* renderer = backdrop->GetComponent<engine::SpriteRenderer>()) {
      renderer->SetAlpha(0);
      engine::DOFade(*renderer, BACKDROP_ALPHA, 0.1f);
    }
  }
  SetPopUpButtons(!newDrawing);
  if (newDrawing) {
    TweenManager::Default()
        .DelayedCall(NEW_DRAWING_SHOWN, [this] { OnPopUpCloseClicked(); })
        .SetTarget(engine::TargetOf(*this));
    return;
  }
  for (const auto* button : {&objPopUpClose, &objPopUpTrash}) {
    if (GameObject* go = button->Get()) {
      TweenManager::Default()
          .NewSequence()
          .SetTarget(engine::TargetOf(*this))
          .Append(engine::DOScale(*go->GetTransform(), BUTTON_POP, 0.2f))
          .Append(engine::DOScale(*go->GetTransform(), 1, 0.1f));
    }
  }
}

// Fades the backdrop and calls then once the buttons are gone. Both shrink for 0.1 + 0.2 s, so the
// end of the trash button's sequence serves for both. A new drawing has no buttons, and then runs
// before this call returns.
void BookManager::HidePopUp(bool isClose, std::function<void()> then) {
  if (GameObject* backdrop = objPopUpBack.Get()) {
    if (auto* renderer = backdrop->GetComponent<engine::SpriteRenderer>()) engine::DOFade(*renderer, 0, 0.1f);
  }
  auto finish = [this, then = std::move(then)] {
    if (then) then();
    _isShowPopUp = false;
    SetBackButton(true);
  };
  if (GameData::SaveNewImage) {
    if (isClose) AudioManager::Instance()->PlayEffect(STICK_SOUND);
    finish();
    return;
  }
  GameObject* close = objPopUpClose.Get();
  GameObject* trash = objPopUpTrash.Get();
  if (close) {
    TweenManager::Default()
        .NewSequence()
        .SetTarget(engine::TargetOf(*this))
        .Append(engine::DOScale(*close->GetTransform(), BUTTON_POP, 0.1f))
        .Append(engine::DOScale(*close->GetTransform(), 0, 0.2f));
  }
  if (!trash) {
    finish();
    return;
  }
  TweenManager::Default()
      .NewSequence()
      .SetTarget(engine::TargetOf(*this))
      .Append(engine::DOScale(*trash->GetTransform(), BUTTON_POP, 0.1f))
      .Append(engine::DOScale(*trash->GetTransform(), 0, 0.2f))
      .OnComplete(std::move(finish));
}

// Common end of closing and deleting, undoing what OnImageClicked locked. An arrow gets its
// touches back only if it is shown. _isAnimating is cleared last, after the copy is free to be
// lifted again.
void BookManager::RestoreAfterView() {
  SetPageImageEnable(true);
  for (const engine::Ref<PageController>& ref : _pages) {
    if (PageController* p = ref.Get()) p->SetShowPopup(false);
  }
  SetButtonTouch(BtnLeft, _buttonShown[BtnLeft]);
  SetButtonTouch(BtnRight, _buttonShown[BtnRight]);
  SetDragAreas(true);
  // After a delete this slot may hold another drawing or none. It is enabled all the same, or a
  // drawing loaded into it would stay invisible.
  if (engine::SpriteRenderer* slot = _sprRenderFromBook.Get()) slot->SetEnabled(true);
  _sprRenderFromBook.Reset();
  if (engine::SpriteRenderer* copy = _sprCopyRender.Get()) {
    copy->SetSprite(nullptr);
    copy->GetGameObject()->SetActive(false);
  }
  _isPressCancel = false;
  _isPressTrash = false;
  _isAnimating = false;
}

// Reached from the close button, the back key and the timer of a new drawing. _isAnimating stays
// set through the buttons' exit and the drop, so neither a second close nor another lift can start
// meanwhile.
void BookManager::OnPopUpCloseClicked() {
  _isAnimating = true;
  HidePopUp(true, [this] {
    if (GameObject* backdrop = objPopUpBack.Get()) backdrop->SetActive(false);
    SetPopUpButtons(false);
    engine::SpriteRenderer* copy = _sprCopyRender.Get();
    if (!copy) return;
    engine::Transform* t = copy->GetTransform();
    TweenManager::Default()
        .NewSequence()
        .SetTarget(engine::TargetOf(*this))
        .Append(engine::DOMove(*t, _imgPosition, DROP_DURATION))
        .Join(engine::DOScale(*t, _imgScale, DROP_DURATION))
        .OnComplete([this] {
          RestoreAfterView();
          // Cleared only after the drawing has landed, because the back key and AfterAd read the
          // flag as a sign that a presentation is still running.
          if (GameData::SaveNewImage) {
            GameData::SaveNewImage = false;
            SetPageTouchEnable(true);
          }
        });
  });
}

// Deletes the file and reloads all leaves, since each loads its drawings by their position in the
// list. The copy stays visible meanwhile and shrinks away over the new spread.
void BookManager::OnPopUpTrashClicked() {
  _isAnimating = true;
  HidePopUp(false, [this] {
    if (GameObject* backdrop = objPopUpBack.Get()) backdrop->SetActive(false);
    SetPopUpButtons(false);
    Util::DeleteImageFile(_strImageFile);
    int first = 0;
    while (first < PageController::LEAF_COUNT - 1 &&
           !(Page(first) && Page(first)->GetGameObject()->ActiveSelf()))
      ++first;
    const PageController* firstPage = Page(first);
    // The count is taken before the leaves are reloaded. Three drawings mean two on the front and
    // one on the back, which is blank after the delete, so the book opens a leaf earlier: if leaf
    // 2 is first and holds three, the start is 1 and leaf 2 shows its front. Leaf 0 holds at most
    // two, so the start does not go below 0.
    _startPageForLoading = firstPage && firstPage->ImageCount() == LAST_OF_A_BACK ? first - 1 : first;
    for (const engine::Ref<PageController>& ref : _pages) {
      if (PageController* p = ref.Get()) {
        p->SetBasePageData();
        p->SetImages();
      }
    }
    SetPageStatus();
    LoadPageStage();
    SetPageTouchEnable(true);
    SetButtonStatus();
    engine::SpriteRenderer* copy = _sprCopyRender.Get();
    if (!copy) {
      RestoreAfterView();
      return;
    }
    engine::DOScale(*copy->GetTransform(), DELETE_SHRINK, 0.2f).OnComplete([this] { RestoreAfterView(); });
  });
}

// Growing back to full size is what clears _isAnimating after a press was released away from the
// button; shrinking on a press leaves the flag alone.
void BookManager::PopUpButtonScaleAnimation(bool isClose, bool isDown) {
  GameObject* go = (isClose ? objPopUpClose : objPopUpTrash).Get();
  if (!go) return;
  engine::Tween scale = engine::DOScale(*go->GetTransform(), isDown ? PRESSED_SCALE : 1, PRESS_DURATION);
  if (!isDown) scale.OnComplete([this] { _isAnimating = false; });
}

// A button anywhere among the hits wins. Otherwise the first hit's name is returned, or an empty
// string when the point touches nothing.
std::string BookManager::CheckColliderTouch(engine::Vector2 worldPoint) const {
  // The buttons lie over the book.
  const std::vector<engine::Collider2D*> hits = engine::Physics2D::OverlapPointAll(worldPoint);
  for (const engine::Collider2D* hit : hits) {
    const std::string& name = hit->GetGameObject()->Name();
    for (const char* button : {BUTTON_RIGHT, BUTTON_LEFT, BTN_POPUP_CLOSE, BTN_POPUP_TRASH})
      if (name == button) return name;
  }
  return hits.empty() ? std::string() : hits.front()->GetGameObject()->Name();
}

// A back key release takes the whole frame, and the pointer is skipped. Down is handled before up,
// so a press and release within one frame still work as a click on a pop-up button.
void BookManager::Update() {
  if (engine::Input::GetBackKeyUp()) {
    if (_isShowPopUp && !GameData::SaveNewImage && !_isAnimating) OnPopUpCloseClicked();
    return;
  }
  const bool down = _pointer.Down() && !_pointer.OverUI();
  const bool up = _pointer.Up();
  if (!down && !up) return;
  engine::Camera* camera = MainCamera();
  if (!camera) return;
  const engine::Vector2 screen = _pointer.Position();
  const Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
  const std::string hit = CheckColliderTouch({world.x, world.y});
  if (down) OnPointerDown(hit);
  if (up) OnPointerUp(hit);
}

void BookManager::OnPointerDown(const std::string& hit) {
  if (_isDragging || _isAnimating || _isTouchBlock) return;
  if ((hit == BUTTON_RIGHT || hit == BUTTON_LEFT) && !_isShowPopUp) {
    _isTouchBlock = true;
    AudioManager::Instance()->PlayEffect(TURN_SOUND);
    if (hit == BUTTON_RIGHT)
      OnRightButtonClicked();
    else
      OnLeftButtonClicked();
  } else if (hit == BTN_POPUP_CLOSE && !_isPressCancel) {
    _isPressCancel = true;
    AudioManager::Instance()->PlayEffect(CLOSE_SOUND);
    PopUpButtonScaleAnimation(true, true);
  } else if (hit == BTN_POPUP_TRASH && !_isPressTrash) {
    _isPressTrash = true;
    AudioManager::Instance()->PlayEffect(TRASH_SOUND);
    PopUpButtonScaleAnimation(false, true);
  }
}

// A pop-up button acts on release, and only with the pointer still on it; elsewhere it grows back.
// The first branch sets _isAnimating, so close and trash cannot both run in one call.
void BookManager::OnPointerUp(const std::string& hit) {
  if (_isDragging) return;
  if (_isPressCancel && !_isAnimating) {
    _isAnimating = true;
    if (hit == BTN_POPUP_CLOSE) {
      OnPopUpCloseClicked();
    } else {
      _isPressCancel = false;
      PopUpButtonScaleAnimation(true, false);
    }
  }
  if (_isPressTrash && !_isAnimating) {
    _isAnimating = true;
    if (hit == BTN_POPUP_TRASH) {
      OnPopUpTrashClicked();
    } else {
      _isPressTrash = false;
      PopUpButtonScaleAnimation(false, false);
    }
  }
}

void BookManager::OnBack() {
  AudioManager::Instance()->StopAll();
  engine::Ref<BookManager> self(this);
  native::AdmobController::ShowInterstitialAds([self] {
    if (BookManager* book = self.Get()) book->AfterAd();
  });
}

// Checked once the ad is done: with the large view open or a new drawing still being presented,
// the screen stays.
void BookManager::AfterAd() {
  if (_isShowPopUp || GameData::SaveNewImage) return;
  native::AdmobController::HideBannerAds();
  Util::Instance()->MoveToScene(GameData::EScene::Category, Util::ELoadingType::FadeInOut);
}

}  // namespace tulvi::game::sketchbook
