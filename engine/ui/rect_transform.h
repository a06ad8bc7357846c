#pragma once
// RectTransform: the Transform of UI objects, a rectangle placed relative to its parent's rectangle.
//
// The anchors (anchorMin, anchorMax: fractions of the parent rectangle) give two reference points in
// the parent; the rectangle's size is (anchorMax - anchorMin) x parent size + sizeDelta, and its pivot
// (a fraction of its own size) sits at anchoredPosition from the point the pivot would take between the
// anchors. Equal anchors pin the rectangle to one point of the parent; anchors 0 and 1 stretch it with
// the parent (offsetMin / offsetMax are then the distances of its corners from the parent's corners).
//
// The anchored values are the truth; the local position's x and y follow them (and the parent's
// rectangle) at once, and setting the local or world position moves anchoredPosition to match. Under a
// parent without a rectangle the parent counts as an empty rectangle at its origin.
//
// Add it with AddComponent<RectTransform>(): it replaces the plain Transform, starting centred in the
// parent (anchors and pivot 0.5, anchoredPosition 0, size 100 x 100).
#include <array>
#include <cstdint>

#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace tulvi::engine {

enum class ERectAxis { Horizontal = 0, Vertical = 1 };
enum class ERectEdge { Left, Right, Bottom, Top };

class RectTransform : public Transform {
 public:
  RectTransform() = default;

  Vector2 AnchorMin() const { return _anchorMin; }
  void SetAnchorMin(Vector2 v);
  Vector2 AnchorMax() const { return _anchorMax; }
  void SetAnchorMax(Vector2 v);
  void SetAnchors(Vector2 min, Vector2 max);
  // Keeps anchoredPosition, so the rectangle moves around its pivot point.
  Vector2 Pivot() const { return _pivot; }
  void SetPivot(Vector2 v);
  // Moves the pivot while the rectangle stays where it is on screen (anchoredPosition follows), e.g. to
  // scale a rectangle about its centre and put the pivot back afterwards.
  void SetPivotKeepingPlace(Vector2 v);
  Vector2 AnchoredPosition() const { return _anchoredPosition; }
  void SetAnchoredPosition(Vector2 v);
  Vector2 SizeDelta() const { return _sizeDelta; }
  void SetSizeDelta(Vector2 v);

  // Lower-left corner relative to the lower-left anchor, and upper-right relative to the upper-right one.
  Vector2 OffsetMin() const;
  void SetOffsetMin(Vector2 v);
  Vector2 OffsetMax() const;
  void SetOffsetMax(Vector2 v);
  // Anchors 0..1 with the given insets from the parent's edges (all zero: fill the parent).
  void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

  // The rectangle in local space (origin at the pivot).
  Rect GetRect() const;
  Vector2 Size() const { return {GetRect().width, GetRect().height}; }
  // Sets the size along one axis, keeping the anchors.
  void SetSizeWithCurrentAnchors(ERectAxis axis, float size);
  // Pins the rectangle to one edge of the parent, inset pixels from it, with the given size along that
  // edge's axis.
  void SetInsetAndSizeFromParentEdge(ERectEdge edge, float inset, float size);

  // Corners in local / world space: bottom-left, top-left, top-right, bottom-right.
  std::array<Vector3, 4> GetLocalCorners() const;
  std::array<Vector3, 4> GetWorldCorners() const;
  // Whether a world point, projected along the rectangle's normal, lies inside it.
  bool ContainsWorldPoint(const Vector3& world) const;

  // Incremented whenever the rectangle's size or placement in its parent changes.
  uint64_t RectVersion() const { return _rectVersion; }

  // Re-applies the anchored values to the local position (after a parent change that did not notify).
  // Returns whether anything moved. The UI system runs this over each canvas every frame.
  bool SyncWithParent();

 protected:
  void Awake() override;
  void OnLocalChanged() override;
  void OnTransformParentChanged() override;

 private:
  Rect ParentRect() const;
  // The point between the anchors where the pivot sits when anchoredPosition is zero.
  Vector2 AnchorReference(const Rect& parent) const;
  Vector2 ComputeSize(const Rect& parent) const;
  // Applies the anchored values; propagates to children when the rectangle changed.
  void Apply();
  void NotifyChildren();

  Vector2 _anchorMin{0.5f, 0.5f};
  Vector2 _anchorMax{0.5f, 0.5f};
  Vector2 _pivot{0.5f, 0.5f};
  Vector2 _anchoredPosition{0, 0};
  Vector2 _sizeDelta{100, 100};
  Rect _lastRect;
  uint64_t _rectVersion = 1;
  bool _applying = false;
};

}  // namespace tulvi::engine
