/*
 * Keeps the outline in local units, as a default pentagon or the sprite's corners, and builds the
 * world shape on request. WorldShape adds offset before the transform, so FitToSprite clears
 * offset to keep the corners on the sprite.
 */
#include "engine/physics2d/polygon_collider2d.h"

#include <cmath>
#include <numbers>

#include "engine/physics2d/sprite_outline.h"

namespace tulvi::engine {

std::vector<Vector2> PolygonCollider2D::DefaultPoints() {
  std::vector<Vector2> p;
  for (int i = 0; i < 5; ++i) {
    // Starts at the top and turns counter-clockwise in 72 degree steps: i = 0 gives (0, 0.5), i =
    // 1 about (-0.476, 0.155).
    float a = static_cast<float>(std::numbers::pi / 2 + i * 2 * std::numbers::pi / 5);
    p.emplace_back(0.5f * std::cos(a), 0.5f * std::sin(a));
  }
  return p;
}

bool PolygonCollider2D::FitToSprite() {
  auto rect = SpriteOutline::LocalRect(*this);
  if (!rect) return false;
  points = {{rect->xMin(), rect->yMin()},
            {rect->xMax(), rect->yMin()},
            {rect->xMax(), rect->yMax()},
            {rect->xMin(), rect->yMax()}};
  offset = {0, 0};
  return true;
}

Shape2D PolygonCollider2D::WorldShape() const {
  std::vector<Vector2> world;
  world.reserve(points.size());
  for (Vector2 p : points) world.push_back(ToWorld(p + offset));
  return Shape2D::Polygon(std::move(world));
}

}  // namespace tulvi::engine
