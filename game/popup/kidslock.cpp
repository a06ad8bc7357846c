/*
 * Runs one colour-order question from set-up to verdict. SetQuestion draws the order, touches
 * collect in _touchList until it is as long as _correctList, and then the two are compared. A
 * match calls the success callback; a mismatch goes through Shake to OnShakeEnded, which either
 * asks again or closes the popup. Awake wires the circles, and Start and OnDestroy hide and
 * restore the covered popups.
 */
#include "game/popup/kidslock.h"

#include <utility>

#include "engine/core/random.h"
#include "engine/tween/component_tweens.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "game/common/ui_button.h"
#include "game/popup/popup_layout.h"
#include "game/popup/popup_manager.h"
#include "game/popup/question_format.h"

namespace tulvi::game::popup {

using engine::Random;
using engine::RectTransform;

namespace {

// How many random draws shuffle the order and the circles.
constexpr int SHUFFLE_STEPS = 10;

engine::Tween MoveAnchoredX(RectTransform& rect, float x, float duration) {
  return engine::DOAnchorPosX(rect, x, duration).SetEase(engine::EEase::Linear);
}

}  // namespace

void Kidslock::Awake() {
  // Must come before ResetPadding, which measures and places the title through this reference.
  _titleTextRectTr = PopupLayout::RectOf(titleText.Get());
  ResetPadding();
  for (int i = 0; i < 3; ++i) {
    common::UIButton* circle = Circle(i);
    if (!circle) continue;
    engine::Ref<common::UIButton> ref(circle);
    // The index is bound to the colour here, so shuffling the siblings later changes where a
    // circle stands but not what it counts as.
    circle->onRelease.AddListener(this, [this, ref, i] {
      if (common::UIButton* c = ref.Get()) OnTouchColorButton(c, i);
    });
  }
}

void Kidslock::Start() {
  PopupBase::Start();
  // The list is kept because OnDestroy needs it to show exactly these popups again; without a
  // manager it stays empty.
  if (PopupManager* manager = PopupManager::InstanceIfExists()) _covered = manager->HidePopupsBehind(this);
}

void Kidslock::Update() {
  if (isUpdateRefresh) ResetPadding();
}

void Kidslock::OnDestroy() {
  for (const engine::Ref<PopupBase>& ref : _covered) {
    // A covered popup may be gone by the time the gate closes, so each reference is checked first.
    if (PopupBase* popup = ref.Get()) popup->GetGameObject()->SetActive(true);
  }
}

// With a title of 400 x 50 and a row 120 high, the panel is 660 x 332, the title sits at -67 and
// the row at -159. The row then ends at 279, leaving the 53 below it. A missing row counts as
// height 0.
void Kidslock::ResetPadding() {
  auto* title = _titleTextRectTr.Get();
  auto* row = buttonsRect.Get();
  const engine::Vector2 t = PopupLayout::MeasuredSize(title);
  const float r = row ? row->Size().y : 0;
  PopupLayout::SetSize(PopupLayout::RectOf(backgroundImage.Get()), {t.x + 130 + 130, t.y + 67 + 42 + r + 53});
  PopupLayout::SetY(title, -67);
  PopupLayout::SetY(row, -67 - t.y - 42);
}

void Kidslock::SetQuestion(const std::string& contents, const std::string& yellow, const std::string& green,
                           const std::string& blue) {
  // ResetQuestion passes these same members back in, so the assignments can be self-assignments,
  // which leave a std::string unchanged.
  _contents = contents;
  _yellow = yellow;
  _green = green;
  _blue = blue;
  const std::string names[3] = {yellow, green, blue};

  _correctList = {0, 1, 2};
  // Swapping keeps the list a permutation of 0, 1, 2 whatever is drawn. With {2, 0, 1} the text
  // names blue, yellow, green, and the touches must arrive as 2, 0, 1.
  for (int i = 0; i < SHUFFLE_STEPS; ++i) std::swap(_correctList[Random::Range(0, 3)], _correctList[i % 3]);
  if (engine::Text* title = titleText.Get())
    title->SetText(QuestionFormat::Format(
        contents, {names[_correctList[0]], names[_correctList[1]], names[_correctList[2]]}));
  // Touches of the previous attempt would otherwise be compared with the new order.
  _touchList.clear();

  // The order on screen changes too, so remembering places does not help.
  for (int i = 0; i < SHUFFLE_STEPS; ++i)
    if (common::UIButton* circle = Circle(Random::Range(0, 3))) circle->GetTransform()->SetAsFirstSibling();
}

void Kidslock::ResetQuestion() {
  for (int i = 0; i < 3; ++i) {
    if (common::UIButton* circle = Circle(i)) {
      circle->SetPlayedOnce(false);
      SetCircleColor(circle, ACTIVE_COLOR);
    }
  }
  SetQuestion(_contents, _yellow, _green, _blue);
}

void Kidslock::SetCircle1Sprite(engine::SpritePtr sprite) {
  SetCircleSprite(circle1Button.Get(), std::move(sprite));
}

void Kidslock::SetCircle2Sprite(engine::SpritePtr sprite) {
  SetCircleSprite(circle2Button.Get(), std::move(sprite));
}

void Kidslock::SetCircle3Sprite(engine::SpritePtr sprite) {
  SetCircleSprite(circle3Button.Get(), std::move(sprite));
}

void Kidslock::AddListenerSuccess(PopupCallback callback) {
  _successCallback = std::move(callback);
}

void Kidslock::SetExitButton(PopupCallback callback) {
  AddCompletionListener(exitButton.Get(), std::move(callback));
}

// No flag is kept: the tween manager is asked for a running tween on this popup, so Shake has to
// set the popup as the target of its sequence.
bool Kidslock::IsShaking() const {
  return engine::TweenManager::Default().IsTweeningTarget(this);
}

void Kidslock::OnTouchColorButton(common::UIButton* circle, int index) {
  if (IsShaking()) return;
  SetCircleColor(circle, INACTIVE_COLOR);
  _touchList.push_back(index);
  // Nothing is judged before the third touch, so a wrong first touch gives no hint. A list such as
  // 0, 0, 1 can never match, since the order holds each colour once.
  if (_touchList.size() < _correctList.size()) return;
  if (_touchList == _correctList) {
    if (_successCallback) _successCallback(this);
    return;
  }
  Shake();
}

void Kidslock::Shake() {
  auto* rect = PopupLayout::RectOf(this);
  // Without a rect there is nothing to move, but the wrong order must still be counted and the
  // question renewed.
  if (!rect) {
    OnShakeEnded();
    return;
  }
  engine::Ref<Kidslock> self(this);
  // Each leg moves at 200 units a second (10 in 0.05 s, 20 in 0.1 s), so the linear steps join
  // evenly; the whole shake lasts 0.3 s and ends back at x 0.
  engine::TweenManager::Default()
      .NewSequence()
      .Append(MoveAnchoredX(*rect, -10, 0.05f))
      .Append(MoveAnchoredX(*rect, 10, 0.1f))
      .Append(MoveAnchoredX(*rect, -10, 0.1f))
      .Append(MoveAnchoredX(*rect, 0, 0.05f))
      .SetTarget(engine::TargetOf(*this))
      .OnComplete([self] {
        // The popup can be destroyed during the shake, hence the reference instead of a plain
        // pointer.
        if (Kidslock* gate = self.Get()) gate->OnShakeEnded();
      });
}

void Kidslock::OnShakeEnded() {
  ++_wrongCount;
  // The count is raised first: wrong orders 1 and 2 ask again, and 3 falls through to closing.
  if (_wrongCount <= MAX_WRONG_COUNT) {
    ResetQuestion();
    return;
  }
  // Closes the gate as its exit button would.
  if (common::UIButton* exit = exitButton.Get()) {
    exit->OnComplete();
  } else {
    // With no exit button to complete, the manager is asked directly.
    PopupManager::Instance()->DestroyPopup();
  }
}

common::UIButton* Kidslock::Circle(int index) const {
  switch (index) {
    case 0:
      return circle1Button.Get();
    case 1:
      return circle2Button.Get();
    case 2:
      return circle3Button.Get();
    default:
      return nullptr;
  }
}

void Kidslock::SetCircleSprite(common::UIButton* circle, engine::SpritePtr sprite) {
  if (!circle) return;
  if (auto* image = circle->GetGameObject()->GetComponent<engine::Image>())
    image->SetSprite(std::move(sprite));
}

void Kidslock::SetCircleColor(common::UIButton* circle, const engine::Color& color) {
  if (!circle) return;
  if (auto* image = circle->GetGameObject()->GetComponent<engine::Image>()) image->SetColor(color);
}

}  // namespace tulvi::game::popup
