#pragma once
// RaycastHit2D: what a 2D ray query met. Empty (false) when it met nothing. The collider pointer is valid
// until the end of the frame, like every raw object pointer.
#include "engine/core/math.h"

namespace tulvi::engine {

class Collider2D;
class Transform;

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vector2 point{0, 0};   // world point where the ray met the outline (the origin when it started inside)
  Vector2 normal{0, 0};  // unit outward normal of the outline there
  float distance = 0;    // world units from the origin
  float fraction = 0;    // distance / the query's distance (0 for an unbounded query)

  explicit operator bool() const { return collider != nullptr; }
  Transform* transform() const;
};

}  // namespace tulvi::engine
