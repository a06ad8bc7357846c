/*
 * Answers each query by building a fresh WorldShape and asking it, so a subclass supplies just the
 * outline.
 */
#include "engine/physics2d/collider2d.h"

#include <cmath>

#include "engine/core/transform.h"

namespace tulvi::engine {

Transform* RaycastHit2D::transform() const {
  return collider ? collider->GetTransform() : nullptr;
}

Vector2 Collider2D::ToWorld(Vector2 local) const {
  const Matrix4x4& m = GetTransform()->LocalToWorldMatrix();
  // The 1 as fourth component makes the matrix's translation apply.
  return Vector2(m * Vector4(local, 0, 1));
}

float Collider2D::WorldZ() const {
  return GetTransform()->LocalToWorldMatrix()[3].z;
}

bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
  return WorldShape().Contains(worldPoint);
}

Vector2 Collider2D::ClosestPoint(Vector2 worldPoint) const {
  return WorldShape().ClosestPoint(worldPoint);
}

Bounds Collider2D::bounds() const {
  Shape2D shape = WorldShape();
  // An empty outline has no extent to measure, so the result is a zero-size box at the offset
  // point.
  if (shape.IsEmpty()) return {Vector3(ToWorld(offset), WorldZ()), Vector3(0)};
  return shape.GetBounds(WorldZ());
}

RaycastHit2D Collider2D::Raycast(Vector2 origin, Vector2 direction, float distance) const {
  float len = glm::length(direction);
  // Written as a negation so that a NaN length is refused too.
  if (!(len > 0) || !std::isfinite(len)) return {};
  // A unit direction keeps distances in world units: (3, 4) becomes (0.6, 0.8).
  Vector2 dir = direction / len;
  auto hit = WorldShape().Raycast(origin, dir, distance);
  if (!hit) return {};
  RaycastHit2D out;
  out.collider = const_cast<Collider2D*>(this);
  out.point = hit->point;
  out.normal = hit->normal;
  out.distance = hit->distance;
  // Infinite or zero distances give fraction 0 instead of a division.
  out.fraction = std::isfinite(distance) && distance > 0 ? hit->distance / distance : 0;
  return out;
}

bool Collider2D::Overlaps(const Collider2D& other) const {
  return WorldShape().Overlaps(other.WorldShape());
}

}  // namespace tulvi::engine
