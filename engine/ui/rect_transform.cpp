/*
 * Turns anchors, pivot, anchored position and size delta into a local position and a rectangle.
 * The setters store their values and then call Apply, which moves the transform and, when the
 * rectangle differs from the last one, has the child rectangles apply theirs. In the other
 * direction, OnLocalChanged derives the anchored position from a local position set from outside.
 * _applying keeps the two directions apart, and _rectVersion counts changes from both.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/game_object.h"

namespace tulvi::engine {

Rect RectTransform::ParentRect() const {
  if (auto* p = dynamic_cast<const RectTransform*>(Parent())) return p->GetRect();
  return Rect{};
}

Vector2 RectTransform::AnchorReference(const Rect& parent) const {
  const Vector2 min(parent.x, parent.y), size(parent.width, parent.height);
  // With a parent from x -50 to 50, anchors 0 and 1 and pivot 0.25, the reference point is -50 +
  // 100 * 0.25 = -25.
  const Vector2 aMin = min + size * _anchorMin, aMax = min + size * _anchorMax;
  return aMin + (aMax - aMin) * _pivot;
}

Vector2 RectTransform::ComputeSize(const Rect& parent) const {
  return Vector2(parent.width, parent.height) * (_anchorMax - _anchorMin) + _sizeDelta;
}

Rect RectTransform::GetRect() const {
  const Vector2 size = ComputeSize(ParentRect());
  return Rect{-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

void RectTransform::Apply() {
  const Rect parent = ParentRect();
  const Vector2 target = AnchorReference(parent) + _anchoredPosition;
  const Vector3 local = LocalPosition();
  bool changed = false;
  if (local.x != target.x || local.y != target.y) {
    // While the flag is set OnLocalChanged returns early, so this write neither recomputes the
    // anchored position nor counts as a second change.
    _applying = true;
    SetLocalPosition({target.x, target.y, local.z});
    _applying = false;
    changed = true;
  }
  const Rect rect = GetRect();
  // Children depend on this rectangle, not on where it sits, so a pure move stops here. A new
  // pivot counts as a change too, since the rectangle is measured from the pivot.
  if (!(rect == _lastRect)) {
    _lastRect = rect;
    changed = true;
    NotifyChildren();
  }
  if (changed) ++_rectVersion;
}

void RectTransform::NotifyChildren() {
  for (int i = 0; i < ChildCount(); ++i)
    if (auto* child = dynamic_cast<RectTransform*>(GetChild(i))) child->Apply();
}

bool RectTransform::SyncWithParent() {
  const uint64_t before = _rectVersion;
  Apply();
  return _rectVersion != before;
}

void RectTransform::Awake() {
  Apply();
}

void RectTransform::OnLocalChanged() {
  if (_applying) return;
  const Vector3 local = LocalPosition();
  // The inverse of the target computed in Apply. The size does not depend on the local position,
  // so the children need no notice.
  _anchoredPosition = Vector2(local.x, local.y) - AnchorReference(ParentRect());
  ++_rectVersion;
}

void RectTransform::OnTransformParentChanged() {
  Apply();
}

void RectTransform::SetAnchorMin(Vector2 v) {
  _anchorMin = v;
  Apply();
}

void RectTransform::SetAnchorMax(Vector2 v) {
  _anchorMax = v;
  Apply();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  _anchorMin = min;
  _anchorMax = max;
  Apply();
}

void RectTransform::SetPivot(Vector2 v) {
  _pivot = v;
  Apply();
}

void RectTransform::SetPivotKeepingPlace(Vector2 v) {
  const Vector2 size = Size();
  const Vector3 shiftLocal((v - _pivot) * size, 0.0f);
  // The pivot point moves inside the rectangle; in the parent's space that is turned and scaled.
  const Vector3 shiftParent = LocalRotation() * (LocalScale() * shiftLocal);
  _pivot = v;
  _anchoredPosition += Vector2(shiftParent);
  Apply();
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
  _anchoredPosition = v;
  Apply();
}

void RectTransform::SetSizeDelta(Vector2 v) {
  _sizeDelta = v;
  Apply();
}

Vector2 RectTransform::OffsetMin() const {
  return _anchoredPosition - _sizeDelta * _pivot;
}

Vector2 RectTransform::OffsetMax() const {
  return _anchoredPosition + _sizeDelta * (Vector2(1, 1) - _pivot);
}

void RectTransform::SetOffsetMin(Vector2 v) {
  const Vector2 offset = v - OffsetMin();
  // Moves one corner and leaves OffsetMax as it was: with pivot 0.5, an offset of 10 takes 10 off
  // the size and adds 5 to the anchored position.
  _sizeDelta -= offset;
  _anchoredPosition += offset * (Vector2(1, 1) - _pivot);
  Apply();
}

void RectTransform::SetOffsetMax(Vector2 v) {
  const Vector2 offset = v - OffsetMax();
  _sizeDelta += offset;
  _anchoredPosition += offset * _pivot;
  Apply();
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
  _anchorMin = {0, 0};
  _anchorMax = {1, 1};
  _sizeDelta = {-(left + right), -(bottom + top)};
  // offsetMin = (left, bottom): anchored = offsetMin + sizeDelta * pivot.
  _anchoredPosition = Vector2(left, bottom) + _sizeDelta * _pivot;
  Apply();
}

void RectTransform::SetSizeWithCurrentAnchors(ERectAxis axis, float size) {
  const int a = static_cast<int>(axis);
  const Rect parent = ParentRect();
  const float parentSize = a == 0 ? parent.width : parent.height;
  // Solves ComputeSize for the delta: in a parent 200 wide with anchors 0 and 1, a size of 150
  // stores -50.
  _sizeDelta[a] = size - parentSize * (_anchorMax[a] - _anchorMin[a]);
  Apply();
}

void RectTransform::SetInsetAndSizeFromParentEdge(ERectEdge edge, float inset, float size) {
  const int a = (edge == ERectEdge::Top || edge == ERectEdge::Bottom) ? 1 : 0;
  const bool end = edge == ERectEdge::Top || edge == ERectEdge::Right;
  const float anchor = end ? 1.0f : 0.0f;
  _anchorMin[a] = anchor;
  _anchorMax[a] = anchor;
  _sizeDelta[a] = size;
  // The pivot lies its own share of the size away from the edge. For the right edge with inset 10,
  // size 40 and pivot 0.5 this gives -10 - 20 = -30.
  _anchoredPosition[a] = end ? -inset - size * (1.0f - _pivot[a]) : inset + size * _pivot[a];
  Apply();
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
  const Rect r = GetRect();
  return {Vector3(r.xMin(), r.yMin(), 0), Vector3(r.xMin(), r.yMax(), 0), Vector3(r.xMax(), r.yMax(), 0),
          Vector3(r.xMax(), r.yMin(), 0)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  std::array<Vector3, 4> c = GetLocalCorners();
  for (Vector3& p : c) p = TransformPoint(p);
  return c;
}

bool RectTransform::ContainsWorldPoint(const Vector3& world) const {
  const Vector3 local = InverseTransformPoint(world);
  const Rect r = GetRect();
  // Points exactly on an edge count as inside.
  return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

}  // namespace tulvi::engine
