#pragma once
// SpriteOutline: the rectangle of the sprite an object shows, for fitting colliders to it.
#include <optional>

#include "engine/core/math.h"

namespace tulvi::engine {

class Component;

class SpriteOutline {
 public:
  // The local rectangle (flips applied) of the sprite drawn by the SpriteRenderer on the component's
  // object; nullopt when there is none or it has no sprite.
  static std::optional<Rect> LocalRect(const Component& onObject);
};

}  // namespace tulvi::engine
