#pragma once
// Collider2D: the base of the 2D colliders (box, circle, polygon). A collider is an outline in its
// object's local space, moved by offset, that follows the object's world transform (position, rotation,
// non-uniform scale) at the moment of each query; nothing is cached, so moving an object moves its
// collider at once. Only enabled colliders of active objects take part in the world queries of
// Physics2D; the per-collider queries below answer whatever the state.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics2d/raycast_hit2d.h"
#include "engine/physics2d/shape2d.h"

namespace tulvi::engine {

class Collider2D : public Component {
 public:
  // Shift of the outline in local units.
  Vector2 offset{0, 0};
  // A trigger is skipped by world queries while Physics2D::queriesHitTriggers is false.
  bool isTrigger = false;

  // The outline in world units, from the transform as it is now.
  virtual Shape2D WorldShape() const = 0;

  // Whether the world point lies inside or on the outline.
  bool OverlapPoint(Vector2 worldPoint) const;
  // The point itself when inside, else the nearest point of the outline.
  Vector2 ClosestPoint(Vector2 worldPoint) const;
  // Axis-aligned world box around the outline, at the object's depth (no depth extent).
  Bounds bounds() const;
  // Where a ray from origin along direction (any length, not zero) meets this collider within distance;
  // an empty hit when it misses. A ray starting inside hits at distance 0 with the normal against it.
  RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance) const;
  // Whether the two outlines share a point (touching counts).
  bool Overlaps(const Collider2D& other) const;

 protected:
  // Local point -> world point through the object's matrix.
  Vector2 ToWorld(Vector2 local) const;
  // The object's world depth.
  float WorldZ() const;
};

}  // namespace tulvi::engine
