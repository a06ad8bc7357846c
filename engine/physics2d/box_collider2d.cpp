/*
 * Maps each corner to world space separately, so rotation and uneven scale carry through.
 */
#include "engine/physics2d/box_collider2d.h"

#include "engine/physics2d/sprite_outline.h"

namespace tulvi::engine {

bool BoxCollider2D::FitToSprite() {
  auto rect = SpriteOutline::LocalRect(*this);
  if (!rect) return false;
  size = rect->size();
  offset = rect->center();
  return true;
}

Shape2D BoxCollider2D::WorldShape() const {
  // Size (2, 1) at offset (3, 0) gives local corners from (2, -0.5) to (4, 0.5).
  Vector2 h = size * 0.5f;
  return Shape2D::Polygon({ToWorld(offset + Vector2(-h.x, -h.y)), ToWorld(offset + Vector2(h.x, -h.y)),
                           ToWorld(offset + Vector2(h.x, h.y)), ToWorld(offset + Vector2(-h.x, h.y))});
}

}  // namespace tulvi::engine
