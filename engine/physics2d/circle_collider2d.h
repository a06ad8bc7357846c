#pragma once
// CircleCollider2D: a circle of radius (local units) around offset. It stays a circle under any transform:
// the world radius is radius times the larger of the absolute world scales on x and y.
#include "engine/physics2d/collider2d.h"

namespace tulvi::engine {

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;

  // Centres the circle on the object's sprite and sets the radius to half its larger side. False, and
  // nothing changes, when the object shows no sprite.
  bool FitToSprite();

  Shape2D WorldShape() const override;
};

}  // namespace tulvi::engine
