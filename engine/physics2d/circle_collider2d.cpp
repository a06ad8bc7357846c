/*
 * Fits a circle to the sprite's larger side and scales its radius into world units.
 */
#include "engine/physics2d/circle_collider2d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/physics2d/sprite_outline.h"

namespace tulvi::engine {

bool CircleCollider2D::FitToSprite() {
  auto rect = SpriteOutline::LocalRect(*this);
  if (!rect) return false;
  offset = rect->center();
  // A 4 by 2 sprite gives radius 2; a world scale of (-3, 1) then makes it 6.
  radius = std::max(rect->width, rect->height) * 0.5f;
  return true;
}

Shape2D CircleCollider2D::WorldShape() const {
  Vector3 k = GetTransform()->LossyScale();
  float scale = std::max(std::abs(k.x), std::abs(k.y));
  return Shape2D::Circle(ToWorld(offset), radius * scale);
}

}  // namespace tulvi::engine
