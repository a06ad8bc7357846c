#pragma once
// ScrollRect: a scroll view. Dragging inside it (also a drag that starts on a button in it) moves its
// content within the viewport (the view's own rectangle when none is set) along the enabled axes; the
// content keeps moving for a while after release (inertia) and springs back from beyond its edges
// (elastic), or stops at them (clamped). normalizedPosition is (0, 0) at the bottom-left of the content
// and (1, 1) at its top-right. Disabling the component stops scrolling.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/event_interfaces.h"
#include "engine/ui/rect_transform.h"

namespace tulvi::engine {

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  enum class EMovementType { Unrestricted, Elastic, Clamped };

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  EMovementType movementType = EMovementType::Elastic;
  // Seconds the content takes to spring back (elastic).
  float elasticity = 0.1f;
  bool inertia = true;
  // Fraction of the speed left after one second.
  float decelerationRate = 0.135f;
  // Canvas units per wheel step.
  float scrollSensitivity = 1.0f;
  Event<Vector2> onValueChanged;

  Vector2 Velocity() const { return _velocity; }
  void SetVelocity(Vector2 v) { _velocity = v; }
  void StopMovement() { _velocity = {0, 0}; }

  Vector2 NormalizedPosition();
  void SetNormalizedPosition(Vector2 p);
  float HorizontalNormalizedPosition();
  void SetHorizontalNormalizedPosition(float v) { SetNormalizedPositionOnAxis(v, 0); }
  float VerticalNormalizedPosition();
  void SetVerticalNormalizedPosition(float v) { SetNormalizedPositionOnAxis(v, 1); }
  bool IsDragging() const { return _dragging; }

  // Public so that items inside the view can hand their drags on.
  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;
  void OnScroll(PointerEventData& eventData) override;

 protected:
  void OnDisable() override;
  void LateUpdate() override;

 private:
  struct Box {
    Vector2 min{0, 0}, max{0, 0};
    Vector2 Size() const { return max - min; }
    Vector2 Center() const { return (min + max) * 0.5f; }
  };
  RectTransform* ViewRect() const;
  void UpdateBounds();
  Vector2 CalculateOffset(Vector2 delta) const;
  void SetContentAnchoredPosition(Vector2 p);
  void SetNormalizedPositionOnAxis(float value, int axis);
  bool ScreenToViewLocal(Vector2 screen, Vector2& local) const;
  void NotifyIfMoved();

  Box _viewBounds, _contentBounds;
  Vector2 _velocity{0, 0};
  bool _dragging = false;
  bool _scrolling = false;
  Vector2 _pointerStart{0, 0};
  Vector2 _contentStart{0, 0};
  Vector2 _prevPosition{0, 0};
  Box _prevViewBounds, _prevContentBounds;
  bool _hasPrev = false;
};

}  // namespace tulvi::engine
