#pragma once
// SpriteMask: a shape that cuts the sprite renderers near it whose maskInteraction is VisibleInsideMask.
// A mask reaches the renderers of its sorting group (the nearest object above the renderer, itself
// included, that carries a SortingGroup), or, outside any group, the renderers under the same parent. So
// each jigsaw piece (a sorting group holding its picture and its mask) is cut by its own shape only.
// The mask itself is not drawn; the cut picture is composed on the CPU and cached (SpriteMaskComposer).
#include "engine/core/component.h"
#include "engine/render/sprite.h"

namespace tulvi::engine {

class Renderer;

class SpriteMask : public Component {
 public:
  const SpritePtr& sprite() const { return _sprite; }
  void SetSprite(SpritePtr sprite) { _sprite = std::move(sprite); }

  // Negative: soft edges (the picture's alpha times the mask's). 0..1: hard edges, the picture kept
  // where the mask's alpha exceeds it.
  float alphaCutoff = -1.0f;

  // The enabled mask with a sprite that cuts renderer (the first in tree order), or null.
  static SpriteMask* FindFor(const Renderer& renderer);

 private:
  SpritePtr _sprite;
};

}  // namespace tulvi::engine
