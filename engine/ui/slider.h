#pragma once
// Slider: a value between minValue and maxValue chosen by pressing or dragging along a track. The fill
// rectangle stretches from the start to the value and the handle sits at the value, both inside their
// parents (the track areas), which also take the pointer. A press on the handle drags it without a jump.
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace tulvi::engine {

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  enum class EDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  EDirection direction = EDirection::LeftToRight;
  Event<float> onValueChanged;

  float MinValue() const { return _min; }
  float MaxValue() const { return _max; }
  void SetMinValue(float v);
  void SetMaxValue(float v);
  bool WholeNumbers() const { return _wholeNumbers; }
  void SetWholeNumbers(bool whole);

  float Value() const { return _value; }
  // Clamped (and rounded with wholeNumbers); notifies when it changes.
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  // The value as 0..1 between min and max.
  float NormalizedValue() const;
  void SetNormalizedValue(float v);

  RectTransform* FillRect() const { return _fillRect.Get(); }
  void SetFillRect(RectTransform* r);
  RectTransform* HandleRect() const { return _handleRect.Get(); }
  void SetHandleRect(RectTransform* r);

  void OnPointerDown(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override;

 private:
  void Set(float v, bool notify);
  float ClampValue(float v) const;
  int Axis() const;
  bool Reversed() const;
  RectTransform* ClickRect() const;
  void UpdateDrag(const PointerEventData& eventData);
  void UpdateVisuals();
  bool WorldOf(Vector2 screen, Vector3& world) const;

  float _min = 0, _max = 1, _value = 0;
  bool _wholeNumbers = false;
  Ref<RectTransform> _fillRect, _handleRect;
  Vector2 _offset{0, 0};
};

}  // namespace tulvi::engine
