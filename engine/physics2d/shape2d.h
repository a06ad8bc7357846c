#pragma once
// Shape2D: a collider's outline in world units, the geometry every 2D query runs on. A circle (centre and
// radius) or a simple polygon (convex or concave, kept counter-clockwise). Points within EDGE_EPSILON of
// the outline count as inside, so a point on an edge or a corner hits.
#include <optional>
#include <vector>

#include "engine/core/math.h"

namespace tulvi::engine {

class Shape2D {
 public:
  static constexpr float EDGE_EPSILON = 1e-5f;

  enum class EKind { None, Circle, Polygon };

  struct RayHit {
    float distance = 0;  // along the normalised direction
    Vector2 point{0, 0};
    Vector2 normal{0, 0};  // outward, unit length; against the ray when it starts inside
  };

  Shape2D() = default;
  static Shape2D Circle(Vector2 center, float radius);
  // Fewer than three points or no area give an empty shape; clockwise outlines are reversed.
  static Shape2D Polygon(std::vector<Vector2> points);
  // A rectangle of size centred on center, turned by angleDegrees counter-clockwise.
  static Shape2D Box(Vector2 center, Vector2 size, float angleDegrees = 0);

  EKind Kind() const { return _kind; }
  bool IsEmpty() const { return _kind == EKind::None; }
  Vector2 Center() const { return _center; }                      // circles
  float Radius() const { return _radius; }                        // circles
  const std::vector<Vector2>& Points() const { return _points; }  // polygons, counter-clockwise

  bool Contains(Vector2 p) const;
  // p itself when inside, else the nearest point of the outline.
  Vector2 ClosestPoint(Vector2 p) const;
  // Distance from p to the outline (0 inside).
  float Distance(Vector2 p) const;
  // The first point where a ray from origin along unitDirection meets the shape within maxDistance. A ray
  // that starts inside hits at once (distance 0).
  std::optional<RayHit> Raycast(Vector2 origin, Vector2 unitDirection, float maxDistance) const;
  // Whether the two shapes share at least one point (touching counts).
  bool Overlaps(const Shape2D& other) const;
  // Axis-aligned box around the shape, at depth z with no depth extent.
  Bounds GetBounds(float z = 0) const;

 private:
  bool PolygonContains(Vector2 p) const;
  Vector2 ClosestOnOutline(Vector2 p) const;

  EKind _kind = EKind::None;
  Vector2 _center{0, 0};
  float _radius = 0;
  std::vector<Vector2> _points;
};

}  // namespace tulvi::engine
