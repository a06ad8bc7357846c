/*
 * Turns a screen position into a world point on the canvas, then walks the object tree to collect
 * the graphics under it. Walk numbers graphics in drawing order, parents before children and
 * earlier siblings before later ones, and Raycast sorts by that number so the frontmost comes
 * first. The one world point and the one depth counter are shared by the entire walk, nested
 * canvases included.
 */
#include "engine/ui/graphic_raycaster.h"

#include <algorithm>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/sorting_layer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace tulvi::engine {

Camera* GraphicRaycaster::EventCamera() const {
  const Canvas* c = GetComponent<Canvas>();
  return c ? c->EventCamera() : nullptr;
}

int GraphicRaycaster::SortOrderPriority() const {
  // Overlay canvases are drawn over everything, so they are hit first.
  const Canvas* c = GetComponent<Canvas>();
  return c && c->IsScreenOverlay() ? 1 : std::numeric_limits<int>::min();
}

int GraphicRaycaster::RenderOrderPriority() const {
  return SortOrderPriority();
}

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
  Canvas* canvas = GetComponent<Canvas>();
  if (!canvas || !canvas->IsActiveAndEnabled()) return;
  // A nested canvas that sorts with its parent is searched from the parent.
  if (canvas->SortingCanvas() != canvas) return;
  Vector3 world;
  if (!canvas->ScreenToWorld(eventData.position, world)) return;
  // Collected apart from results, so the sort leaves entries already in that list where they are.
  std::vector<RaycastResult> hits;
  int depth = 0;
  Walk(GetGameObject(), canvas, world, eventData.position, depth, hits);
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastResult& a, const RaycastResult& b) { return a.depth > b.depth; });
  results.insert(results.end(), hits.begin(), hits.end());
}

void GraphicRaycaster::Walk(GameObject* go, Canvas* sorting, const Vector3& world, Vector2 screen, int& depth,
                            std::vector<RaycastResult>& hits) const {
  // An inactive object ends the walk for its whole subtree.
  if (!go->ActiveInHierarchy()) return;
  if (go != GetGameObject()) {
    if (Canvas* nested = go->GetComponent<Canvas>();
        nested && nested->IsActiveAndEnabled() && nested->overrideSorting) {
      GraphicRaycaster* own = go->GetComponent<GraphicRaycaster>();
      if (own && own->IsActiveAndEnabled()) return;  // it searches itself
      // From here down, hits carry the nested canvas's layer, order and event camera, while depth
      // keeps counting on from the enclosing canvas.
      sorting = nested;
    }
  }
  for (Graphic* g : go->GetComponents<Graphic>()) {
    if (!g->IsActiveAndEnabled()) continue;
    // The number is taken before the target and hit tests, so it reflects drawing position. With a
    // panel at 0, a non-target label at 1 and a button at 2, the hits are 0 and 2, and the button
    // sorts first.
    const int d = depth++;
    if (!g->raycastTarget) continue;
    RectTransform* rt = g->GetRectTransform();
    if (!rt || !rt->ContainsWorldPoint(world) || !g->IsRaycastLocationValid(world)) continue;
    // The rectangle's forward axis gets a negative world z once it is turned past 90 degrees.
    if (ignoreReversedGraphics && rt->TransformDirection({0, 0, 1}).z < 0) continue;
    RaycastResult r;
    r.gameObject = go;
    r.depth = d;
    r.sortingLayer = SortingLayer::GetLayerValueFromID(sorting->sortingLayerID());
    r.sortingOrder = sorting->sortingOrder();
    r.worldPosition = world;
    // Distance is measured along the camera's forward direction, not in a straight line to the
    // point. Without an event camera it keeps its default.
    if (Camera* cam = sorting->EventCamera())
      r.distance = glm::dot(world - cam->GetTransform()->Position(), cam->GetTransform()->Forward());
    r.screenPosition = screen;
    hits.push_back(r);
  }
  Transform* t = go->GetTransform();
  for (int i = 0; i < t->ChildCount(); ++i)
    Walk(t->GetChild(i)->GetGameObject(), sorting, world, screen, depth, hits);
}

}  // namespace tulvi::engine
