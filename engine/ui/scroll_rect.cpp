/*
 * Scrolls by changing the content's anchored position, with limits worked out from two boxes in
 * the view's local space, one for the view and one for the content. Drag events place the content
 * relative to where the drag began, wheel events add to its position, and LateUpdate springs it
 * back or lets it coast while no drag runs. CalculateOffset reads the stored boxes, so its callers
 * run UpdateBounds first. LateUpdate ends in NotifyIfMoved, which compares with the values of the
 * previous call and raises onValueChanged.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"

namespace tulvi::engine {
namespace {

// The further the pull, the less the content follows, and it stays short of one view size. For 100
// beyond the edge of a view 200 long: (1 - 1 / 1.275) * 200, about 43.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
         (overStretching < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards target (the standard smooth-damp step).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // The floor keeps the division below finite when elasticity is zero.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // True when the step has reached or passed the target from either side; the value then lands on
  // the target and the velocity becomes zero, so the spring does not swing past it.
  if ((target - current > 0) == (output > target)) {
    output = target;
    velocity = dt > 0 ? (output - target) / dt : 0;
  }
  return output;
}

}  // namespace

RectTransform* ScrollRect::ViewRect() const {
  if (RectTransform* v = viewport.Get()) return v;
  return dynamic_cast<RectTransform*>(GetTransform());
}

// Fails when there is no canvas above or the canvas cannot map the point; local is then left
// untouched and the drag handlers ignore the event.
bool ScrollRect::ScreenToViewLocal(Vector2 screen, Vector2& local) const {
  RectTransform* view = ViewRect();
  Canvas* canvas = GetGameObject()->GetComponentInParent<Canvas>();
  if (!view || !canvas) return false;
  Vector3 world;
  if (!canvas->ScreenToWorld(screen, world)) return false;
  local = Vector2(view->InverseTransformPoint(world));
  return true;
}

void ScrollRect::UpdateBounds() {
  RectTransform* view = ViewRect();
  RectTransform* c = content.Get();
  if (!view) return;
  const Rect vr = view->GetRect();
  _viewBounds = {{vr.xMin(), vr.yMin()}, {vr.xMax(), vr.yMax()}};
  if (!c) {
    _contentBounds = _viewBounds;
    return;
  }
  // The box starts inside out so that the first corner sets both ends. The corners pass through
  // world space because the content may be scaled or turned relative to the view.
  Box b{{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()},
        {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()}};
  for (const Vector3& w : c->GetWorldCorners()) {
    const Vector2 p(view->InverseTransformPoint(w));
    b.min = glm::min(b.min, p);
    b.max = glm::max(b.max, p);
  }
  // Content smaller than the view counts as the view's size, placed by the content's pivot.
  Vector2 size = b.Size(), center = b.Center();
  const Vector2 excess = _viewBounds.Size() - size;
  for (int a = 0; a < 2; ++a)
    if (excess[a] > 0) {
      // With a view from -150 to 150 and content from 50 to 150 with pivot 1, the excess is 200
      // and the centre moves from 100 to 0. Short content aligned to the top thus counts as
      // resting in place.
      center[a] -= excess[a] * (c->Pivot()[a] - 0.5f);
      size[a] = _viewBounds.Size()[a];
    }
  _contentBounds = {center - size * 0.5f, center + size * 0.5f};
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset{0, 0};
  if (movementType == EMovementType::Unrestricted) return offset;
  const bool axes[2] = {horizontal, vertical};
  for (int a = 0; a < 2; ++a) {
    if (!axes[a]) continue;
    const float min = _contentBounds.min[a] + delta[a], max = _contentBounds.max[a] + delta[a];
    // The offset is the move that closes a gap between content and view edge. With a view from 0
    // to 100 and content from -50 to 150, a delta of 70 puts the content's low edge at 20 and
    // gives -20. UpdateBounds makes the content at least as large as the view, so gaps do not open
    // at both ends.
    const float maxOffset = _viewBounds.max[a] - max, minOffset = _viewBounds.min[a] - min;
    if (minOffset < -0.001f)
      offset[a] = minOffset;
    else if (maxOffset > 0.001f)
      offset[a] = maxOffset;
  }
  return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
  RectTransform* c = content.Get();
  if (!c) return;
  const Vector2 current = c->AnchoredPosition();
  // An axis that is switched off keeps its current value, whatever the caller worked out.
  if (!horizontal) p.x = current.x;
  if (!vertical) p.y = current.y;
  if (p != current) {
    c->SetAnchoredPosition(p);
    UpdateBounds();
  }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
  if (eventData.button != EPointerButton::Left) return;
  // Pressing on coasting content stops it, even if no drag follows.
  _velocity = {0, 0};
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
  if (eventData.button != EPointerButton::Left || !IsActiveAndEnabled() || !content) return;
  UpdateBounds();
  if (!ScreenToViewLocal(eventData.position, _pointerStart)) return;
  _contentStart = content->AnchoredPosition();
  _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
  if (!_dragging || eventData.button != EPointerButton::Left || !IsActiveAndEnabled() || !content) return;
  Vector2 local;
  if (!ScreenToViewLocal(eventData.position, local)) return;
  UpdateBounds();
  // Measured from the start of the drag, not from the last event, so clamping or rubber resistance
  // does not add up between events.
  Vector2 position = _contentStart + (local - _pointerStart);
  const Vector2 offset = CalculateOffset(position - content->AnchoredPosition());
  // This brings the content back to its edge; elastic movement then returns a reduced part of the
  // overrun, since offset points inwards and is subtracted.
  position += offset;
  if (movementType == EMovementType::Elastic)
    for (int a = 0; a < 2; ++a)
      if (offset[a] != 0) position[a] -= RubberDelta(offset[a], _viewBounds.Size()[a]);
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
  if (eventData.button != EPointerButton::Left) return;
  _dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
  if (!IsActiveAndEnabled() || !content) return;
  UpdateBounds();
  Vector2 delta = eventData.scrollDelta;
  delta.y *= -1;
  if (vertical && !horizontal) {
    // A view with one axis follows the stronger wheel axis, so a sideways wheel can move a
    // vertical view.
    if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  }
  if (horizontal && !vertical) {
    if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
    delta.y = 0;
  }
  Vector2 position = content->AnchoredPosition() + delta * scrollSensitivity;
  if (movementType == EMovementType::Clamped)
    position += CalculateOffset(position - content->AnchoredPosition());
  SetContentAnchoredPosition(position);
  UpdateBounds();
}

void ScrollRect::OnDisable() {
  _dragging = false;
  _scrolling = false;
  _velocity = {0, 0};
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.Get();
  if (!c) return;
  UpdateBounds();
  const float dt = Time::UnscaledDeltaTime();
  const Vector2 offset = CalculateOffset({0, 0});
  if (!_dragging && (offset != Vector2(0, 0) || _velocity != Vector2(0, 0)) && dt > 0) {
    Vector2 position = c->AnchoredPosition();
    for (int a = 0; a < 2; ++a) {
      if (movementType == EMovementType::Elastic && offset[a] != 0) {
        float speed = _velocity[a];
        const float smooth = _scrolling ? elasticity * 3 : elasticity;
        // The target is the position at which the overrun is gone, and the spring starts with the
        // current velocity.
        position[a] = SmoothDamp(position[a], position[a] + offset[a], speed, smooth, dt);
        if (std::abs(speed) < 1) speed = 0;
        _velocity[a] = speed;
      } else if (inertia) {
        // The power makes the decay independent of the frame rate: at 0.135, two frames of 0.5 s
        // each keep about 0.367, together 0.135. Speeds below 1 are cut to zero, as the decay
        // alone would only approach it.
        _velocity[a] *= std::pow(decelerationRate, dt);
        if (std::abs(_velocity[a]) < 1) _velocity[a] = 0;
        position[a] += _velocity[a] * dt;
      } else {
        _velocity[a] = 0;
      }
    }
    if (movementType == EMovementType::Clamped) {
      const Vector2 clamp = CalculateOffset(position - c->AnchoredPosition());
      position += clamp;
    }
    SetContentAnchoredPosition(position);
  }
  if (_dragging && inertia && dt > 0) {
    // _prevPosition still holds the value from the last NotifyIfMoved, so this has to come before
    // the call below. A frame of 0.02 s blends in 20 percent of the fresh speed, so holding still
    // before release fades the throw.
    const Vector2 fresh = (c->AnchoredPosition() - _prevPosition) / dt;
    _velocity = glm::mix(_velocity, fresh, std::min(1.0f, dt * 10));
  }
  NotifyIfMoved();
}

void ScrollRect::NotifyIfMoved() {
  RectTransform* c = content.Get();
  const Vector2 position = c->AnchoredPosition();
  const bool moved = !_hasPrev || position != _prevPosition || _viewBounds.min != _prevViewBounds.min ||
                     _viewBounds.max != _prevViewBounds.max || _contentBounds.min != _prevContentBounds.min ||
                     _contentBounds.max != _prevContentBounds.max;
  _prevPosition = position;
  _prevViewBounds = _viewBounds;
  _prevContentBounds = _contentBounds;
  // The first call only records the values, so the initial layout raises no event. The content
  // must be set here; LateUpdate has checked it.
  const bool first = !_hasPrev;
  _hasPrev = true;
  if (moved && !first) onValueChanged.Invoke(NormalizedPosition());
}

float ScrollRect::HorizontalNormalizedPosition() {
  UpdateBounds();
  const float hidden = _contentBounds.Size().x - _viewBounds.Size().x;
  // With nothing hidden there is no range to divide by, so the result is one of the two ends.
  if (hidden <= 0.001f) return _viewBounds.min.x > _contentBounds.min.x ? 1.0f : 0.0f;
  return (_viewBounds.min.x - _contentBounds.min.x) / hidden;
}

float ScrollRect::VerticalNormalizedPosition() {
  UpdateBounds();
  const float hidden = _contentBounds.Size().y - _viewBounds.Size().y;
  if (hidden <= 0.001f) return _viewBounds.min.y > _contentBounds.min.y ? 1.0f : 0.0f;
  return (_viewBounds.min.y - _contentBounds.min.y) / hidden;
}

Vector2 ScrollRect::NormalizedPosition() {
  return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()};
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
  SetNormalizedPositionOnAxis(p.x, 0);
  SetNormalizedPositionOnAxis(p.y, 1);
}

void ScrollRect::SetNormalizedPositionOnAxis(float value, int axis) {
  RectTransform* c = content.Get();
  RectTransform* view = ViewRect();
  if (!c || !view) return;
  UpdateBounds();
  const float hidden = _contentBounds.Size()[axis] - _viewBounds.Size()[axis];
  // The inverse of the normalised reading. With a view from 0 to 100 and content from -50 to 150,
  // hidden is 100; a value of 0.25 wants the low edge at -25, a shift of 25.
  const float wantedMin = _viewBounds.min[axis] - value * hidden;
  // The move is in the view's space; the content's parent may scale it differently.
  Vector3 shiftView(0, 0, 0);
  shiftView[axis] = wantedMin - _contentBounds.min[axis];
  const Vector3 shiftWorld = view->TransformVector(shiftView);
  Transform* parent = c->Parent();
  const Vector3 shiftLocal = parent ? parent->InverseTransformVector(shiftWorld) : shiftWorld;
  if (std::abs(shiftLocal[axis]) > 0.01f) {
    Vector2 anchored = c->AnchoredPosition();
    anchored[axis] += shiftLocal[axis];
    c->SetAnchoredPosition(anchored);
    // Otherwise leftover speed would carry the content away from the position just set.
    _velocity[axis] = 0;
    UpdateBounds();
  }
}

}  // namespace tulvi::engine
