#pragma once
// PageController: one leaf of the book of saved drawings. A leaf turns about the book's centre line (its
// own origin) between lying on the right (rotation 0, front face up) and on the left (180 degrees, back
// face up), and shows the drawings of its fixed range of positions in its picture slots: leaf 0 positions
// 0-1 on its back, leaves 1-4 four each (two a face), leaf 5 positions 18-19 on its front. A press on the
// half of the book it lies on starts a drag that turns it with the finger; a press on one of its drawings
// asks the book to lift it. The book (BookManager) listens to its three notifications; main thread.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"
#include "engine/tween/tween.h"

namespace tulvi::engine {
class GameObject;
class SortingGroup;
class SpriteRenderer;
}  // namespace tulvi::engine

namespace tulvi::game::sketchbook {

class BookManager;

// The side a leaf lies on, or what a touch hit.
enum class EPage : int32_t { Left = 0, Right = 1, Image = 2, Nothing = 3 };

class PageController : public engine::Component {
 public:
  static constexpr int LEAF_COUNT = 6;
  // The drag's reference point is this close to the centre line (reference pixels): no turn.
  static constexpr float MIN_DRAG_REFERENCE = 1.0f;
  // Degrees a drag turns the leaf at once, so that it visibly lifts.
  static constexpr int DRAG_HEAD_START = 10;
  static constexpr float TURN_END_DURATION = 0.5f;
  static constexpr float TURN_LOCK_DURATION = 0.5f;
  static constexpr float ARROW_TURN_DURATION = 0.8f;
  // Drawing order of a leaf lifted while it turns.
  static constexpr int TURNING_ORDER = 15;
  // Touch-area names.
  static constexpr const char* BOOK_RIGHT = "BookRight";
  static constexpr const char* BOOK_LEFT = "BookLeft";
  static constexpr const char* IMAGE_NAME_PART = "sketch_";

  // --- Notifications to the book ---
  // A turn begins: the leaf and the side it lies on.
  engine::Event<int, EPage> onPageClicked;
  // A turn ended: the leaf and the side it now lies on.
  engine::Event<int, EPage> onPageCompleted;
  // A drawing is to be lifted: its slot, its file name, where it is lifted from ((0, 0): the slot itself).
  engine::Event<engine::SpriteRenderer*, std::string, engine::Vector2> onImageClicked;

  // --- Scene references ---
  int pageIndex = 0;
  // The book this leaf belongs to: its pointer and whether it blocks touches.
  engine::Ref<BookManager> book;
  engine::Ref<engine::GameObject> objFront;
  engine::Ref<engine::GameObject> objBack;
  // One frame per slot, shown where a drawing is.
  std::vector<engine::Ref<engine::GameObject>> objEdges;
  // One picture per slot, in range order: the front's slots, then the back's.
  std::vector<engine::Ref<engine::GameObject>> objImages;

  // --- State read by the book ---
  bool hasImage = false;
  bool hasImageFront = false;
  bool hasImageBack = false;
  EPage eCurrentPage = EPage::Right;

  // Range, faces, rotation and side of a fresh leaf; every slot emptied.
  void SetBasePageData();
  // Loads the drawings of the leaf's range into its slots.
  void SetImages();
  // Switches the touch areas of the leaf's drawings.
  void SetBookCollider(bool enable);
  // The face turned up and the horizontal squeeze for the current angle.
  void SetScale();
  // Turns the leaf after the pointer at reference x (pixels from the view's left edge).
  void MovingPage(float referenceX);
  // The finger lifted: the leaf falls to the side it is nearer.
  void MovingEnd();
  // What a touch at a world point hits, for this leaf.
  EPage CheckColliderTouch(engine::Vector2 worldPoint);
  // Drawing order for the side it lies on (right: its own; left: later leaves above earlier ones).
  void SetPageSortingOrder();
  void SetPageSortingOrder(int order);
  // Lays the leaf on a side at once.
  void SetPage(EPage side);
  // An arrow button's turn: the leaf turns over to the other side by itself.
  void MovePageAnimation();
  // When the newest saved drawing is one of this leaf's, asks the book to present it; false otherwise.
  bool SendNewImageData();

  // --- For the book and tests ---
  bool UseTouchDrag() const { return _useTouchDrag; }
  void SetUseTouchDrag(bool use) { _useTouchDrag = use; }
  bool ShowPopup() const { return _showPopup; }
  void SetShowPopup(bool show) { _showPopup = show; }
  // The drawings loaded by the last SetImages (an unreadable file counts, as an empty slot).
  int ImageCount() const { return static_cast<int>(_sprites.size()); }
  float Angle() const { return _angle; }
  bool IsDragging() const { return _isDrag; }
  bool IsMovingEnd() const { return _isMovingEnd; }
  int SpriteStartIndex() const { return _sprStartIndex; }
  int SpriteEndIndex() const { return _sprEndIndex; }
  int SortingOrder() const;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void SetAngle(float degrees);
  void ShowFaces(bool front);
  void ClearSlots();
  // The rest after a turn: lying on side, scale 1, the book told, the order updated.
  void FinishTurn(EPage side);
  // The slot of a picture object of this leaf, or -1.
  int SlotOf(const engine::GameObject* picture) const;

  EPage _ePage = EPage::Right;
  float _firstInputX = 0;
  bool _isDrag = false;
  bool _isMovingEnd = false;
  std::vector<engine::Ref<engine::SpriteRenderer>> _spriteRenderers;
  std::vector<engine::SpritePtr> _sprites;
  engine::Ref<engine::SortingGroup> _sortingGroup;
  int _sprStartIndex = 0;
  int _sprEndIndex = 0;
  bool _useTouchDrag = true;
  int _initSortingOrder = 5;
  int _defaultSortingOrder = 0;
  int _interpolationTouchX = 0;
  engine::Ref<engine::SpriteRenderer> _sprRenderClicked;
  std::string _strImageClicked;
  bool _showPopup = false;
  // The leaf's turn about the vertical axis, degrees (0 right .. 180 left).
  float _angle = 0;
  engine::TweenRef _turn;
};

}  // namespace tulvi::game::sketchbook
