#pragma once
// GraphicRaycaster: on a canvas, finds the raycast-target graphics under a pointer, front to back by
// drawing order (later in the hierarchy is in front). Graphics under a canvas group that does not block
// raycasts, or outside a RectMask2D above them, are passed through. A nested canvas without sorting of
// its own is searched by its root's raycaster; one with overrideSorting is searched by its own raycaster
// when it has one (else by the enclosing one), its hits carrying its own layer and order.
#include "engine/ui/base_raycaster.h"

namespace tulvi::engine {

class Canvas;
class GameObject;

class GraphicRaycaster : public BaseRaycaster {
 public:
  // Skip graphics seen from behind (rotated by more than 90 degrees about x or y).
  bool ignoreReversedGraphics = true;

  void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) override;
  Camera* EventCamera() const override;
  int SortOrderPriority() const override;
  int RenderOrderPriority() const override;

 private:
  void Walk(GameObject* go, Canvas* sorting, const Vector3& world, Vector2 screen, int& depth,
            std::vector<RaycastResult>& hits) const;
};

}  // namespace tulvi::engine
