#pragma once
// BoxCollider2D: a rectangle of size (local units) centred on offset. Under a rotated, non-uniformly
// scaled transform it becomes the transformed quadrilateral.
#include "engine/physics2d/collider2d.h"

namespace tulvi::engine {

class BoxCollider2D : public Collider2D {
 public:
  Vector2 size{1, 1};

  // Sets size and offset to the sprite drawn by the object's SpriteRenderer (its local rectangle, flips
  // applied). False, and nothing changes, when the object shows no sprite.
  bool FitToSprite();

  Shape2D WorldShape() const override;
};

}  // namespace tulvi::engine
