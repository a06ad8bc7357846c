#pragma once
// BookManager: the book of saved drawings. It opens the six leaves (PageController) at the spread of the
// newest drawing, turns them with two arrow buttons, lifts a tapped drawing into a large view with a close
// and a trash button (trash deletes its file and reloads the book), and, right after a drawing was saved,
// presents the new one: lifted for 2 s, then dropped into its place. Touches are found by the names of the
// touch areas under the pointer. The back button returns to the category screen. The scene builder fills
// the references; main thread.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/tween/sequence.h"
#include "game/input/screen_pointer.h"
#include "game/sketchbook/book/page_controller.h"

namespace tulvi::engine {
class Camera;
class Collider2D;
class GameObject;
class SpriteRenderer;
}  // namespace tulvi::engine

namespace tulvi::game::common {
class UIButton;
}

namespace tulvi::game::sketchbook {

class BookManager : public engine::Component {
 public:
  // objButtons: the arrow on the right (turns the left-lying leaf back) and the one on the left (turns the
  // right-lying leaf over).
  static constexpr int BtnRight = 0;
  static constexpr int BtnLeft = 1;
  // Touch-area names.
  static constexpr const char* BUTTON_RIGHT = "ButtonRight";
  static constexpr const char* BUTTON_LEFT = "ButtonLeft";
  static constexpr const char* BTN_POPUP_CLOSE = "BtnPopupClose";
  static constexpr const char* BTN_POPUP_TRASH = "BtnPopupTrash";
  // The large view.
  static constexpr float LIFT_DURATION = 0.2f;
  static constexpr float LIFT_SCALE = 1.82f;
  static constexpr float VIEW_SCALE = 1.72f;
  static constexpr float BACKDROP_ALPHA = 0.6f;
  static constexpr float NEW_DRAWING_SHOWN = 2.0f;
  static constexpr float DROP_DURATION = 0.3f;
  static constexpr int COPY_ORDER = 31;
  // World units an arrow moves to hide or show, and how long.
  static constexpr float BUTTON_TRAVEL = 2.0f;
  static constexpr float BUTTON_MOVE_DURATION = 0.5f;

  // --- Scene references ---
  engine::Ref<common::UIButton> btnBack;
  std::array<engine::Ref<engine::GameObject>, PageController::LEAF_COUNT> objPages;
  std::array<engine::Ref<engine::GameObject>, 2> objButtons;
  engine::Ref<engine::GameObject> objPopUpBack;
  engine::Ref<engine::GameObject> objPopUpClose;
  engine::Ref<engine::GameObject> objPopUpTrash;
  engine::Ref<engine::GameObject> objCopyImage;
  // "BookRight" and "BookLeft": where a press starts a leaf's drag.
  std::vector<engine::Ref<engine::Collider2D>> colliderPageDragAreas;

  // --- For the leaves ---
  input::ScreenPointer& Pointer() { return _pointer; }
  engine::Camera* MainCamera() const;
  bool IsTouchBlock() const { return _isTouchBlock; }
  bool IsDragging() const { return _isDragging; }

  // Which leaves are open and on which side, by the number of saved drawings.
  void SetPageStatus();
  // After a delete: leaf _startPageForLoading and the next one open, the earlier ones on the left.
  void LoadPageStage();
  void SetPageTouchEnable(bool enable);
  void SetPageImageEnable(bool enable);
  // Shows each arrow exactly when the turn it starts is possible.
  void SetButtonStatus();
  void StartLeftButtonAnimation(bool isHide);
  void StartRightButtonAnimation(bool isHide);
  // Turns the left-lying leaf back, or the right-lying leaf over.
  void OnLeftButtonClicked();
  void OnRightButtonClicked();
  void OnPageClicked(int index, EPage side);
  void OnPageComplete(int index, EPage side);
  void OnImageClicked(engine::SpriteRenderer* renderer, const std::string& name, engine::Vector2 position);
  void PopUpButtonScaleAnimation(bool isClose, bool isDown);
  void OnPopUpTrashClicked();
  void OnPopUpCloseClicked();
  void ShowPopUp();
  void HidePopUp(bool isClose, std::function<void()> then);
  // The name of the touch area at a world point, or "".
  std::string CheckColliderTouch(engine::Vector2 worldPoint) const;

  // --- State, for tests ---
  PageController* Page(int index) const;
  bool IsShowPopUp() const { return _isShowPopUp; }
  bool IsAnimating() const { return _isAnimating; }
  bool IsButtonShown(int button) const { return _buttonShown[static_cast<size_t>(button)]; }
  const std::string& LiftedFile() const { return _strImageFile; }
  engine::Vector3 LiftedFrom() const { return _imgPosition; }
  int StartPageForLoading() const { return _startPageForLoading; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

 private:
  void OnBack();
  void AfterAd();
  // The first open leaf lying on side turns over by itself; the arrows hide meanwhile.
  void TurnByArrow(EPage side);
  void MoveButton(int button, bool isHide);
  void SetButtonTouch(int button, bool enable);
  void SetDragAreas(bool enable);
  void SetPopUpButtons(bool active);
  void SetBackButton(bool enable);
  // The large view is gone: touches back on, the slot shown again, the copy hidden.
  void RestoreAfterView();
  void SetActive(int page, bool active);
  void OnPointerDown(const std::string& hit);
  void OnPointerUp(const std::string& hit);

  input::ScreenPointer _pointer;
  std::array<engine::Ref<PageController>, PageController::LEAF_COUNT> _pages;
  std::array<engine::Ref<engine::Collider2D>, 2> _buttonColliders;
  std::array<bool, 2> _buttonShown{false, false};
  std::array<float, 2> _buttonHiddenX{0, 0};
  std::array<engine::Sequence, 2> _buttonMoves;
  std::vector<uint64_t> _listeners;
  int _imgCount = 0;
  engine::Ref<engine::SpriteRenderer> _sprRenderFromBook;
  engine::Vector3 _imgPosition{0, 0, 0};
  engine::Vector3 _imgScale{1, 1, 1};
  engine::Ref<engine::SpriteRenderer> _sprCopyRender;
  std::string _strImageFile;
  int _startPageForLoading = 0;
  bool _isPressCancel = false;
  bool _isPressTrash = false;
  bool _isShowPopUp = false;
  bool _isAnimating = false;
  bool _isTouchBlock = false;
  bool _isDragging = false;
};

}  // namespace tulvi::game::sketchbook
