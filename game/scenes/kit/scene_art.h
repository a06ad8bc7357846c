#pragma once
// Pictures the spot-the-difference scene makes from the content's art or draws itself: a nine-slice
// sprite composed at one size (for sprite renderers, which draw a sprite whole), the tutorial's veil with
// its round hole, a small sparkle, and the button glyphs (a "next" triangle, a "restart" arrow). Drawn once
// per use; main thread.
#include <string>

#include "engine/core/math.h"
#include "engine/render/sprite.h"

namespace tulvi::game::scenes {

class SceneArt {
 public:
  SceneArt() = delete;

  // The nine-slice sprite at path stretched to width x height texels (its border kept); null without art.
  static engine::SpritePtr SlicedOrNull(const std::string& path, int width, int height);
  // A black sheet of width x height world units with a soft round hole of holeRadius at its centre,
  // texelsPerUnit texels a unit.
  static engine::SpritePtr Veil(float width, float height, float holeRadius, int texelsPerUnit);
  // A four-pointed white glint of size texels.
  static engine::SpritePtr Sparkle(int size);
  // A rounded "play" triangle in colour with the outline colour, size texels.
  static engine::SpritePtr NextGlyph(int size, const engine::Color& fill, const engine::Color& outline);
  // A circular arrow, size texels.
  static engine::SpritePtr RestartGlyph(int size, const engine::Color& fill, const engine::Color& outline);
  // A copy of base with glyph drawn over its centre, moved by offset texels; base alone without a glyph,
  // null without base.
  static engine::SpritePtr Stamp(const engine::SpritePtr& base, const engine::SpritePtr& glyph,
                                 engine::Vector2 offset);
  // A filled circle with an outline ring, size texels.
  static engine::SpritePtr Disc(int size, const engine::Color& fill, const engine::Color& outline,
                                float ringWidth);
};

}  // namespace tulvi::game::scenes
