#pragma once
// PolygonCollider2D: a closed outline through points (local units, each moved by offset), convex or
// concave, in either winding. Fewer than three points, or no area, is an empty collider that hits nothing.
#include <vector>

#include "engine/physics2d/collider2d.h"

namespace tulvi::engine {

class PolygonCollider2D : public Collider2D {
 public:
  // A regular pentagon of radius 0.5 until set.
  std::vector<Vector2> points = DefaultPoints();

  // The four corners of the object's sprite rectangle. False, and nothing changes, without a sprite.
  bool FitToSprite();

  Shape2D WorldShape() const override;

  static std::vector<Vector2> DefaultPoints();
};

}  // namespace tulvi::engine
