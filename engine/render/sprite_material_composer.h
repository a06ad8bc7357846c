#pragma once
// A sprite drawn through a material on the CPU rasterizer: the sprite's rectangle goes through the
// material's first pass into a picture of the sprite's texel size, shown in the sprite's place. The pass
// reads the sprite as "_MainTex" at uv0 and the world x and y of each texel at uv1 (for effects that live
// in world space, such as an alpha mask laid over several sprites); vertex colours are white, the
// renderer tints the result. The pass's result replaces the texels (its blend mode is not applied), so a
// discarded fragment leaves the texel transparent.
//
// One composer per renderer: it keeps its last picture and draws again only when the sprite (or its
// texture's version), the material (or its values), the property block or the placement changed. Main
// thread.
#include <cstdint>
#include <memory>

#include "engine/core/math.h"
#include "engine/render/mesh.h"
#include "engine/render/render_texture.h"
#include "engine/render/sprite.h"

namespace tulvi::engine {

class Material;
class MaterialPropertyBlock;

class SpriteMaterialComposer {
 public:
  // spriteToWorld places the sprite's local rectangle in the world (flips applied). block, when given, is
  // read before the material's own values. nullptr (logged once per material) when the sprite has no
  // readable texture or the material no shader with a pass.
  SpritePtr ComposeOrNull(const SpritePtr& sprite, const Matrix4x4& spriteToWorld, const Material& material,
                          const MaterialPropertyBlock* block);

  // How many times a picture was drawn.
  uint64_t composeCount() const { return _composeCount; }

 private:
  std::weak_ptr<Sprite> _source;
  uint64_t _textureVersion = 0;
  int _materialId = 0;
  uint64_t _materialVersion = 0;
  uint64_t _blockVersion = 0;
  bool _hadBlock = false;
  Matrix4x4 _placement{1.0f};
  int _failedMaterialId = 0;

  RenderTexturePtr _target;
  Texture2DPtr _picture;
  SpritePtr _result;
  Mesh _quad;
  uint64_t _composeCount = 0;
};

}  // namespace tulvi::engine
