#pragma once
// Where a ray from a point inside a rectangle leaves it: the fans of the arc and focus geometry end on the
// rectangle's edges.
#include "engine/core/math.h"

namespace tulvi::game::common {

inline constexpr float PI = 3.14159265358979f;

// The point where the ray from centre (inside r) at angle radians (counter-clockwise from +x) meets r's
// edge.
engine::Vector2 RayToRectEdge(const engine::Rect& r, engine::Vector2 centre, float angle);

}  // namespace tulvi::game::common
