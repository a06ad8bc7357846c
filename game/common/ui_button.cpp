/*
 * Animates a target image in answer to pointer events and delays the completion event until the
 * image is back at rest. The enter and press flags decide whether a release counts; if it does,
 * OnPointerUp hands OnComplete to AnimateTo as its end action. Tweens are tagged with the button,
 * so each new animation replaces the previous one.
 */
#include "game/common/ui_button.h"

#include "engine/core/game_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "game/common/audio_manager.h"

namespace tulvi::game::common {

using engine::RectTransform;
using engine::Vector2;

namespace {

// Moves the pivot without moving the rectangle on screen.
void SetPivotInPlace(RectTransform& rt, Vector2 pivot) {
  const Vector2 size = rt.Size();
  const engine::Vector3 scale = rt.LocalScale();
  // Offsets the position by what the pivot change would move an unrotated rectangle. For a 200 x
  // 100 size at scale 0.8, going from pivot (0, 0) to (0.5, 0.5) gives a shift of (80, 40).
  const Vector2 shift = (pivot - rt.Pivot()) * size * Vector2(scale.x, scale.y);
  rt.SetPivot(pivot);
  rt.SetAnchoredPosition(rt.AnchoredPosition() + shift);
}

}  // namespace

void UIButton::Awake() {
  // Factors are applied to these resting values, so repeated presses don't accumulate. The target
  // has to be assigned before this runs.
  if (engine::Image* target = scaleTarget.Get()) {
    if (RectTransform* rt = target->GetRectTransform()) _originTargetSize = rt->SizeDelta();
    _originTargetScale = target->GetTransform()->LocalScale();
  }
}

void UIButton::OnEnable() {
  _playedOnce = false;
}

void UIButton::OnDestroy() {
  engine::TweenManager::Default().KillTarget(this);
}

void UIButton::OnComplete() {
  if (once) {
    if (_playedOnce) return;
    // Marked before the event fires, so a listener that calls OnComplete again is stopped.
    _playedOnce = true;
  }
  onComplete.Invoke();
}

engine::Rect UIButton::GetImageRectSize() const {
  engine::Image* target = scaleTarget.Get();
  if (!target || !target->GetSprite()) return {};
  return target->GetSprite()->rect();
}

void UIButton::OnPointerEnter(engine::PointerEventData&) {
  if (!interactable) return;
  _isEnter = true;
}

void UIButton::OnPointerExit(engine::PointerEventData&) {
  if (!interactable) return;
  _isEnter = false;
  // The press flag is kept, so sliding back in and releasing there still completes.
  if (_isPressed) AnimateTo(inactiveSize, nullptr);
}

void UIButton::OnPointerDown(engine::PointerEventData&) {
  if (!interactable) return;
  // Time counts from the last accepted press. With 1000 ms, presses at 0, 600 and 1100 ms give
  // accepted, ignored, accepted.
  if (_stopwatch.IsRunning() && _stopwatch.ElapsedMilliseconds() < pressAllowElapsedMilliSec) {
    _pressIgnored = true;
    return;
  }
  _pressIgnored = false;
  _stopwatch.Restart();
  if (useSound) AudioManager::Instance()->PlayEffect(BUTTON_SOUND);
  onPress.Invoke();
  _isPressed = true;
  if (_isEnter) AnimateTo(activeSize, nullptr);
}

void UIButton::OnPointerUp(engine::PointerEventData&) {
  if (!interactable) return;
  if (_pressIgnored) {
    _pressIgnored = false;
    return;
  }
  onRelease.Invoke();
  if (_isEnter && _isPressed) {
    engine::Ref<UIButton> self(this);
    AnimateTo(inactiveSize, [self] {
      if (UIButton* button = self.Get()) button->OnComplete();
    });
  }
  // Once cleared, a pointer exit during the grow-back no longer starts an animation that would
  // replace the one carrying the completion.
  _isPressed = false;
}

void UIButton::AnimateTo(float factor, engine::Action onEnd) {
  engine::Image* target = scaleTarget.Get();
  RectTransform* rt = target ? target->GetRectTransform() : nullptr;
  auto& tweens = engine::TweenManager::Default();
  tweens.KillTarget(this);
  if (!rt) {
    // With nothing to animate, the end action runs at once, so completion doesn't depend on having
    // an image.
    onEnd();
    return;
  }
  engine::Ref<UIButton> self(this);
  engine::TweenTarget tag{this, [self] { return self.IsAlive(); }};
  if (isBasedScale) {
    // An interrupted animation leaves the pivot at the centre. Keeping the value saved first means
    // the centre is never mistaken for the original pivot.
    if (!_pivotToRestore) _pivotToRestore = rt->Pivot();
    SetPivotInPlace(*rt, {0.5f, 0.5f});
    const engine::Vector3 end(_originTargetScale.x * factor, _originTargetScale.y * factor,
                              _originTargetScale.z);
    engine::Ref<RectTransform> rect(rt);
    engine::DOScale(*rt, end, SCALING_DURATION)
        .SetTarget(tag)
        .OnComplete([self, rect, onEnd = std::move(onEnd)] {
          UIButton* button = self.Get();
          RectTransform* r = rect.Get();
          // The pivot goes back before onEnd, so completion listeners see the original layout.
          if (button && r && button->_pivotToRestore) {
            SetPivotInPlace(*r, *button->_pivotToRestore);
            button->_pivotToRestore.reset();
          }
          onEnd();
        });
  } else {
    engine::DOSizeDelta(*rt, _originTargetSize * factor, SCALING_DURATION)
        .SetTarget(tag)
        .OnComplete([onEnd = std::move(onEnd)] { onEnd(); });
  }
}

}  // namespace tulvi::game::common
