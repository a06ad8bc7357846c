/*
 * Walks up the parent chain from an object and combines the rectangles of the enabled masks found
 * there, once as a point test and once as a single world-space box. Nothing is cached, so each
 * call sees the hierarchy as it stands.
 */
#include "engine/ui/rect_mask_2d.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace tulvi::engine {
namespace {
template <class F>
void ForEachMask(const GameObject* go, F visit) {
  Transform* t = go ? go->GetTransform()->Parent() : nullptr;
  for (; t; t = t->Parent()) {
    RectMask2D* m = t->GetGameObject()->GetComponent<RectMask2D>();
    auto* rt = dynamic_cast<RectTransform*>(t);
    if (m && rt && m->IsActiveAndEnabled()) visit(*rt);
  }
}
}  // namespace

bool RectMask2D::PassesMasks(const GameObject* go, const Vector3& world) {
  bool inside = true;
  ForEachMask(go, [&](const RectTransform& rt) { inside = inside && rt.ContainsWorldPoint(world); });
  return inside;
}

std::optional<Rect> RectMask2D::WorldClipRect(const GameObject* go) {
  std::optional<Rect> clip;
  ForEachMask(go, [&](const RectTransform& rt) {
    auto corners = rt.GetWorldCorners();
    Vector2 lo(corners[0]), hi(corners[0]);
    for (const Vector3& c : corners) {
      lo = glm::min(lo, Vector2(c));
      hi = glm::max(hi, Vector2(c));
    }
    if (clip) {
      lo = glm::max(lo, Vector2(clip->xMin(), clip->yMin()));
      hi = glm::min(hi, Vector2(clip->xMax(), clip->yMax()));
    }
    // Masks that do not overlap would leave hi below lo; raising it gives size zero, not a
    // negative one: lo.x 10 and hi.x 4 become width 0.
    hi = glm::max(hi, lo);
    clip = Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  });
  return clip;
}

}  // namespace tulvi::engine
