#pragma once
// A sprite drawn through a material on the CPU (MaterialPictureComposer): the sprite's rectangle goes
// through the material's first pass into a picture of the sprite's texel size, shown as a sprite of the
// same size and pivot. The pass reads the sprite as "_MainTex" at uv0 and the world x and y of each texel
// at uv1; vertex colours are white (the renderer tints the result). One per renderer; drawn again only
// when something it reads changed. Main thread.
#include <cstdint>
#include <memory>

#include "engine/core/math.h"
#include "engine/render/material_picture_composer.h"
#include "engine/render/sprite.h"

namespace tulvi::engine {

class SpriteMaterialComposer {
 public:
  // spriteToWorld places the sprite's local rectangle in the world (flips applied). nullptr when the
  // sprite has no readable texture or the material no shader with a pass (logged once per material).
  SpritePtr ComposeOrNull(const SpritePtr& sprite, const Matrix4x4& spriteToWorld, const Material& material,
                          const MaterialPropertyBlock* block);

  uint64_t composeCount() const { return _pictures.composeCount(); }

 private:
  MaterialPictureComposer _pictures;
  MaterialPictureMesh _quad;
  std::weak_ptr<Sprite> _source;
  Texture2DPtr _shownTexture;
  SpritePtr _result;
};

}  // namespace tulvi::engine
