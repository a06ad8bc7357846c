/*
 * Turns pointer events into one scale animation and a single report. A press calls Enlarge, a
 * release inside calls Shrink(true), whose completion runs ReportItem, and leaving or dragging
 * calls Shrink(false), which reports nothing. Both animations share _seq, so starting one kills
 * the other.
 */
#include "game/common/scroll_button.h"

#include "engine/core/game_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/scroll_rect.h"
#include "game/common/audio_manager.h"

namespace tulvi::game::common {

namespace {
constexpr const char* BUTTON_SOUND = "eff_button_08";
}

void ScrollButton::OnDestroy() {
  _seq.Kill();
}

void ScrollButton::OnPointerEnter(engine::PointerEventData&) {
  _isEnter = true;
}

void ScrollButton::OnPointerExit(engine::PointerEventData&) {
  _isEnter = false;
  Shrink(false);
}

void ScrollButton::OnPointerDown(engine::PointerEventData&) {
  // _isScaleUp stays true until a shrink has finished, so a press during the 0.1 s shrink is
  // ignored.
  if (!_isEnter || _isDrag || _isScaleUp) return;
  AudioManager::Instance()->PlayEffect(BUTTON_SOUND);
  Enlarge();
}

void ScrollButton::OnPointerUp(engine::PointerEventData&) {
  // The drag flag keeps a release that arrives before OnEndDrag from counting as a click.
  if (_isEnter && !_isDrag) Shrink(true);
}

void ScrollButton::OnBeginDrag(engine::PointerEventData& eventData) {
  _isDrag = true;
  if (engine::ScrollRect* list = scrollRect.Get()) list->OnBeginDrag(eventData);
  Shrink(false);
}

void ScrollButton::OnDrag(engine::PointerEventData& eventData) {
  if (engine::ScrollRect* list = scrollRect.Get()) list->OnDrag(eventData);
  Shrink(false);
}

void ScrollButton::OnEndDrag(engine::PointerEventData& eventData) {
  _isDrag = false;
  if (engine::ScrollRect* list = scrollRect.Get()) list->OnEndDrag(eventData);
}

void ScrollButton::Enlarge() {
  _isScaleUp = true;
  _seq.Kill();
  _seq = engine::TweenManager::Default().NewSequence().Append(
      engine::DOScale(*GetTransform(), ENLARGED_SCALE, ENLARGE_DURATION));
}

void ScrollButton::Shrink(bool withAction) {
  if (!_isScaleUp || _complete) return;
  // Set at the release, not at the end of the animation: a pointer exit or drag during the shrink
  // then returns above instead of killing the sequence that carries the report.
  if (withAction) _complete = true;
  _seq.Kill();
  engine::Ref<ScrollButton> self(this);
  _seq = engine::TweenManager::Default()
             .NewSequence()
             .Append(engine::DOScale(*GetTransform(), 1.0f, SHRINK_DURATION))
             .OnComplete([self, withAction] {
               ScrollButton* button = self.Get();
               if (!button) return;
               button->_isScaleUp = false;
               if (withAction) button->ReportItem();
             });
}

void ScrollButton::ReportItem() {
  // Only the data and callback matching the type are used; Category, for example, passes
  // categoryData to onCategoryMenuClicked.
  switch (eButtonType) {
    case EButtonType::Main:
      onMenuClicked(menuData);
      break;
    case EButtonType::Category:
      onCategoryMenuClicked(categoryData);
      break;
    case EButtonType::SubCategory:
      onSubCategoryMenuClicked(subCategoryData);
      break;
  }
}

}  // namespace tulvi::game::common
