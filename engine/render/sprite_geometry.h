#pragma once
// SpriteGeometry: the triangles of a sprite shown over a rectangle, simple or nine-sliced, appended to a
// draw list. Sprite renderers use it in world units; UI images use it in canvas units.
#include "engine/core/math.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite.h"

namespace tulvi::engine {

class SpriteGeometry {
 public:
  // The whole sprite stretched over localRect; positions go through toList (local -> the list's space,
  // x and y of the result are used). Flips mirror the picture inside the rectangle.
  static void AppendSimple(DrawList& list, const DrawState& state, const Sprite& sprite,
                           const Rect& localRect, const Matrix4x4& toList, Color32 tint, bool flipX = false,
                           bool flipY = false);
  // Nine-slice: corners keep their size (border texels x unitsPerTexel, shrunk when the rectangle is
  // smaller than the borders), edges stretch along one axis, the middle along both. A sprite without
  // borders is drawn as AppendSimple does.
  static void AppendSliced(DrawList& list, const DrawState& state, const Sprite& sprite,
                           const Rect& localRect, const Matrix4x4& toList, Color32 tint, float unitsPerTexel);
};

}  // namespace tulvi::engine
