/*
 * Turns one leaf of the book and shows the drawings that belong to it. Drags and arrow turns share
 * MovingPage, which converts a pointer x into an angle: a drag feeds it from Update, an arrow from
 * a tween that imitates a pointer. Both end in FinishTurn, which lays the leaf flat and tells the
 * book manager. SetBasePageData has to run before SetImages, because it sets the range to load and
 * empties the slots. _isMovingEnd and _showPopup make Update ignore the pointer meanwhile.
 */
#include "game/sketchbook/book/page_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/camera.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/component_tweens.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "game/common/game_data.h"
#include "game/common/util.h"
#include "game/input/screen_pointer.h"
#include "game/sketchbook/book/book_manager.h"

namespace tulvi::game::sketchbook {

using common::GameData;
using engine::GameObject;
using engine::TweenManager;

namespace {

constexpr int LAST_LEAF = PageController::LEAF_COUNT - 1;
constexpr int FIRST_RANGE_END = 2;
constexpr int DRAWINGS_PER_LEAF = 4;
constexpr int DRAWINGS_PER_FACE = 2;
constexpr int MAX_DRAWINGS = 20;
// The view's centre line in reference pixels.
constexpr float CENTRE_X = 640;
// The arrow buttons' turn: a pointer swept across the 1280-pixel reference view.
constexpr float ARROW_RIGHT_FROM = 1140, ARROW_RIGHT_TO = 50, ARROW_LEFT_FROM = 100, ARROW_LEFT_TO = 1140;
// Takes the place of the x where a drag began, measured from the centre line. The sweep starts
// outside it and ends beyond its mirror point, so the leaf moves only while the imitated pointer
// is between 640 + 434 = 1074 and 640 - 434 = 206.
constexpr float ARROW_REFERENCE = 434;
// The squeeze of a leaf standing upright.
constexpr float UPRIGHT_SQUEEZE = 0.6f;

}  // namespace

void PageController::Awake() {
  _sortingGroup = GetGameObject()->GetComponent<engine::SortingGroup>();
  if (engine::SortingGroup* group = _sortingGroup.Get()) _defaultSortingOrder = group->sortingOrder();
  _spriteRenderers.clear();
  for (const engine::Ref<GameObject>& image : objImages) {
    GameObject* go = image.Get();
    _spriteRenderers.emplace_back(go ? go->GetComponent<engine::SpriteRenderer>() : nullptr);
  }
  SetBasePageData();
  SetImages();
}

// Returns the leaf to its starting state. The running turn is killed first, as it would go on
// writing the angle. Leaf 0 starts on the left with its back showing; the others start on the
// right, and all but leaf 1 keep both faces off until SetPage shows one.
void PageController::SetBasePageData() {
  _turn.Kill();
  if (pageIndex == 0) {
    _sprStartIndex = 0;
    _sprEndIndex = FIRST_RANGE_END;
    _useTouchDrag = false;
    if (GameObject* front = objFront.Get()) front->SetActive(false);
    if (GameObject* back = objBack.Get()) back->SetActive(true);
    SetAngle(180);
    eCurrentPage = EPage::Left;
  } else {
    // Counted from 0, leaf 1 takes drawings 2 to 5 and leaf 4 takes 14 to 17. Leaf 5 starts at 18
    // and is cut off at 20, so it gets two.
    _sprStartIndex = FIRST_RANGE_END + DRAWINGS_PER_LEAF * (pageIndex - 1);
    _sprEndIndex = std::min(_sprStartIndex + DRAWINGS_PER_LEAF, MAX_DRAWINGS);
    _useTouchDrag = pageIndex != LAST_LEAF;
    if (GameObject* back = objBack.Get()) back->SetActive(false);
    if (GameObject* front = objFront.Get()) front->SetActive(pageIndex == 1);
    SetAngle(0);
    eCurrentPage = EPage::Right;
  }
  GetTransform()->SetLocalScale({1, 1, 1});
  ClearSlots();
}

void PageController::ClearSlots() {
  _sprites.clear();
  for (const engine::Ref<engine::SpriteRenderer>& ref : _spriteRenderers) {
    if (engine::SpriteRenderer* renderer = ref.Get()) renderer->SetSprite(nullptr);
  }
  SetBookCollider(false);
  for (const engine::Ref<GameObject>& edge : objEdges) {
    if (GameObject* go = edge.Get()) go->SetActive(false);
  }
}

void PageController::SetImages() {
  _sprites = common::Util::GetSketchbookSprites(_sprStartIndex, _sprEndIndex);
  if (_sprites.size() > _spriteRenderers.size()) _sprites.resize(_spriteRenderers.size());
  for (size_t k = 0; k < _sprites.size(); ++k) {
    engine::SpriteRenderer* renderer = _spriteRenderers[k].Get();
    if (!renderer) continue;
    // An unreadable file keeps its place as an empty frame; the rest of the book works.
    renderer->SetSprite(_sprites[k]);
    if (k < objEdges.size()) {
      if (GameObject* edge = objEdges[k].Get()) edge->SetActive(true);
    }
    if (!_sprites[k]) continue;
    GameObject* picture = renderer->GetGameObject();
    auto* area = picture->GetComponent<engine::BoxCollider2D>();
    if (!area) area = picture->AddComponent<engine::BoxCollider2D>();
    area->FitToSprite();
    area->SetEnabled(true);
    // CheckColliderTouch matches this name and passes it on, and the trash button later deletes
    // the file by it.
    picture->SetName(_sprites[k]->name);
  }
  const int count = static_cast<int>(_sprites.size());
  // Two drawings fill the front, so a third is the first on the back. Leaf 0 uses its back only.
  // An unreadable file counts as well, since it keeps its slot.
  hasImage = count > 0;
  hasImageFront = hasImage && pageIndex != 0;
  hasImageBack = pageIndex == 0 ? hasImage : count > DRAWINGS_PER_FACE;
}

void PageController::SetBookCollider(bool enable) {
  for (const engine::Ref<engine::SpriteRenderer>& ref : _spriteRenderers) {
    engine::SpriteRenderer* renderer = ref.Get();
    if (!renderer) continue;
    // Only a slot that shows a drawing takes touches; an empty one leaves them to the page under it.
    if (auto* area = renderer->GetGameObject()->GetComponent<engine::BoxCollider2D>())
      area->SetEnabled(enable && renderer->sprite());
  }
}

void PageController::SetAngle(float degrees) {
  _angle = degrees;
  GetTransform()->SetLocalEulerAngles({0, degrees, 0});
}

void PageController::ShowFaces(bool front) {
  if (GameObject* f = objFront.Get()) f->SetActive(front);
  if (GameObject* b = objBack.Get()) b->SetActive(!front);
}

// Narrows the leaf as it nears upright: the x scale is 1 when flat, 0.7 at 45 degrees and 0.4 at
// 90. Past upright the lean is counted back from 180, so 150 degrees gives 30 and a scale of 0.8.
void PageController::SetScale() {
  // Edge on at exactly 90 degrees, where either face is invisible: the back, so that a leaf let go there
  // and falling to the left shows the right one.
  ShowFaces(_angle < 90);
  const float lean = _angle < 90 ? _angle : 180 - _angle;
  engine::Transform* t = GetTransform();
  const engine::Vector3 scale = t->LocalScale();
  t->SetLocalScale({std::abs(lean / -90.0f * UPRIGHT_SQUEEZE + 1), scale.y, scale.z});
}

// A full turn takes the pointer from its start x0 to the mirror point -x0. With x0 = 400 and no
// head start, x = 0 gives 90 degrees and x = -400 gives 180. From the left, x0 = -400 gives 90 at
// x = 0 and 0 at x = 400. A pointer pulled back behind x0 leaves the angle as it was.
void PageController::MovingPage(float referenceX) {
  const float x = referenceX - CENTRE_X;
  const float x0 = _firstInputX;
  const float i = static_cast<float>(_interpolationTouchX);
  float angle = 0;
  if (_ePage == EPage::Right) {
    if (x > x0) return;
    angle = std::min((x0 - x) / x0 * 90 + i, 180.0f);
  } else {
    if (x < x0) return;
    angle = std::max((1 - (x0 - x) / (2 * x0)) * 180 - i, 0.0f);
  }
  SetAngle(angle);
  SetScale();
}

// Lets the leaf fall to the nearer side. The limit is the same 90 degrees as in SetScale, so the
// fall does not cross upright and the visible face can stay; the width is tweened back to 1
// alongside.
void PageController::MovingEnd() {
  _isMovingEnd = true;
  const EPage side = _angle >= 90 ? EPage::Left : EPage::Right;
  const float target = side == EPage::Left ? 180 : 0;
  engine::Ref<PageController> self(this);
  _turn = TweenManager::Default()
              .Virtual<float>(_angle, target, TURN_END_DURATION,
                              [self](const float& a) {
                                if (PageController* page = self.Get()) page->SetAngle(a);
                              })
              .SetTarget(engine::TargetOf(*this))
              .OnComplete([self, side] {
                if (PageController* page = self.Get()) page->FinishTurn(side);
              });
  engine::DOScaleX(*GetTransform(), 1, TURN_END_DURATION);
}

// SetPage goes before the event, because the book manager reads eCurrentPage to decide on the
// arrows. _isMovingEnd stays set until the delay ends, so this leaf starts no new turn before
// then.
void PageController::FinishTurn(EPage side) {
  SetPage(side);
  GetTransform()->SetLocalScale({1, 1, 1});
  onPageCompleted.Invoke(pageIndex, side);
  engine::Ref<PageController> self(this);
  TweenManager::Default()
      .DelayedCall(TURN_LOCK_DURATION,
                   [self] {
                     PageController* page = self.Get();
                     if (!page) return;
                     if (page->_showPopup) {
                       page->SetBookCollider(true);
                       page->_showPopup = false;
                     }
                     page->_isMovingEnd = false;
                   })
      .SetTarget(engine::TargetOf(*this));
}

// Plays an arrow turn through the drag code, without a head start; _isMovingEnd keeps Update from
// reading the real pointer. The event is raised before the tween, so the neighbouring leaf is open
// when this one lifts.
void PageController::MovePageAnimation() {
  _interpolationTouchX = 0;
  _isMovingEnd = true;
  const EPage side = eCurrentPage;
  const bool right = side == EPage::Right;
  _firstInputX = right ? ARROW_REFERENCE : -ARROW_REFERENCE;
  onPageClicked.Invoke(pageIndex, side);
  engine::Ref<PageController> self(this);
  _turn = TweenManager::Default()
              .Virtual<float>(right ? ARROW_RIGHT_FROM : ARROW_LEFT_FROM,
                              right ? ARROW_RIGHT_TO : ARROW_LEFT_TO, ARROW_TURN_DURATION,
                              [self, side](const float& x) {
                                PageController* page = self.Get();
                                if (!page) return;
                                page->_ePage = side;
                                page->MovingPage(x);
                              })
              .SetTarget(engine::TargetOf(*this))
              .OnComplete([self, right] {
                if (PageController* page = self.Get()) page->FinishTurn(right ? EPage::Left : EPage::Right);
              });
}

// The hits can include pictures of other leaves, so a drawing counts only if it sits in one of
// this leaf's slots. A page area is remembered while the search goes on, since a drawing later in
// the hits still wins.
EPage PageController::CheckColliderTouch(engine::Vector2 worldPoint) {
  // A drawing lies on its page: where both are under the finger, the drawing is what it touches.
  EPage page = EPage::Nothing;
  for (engine::Collider2D* hit : engine::Physics2D::OverlapPointAll(worldPoint)) {
    GameObject* go = hit->GetGameObject();
    const std::string& name = go->Name();
    if (page == EPage::Nothing && name == BOOK_RIGHT) page = EPage::Right;
    if (page == EPage::Nothing && name == BOOK_LEFT) page = EPage::Left;
    const int slot = SlotOf(go);
    if (slot < 0 || name.find(IMAGE_NAME_PART) == std::string::npos) continue;
    engine::SpriteRenderer* renderer = _spriteRenderers[static_cast<size_t>(slot)].Get();
    if (!renderer || !renderer->sprite()) continue;
    _sprRenderClicked = renderer;
    _strImageClicked = name;
    return EPage::Image;
  }
  return page;
}

int PageController::SlotOf(const GameObject* picture) const {
  for (size_t k = 0; k < _spriteRenderers.size(); ++k) {
    const engine::SpriteRenderer* renderer = _spriteRenderers[k].Get();
    if (renderer && renderer->GetGameObject() == picture) return static_cast<int>(k);
  }
  return -1;
}

// On the left the order rises with pageIndex, so later leaves lie over earlier ones. On the right
// the leaf gets back the order read in Awake.
void PageController::SetPageSortingOrder() {
  SetPageSortingOrder(eCurrentPage == EPage::Right ? _defaultSortingOrder : pageIndex + _initSortingOrder);
}

void PageController::SetPageSortingOrder(int order) {
  if (engine::SortingGroup* group = _sortingGroup.Get()) group->SetSortingOrder(order);
}

int PageController::SortingOrder() const {
  const engine::SortingGroup* group = _sortingGroup.Get();
  return group ? group->sortingOrder() : 0;
}

void PageController::SetPage(EPage side) {
  eCurrentPage = side;
  SetAngle(side == EPage::Left ? 180 : 0);
  ShowFaces(side == EPage::Right);
  SetPageSortingOrder();
}

bool PageController::SendNewImageData() {
  if (!GameData::SaveNewImage) return false;
  const std::string newest = GameData::GetLastImageName();
  for (const engine::Ref<engine::SpriteRenderer>& ref : _spriteRenderers) {
    engine::SpriteRenderer* renderer = ref.Get();
    if (!renderer || !renderer->sprite() || renderer->sprite()->name != newest) continue;
    // The leaf already lies on its side, so the slot is where the drawing will drop back to.
    const engine::Vector3 p = renderer->GetTransform()->Position();
    onImageClicked.Invoke(renderer, newest, {p.x, p.y});
    return true;
  }
  return false;
}

void PageController::Update() {
  BookManager* owner = book.Get();
  if (_isMovingEnd || _showPopup || !owner || owner->IsTouchBlock()) return;
  input::ScreenPointer& pointer = owner->Pointer();
  // Both open leaves see the same press. The first to start a turn makes IsDragging true through
  // onPageClicked, which keeps the other out.
  if (pointer.Down() && !pointer.OverUI() && !_isDrag && !owner->IsDragging()) {
    engine::Camera* camera = owner->MainCamera();
    const engine::Vector2 screen = pointer.Position();
    const engine::Vector3 world =
        camera ? camera->ScreenToWorldPoint({screen.x, screen.y, 0}) : engine::Vector3{0, 0, 0};
    const EPage hit = camera ? CheckColliderTouch({world.x, world.y}) : EPage::Nothing;
    // A drag starts only on the side where the leaf lies, and a leaf on the right with an empty
    // back stays put.
    if (hit == EPage::Image) {
      SetBookCollider(false);
      _showPopup = true;
      onImageClicked.Invoke(_sprRenderClicked.Get(), _strImageClicked, {0, 0});
    } else if (hit == eCurrentPage && _useTouchDrag && !(hit == EPage::Right && !hasImageBack)) {
      const float x0 = pointer.ReferencePosition().x - CENTRE_X;
      // On the centre line itself the turn has no reference to measure against.
      if (std::abs(x0) >= MIN_DRAG_REFERENCE) {
        _interpolationTouchX = DRAG_HEAD_START;
        _firstInputX = x0;
        _ePage = hit;
        onPageClicked.Invoke(pageIndex, hit);
        _isDrag = true;
      }
    }
  }
  // A drag begun above continues here in the same frame: x still equals x0, so MovingPage moves
  // the leaf by the head start alone.
  if (!_isDrag) return;
  if (pointer.Up()) {
    _isDrag = false;
    MovingEnd();
  } else {
    MovingPage(pointer.ReferencePosition().x);
  }
}

}  // namespace tulvi::game::sketchbook
