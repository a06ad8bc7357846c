/*
 * Keeps a number within its bounds and turns pointer positions along a track into that number. A
 * press or drag goes through UpdateDrag and SetNormalizedValue to Set, which stores the value,
 * moves the fill and handle, then notifies. The visuals go by anchors within the parent
 * rectangles, and ClickRect measures the pointer against those same parents, so the handle ends up
 * under the pointer.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

namespace tulvi::engine {

void Slider::SetMinValue(float v) {
  _min = _wholeNumbers ? std::round(v) : v;
  Set(_value, true);
  // Set returns early when the value still fits, yet its share of the new range has changed, so
  // the anchors are refreshed here too.
  UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
  _max = _wholeNumbers ? std::round(v) : v;
  Set(_value, true);
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
  _wholeNumbers = whole;
  Set(_value, true);
  UpdateVisuals();
}

// The bounds are ordered first because std::clamp needs low <= high, and a minimum above the
// maximum is accepted here.
float Slider::ClampValue(float v) const {
  float c = std::clamp(v, std::min(_min, _max), std::max(_min, _max));
  if (_wholeNumbers) c = std::round(c);
  return c;
}

// An unchanged value returns early, so a listener that sets the same value again does not loop.
// Listeners run last and already see the new value and visuals.
void Slider::Set(float v, bool notify) {
  const float c = ClampValue(v);
  if (c == _value) return;
  _value = c;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(_value);
}

float Slider::NormalizedValue() const {
  // Equal bounds would divide by zero.
  if (_max == _min) return 0;
  return std::clamp((_value - _min) / (_max - _min), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float v) {
  SetValue(_min + (_max - _min) * std::clamp(v, 0.0f, 1.0f));
}

void Slider::SetFillRect(RectTransform* r) {
  _fillRect = r;
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r) {
  _handleRect = r;
  UpdateVisuals();
}

int Slider::Axis() const {
  return direction == EDirection::LeftToRight || direction == EDirection::RightToLeft ? 0 : 1;
}

bool Slider::Reversed() const {
  return direction == EDirection::RightToLeft || direction == EDirection::TopToBottom;
}

void Slider::UpdateVisuals() {
  const int a = Axis();
  const float n = NormalizedValue();
  if (RectTransform* fill = _fillRect.Get()) {
    Vector2 min(0, 0), max(1, 1);
    if (Reversed())
      min[a] = 1 - n;
    else
      max[a] = n;
    fill->SetAnchors(min, max);
  }
  if (RectTransform* handle = _handleRect.Get()) {
    Vector2 min(0, 0), max(1, 1);
    min[a] = max[a] = Reversed() ? 1 - n : n;
    handle->SetAnchors(min, max);
  }
}

RectTransform* Slider::ClickRect() const {
  if (RectTransform* h = _handleRect.Get())
    if (auto* p = dynamic_cast<RectTransform*>(h->Parent())) return p;
  if (RectTransform* f = _fillRect.Get())
    if (auto* p = dynamic_cast<RectTransform*>(f->Parent())) return p;
  return nullptr;
}

bool Slider::WorldOf(Vector2 screen, Vector3& world) const {
  Canvas* canvas = GetGameObject()->GetComponentInParent<Canvas>();
  return canvas && canvas->ScreenToWorld(screen, world);
}

// Maps the pointer to 0..1 along the track: with r.x = -100 and width 200, a local x of 50 gives
// 0.75, or 0.25 when reversed. An empty track is skipped before the division.
void Slider::UpdateDrag(const PointerEventData& eventData) {
  RectTransform* area = ClickRect();
  Vector3 world;
  if (!area || !WorldOf(eventData.position, world)) return;
  const Rect r = area->GetRect();
  const Vector2 local = Vector2(area->InverseTransformPoint(world)) - _offset;
  const int a = Axis();
  const float size = a == 0 ? r.width : r.height;
  if (size <= 0) return;
  const float t = std::clamp((local[a] - (a == 0 ? r.x : r.y)) / size, 0.0f, 1.0f);
  SetNormalizedValue(Reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
  if (eventData.button != EPointerButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
  Selectable::OnPointerDown(eventData);
  // Clears the offset of an earlier handle grab, which would otherwise shift a press on the track.
  _offset = {0, 0};
  Vector3 world;
  RectTransform* handle = _handleRect.Get();
  if (handle && WorldOf(eventData.position, world) && handle->ContainsWorldPoint(world)) {
    // Grabbing the handle keeps the distance to its centre.
    const Vector2 inHandle(handle->InverseTransformPoint(world));
    _offset = inHandle - handle->GetRect().center();
  } else {
    UpdateDrag(eventData);
  }
}

void Slider::OnDrag(PointerEventData& eventData) {
  if (eventData.button != EPointerButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
  UpdateDrag(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) {
  // Runs after ProcessPress has turned the threshold on, so the first movement already drags.
  eventData.useDragThreshold = false;
}

}  // namespace tulvi::engine
