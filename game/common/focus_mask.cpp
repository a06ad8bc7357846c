/*
 * Turns the position and scale held by the material into a mesh and a touch test. Both take the
 * centre and radius from CurrentHole, so the drawn hole and the one that lets touches through stay
 * together. With no radius the mesh is a plain quad; otherwise it is a ring of quads running from
 * the circle out to the rectangle's edge, one for each pair of neighbouring ray angles.
 */
#include "game/common/focus_mask.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/material.h"
#include "engine/ui/rect_transform.h"
#include "game/common/focus.h"
#include "game/common/ray_to_rect.h"

namespace tulvi::game::common {

using engine::Rect;
using engine::Vector2;

// Without a material the centre is the middle of r and the radius 0. Clamping keeps the centre
// within r, where the rays of PopulateMesh start. In a 1600 x 900 rectangle, position (0.25, 0.5)
// and scale 0.2 put the centre 400 from xMin and 450 from yMin, with a radius of 180.
FocusMask::Hole FocusMask::CurrentHole(const Rect& r) const {
  Hole hole;
  engine::Vector4 position = material ? material->GetVector(Focus::MASK_POSITION) : engine::Vector4(0.5f);
  hole.centre = {r.xMin() + std::clamp(position.x, 0.0f, 1.0f) * r.width,
                 r.yMin() + std::clamp(position.y, 0.0f, 1.0f) * r.height};
  hole.radius = std::max(0.0f, (material ? material->GetFloat(Focus::SCALE) : 0.0f) * r.height);
  return hole;
}

void FocusMask::PopulateMesh(engine::UIMesh& mesh) {
  const engine::RectTransform* rt = GetRectTransform();
  if (!rt) return;
  const Rect r = rt->GetRect();
  if (r.width <= 0 || r.height <= 0) return;
  const engine::Color32 color = engine::Color32::From(DrawColor());
  const Hole hole = CurrentHole(r);
  if (hole.radius <= 0) {
    mesh.AddQuad({r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}, {0, 0}, {1, 1}, color);
    return;
  }
  // Rays around the hole, with the corners' directions among them so that each band between two rays
  // meets a single edge of the rectangle.
  std::vector<float> angles;
  for (int i = 0; i < HOLE_SEGMENTS; ++i) angles.push_back(2 * PI * i / HOLE_SEGMENTS);
  for (Vector2 corner : {Vector2(r.xMin(), r.yMin()), Vector2(r.xMax(), r.yMin()),
                         Vector2(r.xMax(), r.yMax()), Vector2(r.xMin(), r.yMax())}) {
    float a = std::atan2(corner.y - hole.centre.y, corner.x - hole.centre.x);
    // atan2 gives angles from -pi to pi; a full turn is added to the negative ones so that they
    // sort among the segment rays, which run from 0 to 2 pi.
    angles.push_back(a < 0 ? a + 2 * PI : a);
  }
  std::sort(angles.begin(), angles.end());
  auto uv = [&](Vector2 p) { return Vector2((p.x - r.xMin()) / r.width, (p.y - r.yMin()) / r.height); };
  const size_t n = angles.size();
  for (size_t i = 0; i < n; ++i) {
    // The modulo joins the last ray to the first and closes the ring. There are 64 + 4 = 68 rays;
    // two at the same angle give a quad without area.
    const float a0 = angles[i], a1 = angles[(i + 1) % n];
    const Vector2 e0 = RayToRectEdge(r, hole.centre, a0), e1 = RayToRectEdge(r, hole.centre, a1);
    // Inside points stop at the edge when the hole reaches beyond the rectangle.
    auto inner = [&](float a, Vector2 edge) {
      const Vector2 p = hole.centre + Vector2(std::cos(a), std::sin(a)) * hole.radius;
      return glm::length(p - hole.centre) < glm::length(edge - hole.centre) ? p : edge;
    };
    const Vector2 i0 = inner(a0, e0), i1 = inner(a1, e1);
    const int v0 = mesh.AddVertex(i0, uv(i0), color), v1 = mesh.AddVertex(e0, uv(e0), color);
    const int v2 = mesh.AddVertex(e1, uv(e1), color), v3 = mesh.AddVertex(i1, uv(i1), color);
    mesh.AddTriangle(v0, v1, v2);
    mesh.AddTriangle(v0, v2, v3);
  }
}

bool FocusMask::IsRaycastLocationValid(const engine::Vector3& world) const {
  if (!engine::Graphic::IsRaycastLocationValid(world)) return false;
  const engine::RectTransform* rt = GetRectTransform();
  if (!rt) return true;
  const Rect r = rt->GetRect();
  const Hole hole = CurrentHole(r);
  const Vector2 local(rt->InverseTransformPoint(world));
  return glm::length(local - hole.centre) > hole.radius;
}

}  // namespace tulvi::game::common
