/*
 * Measures the distance along the ray to the vertical and to the horizontal edge it heads for and
 * takes the nearer, skipping an axis the ray barely moves along to avoid dividing by almost zero.
 */
#include "game/common/ray_to_rect.h"

#include <algorithm>
#include <cmath>

namespace tulvi::game::common {

engine::Vector2 RayToRectEdge(const engine::Rect& r, engine::Vector2 centre, float angle) {
  const engine::Vector2 d(std::cos(angle), std::sin(angle));
  float t = 1e9f;
  if (std::abs(d.x) > 1e-6f) t = std::min(t, ((d.x > 0 ? r.xMax() : r.xMin()) - centre.x) / d.x);
  if (std::abs(d.y) > 1e-6f) t = std::min(t, ((d.y > 0 ? r.yMax() : r.yMin()) - centre.y) / d.y);
  return centre + d * std::max(t, 0.0f);
}

}  // namespace tulvi::game::common
