#pragma once
// RectMask2D: clips the graphics below it to its own rectangle (scroll views). Pointers outside the
// rectangle do not reach the clipped graphics either.
#include <optional>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace tulvi::engine {

class RectMask2D : public Component {
 public:
  // Whether the world point lies inside every enabled mask above go (go's own mask excluded).
  static bool PassesMasks(const GameObject* go, const Vector3& world);
  // The masks above go, each as the axis-aligned box of its world corners, intersected; nullopt when
  // nothing clips. A fully clipped graphic gets an empty rectangle.
  static std::optional<Rect> WorldClipRect(const GameObject* go);
};

}  // namespace tulvi::engine
