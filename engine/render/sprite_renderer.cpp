/*
 * Draws a sprite by passing it through up to two optional stages, material first and mask second,
 * then appending one quad. Both stages receive a matrix with the flips built in, while the tint is
 * left to the final quad, so fading or recolouring does not by itself cause a recomposition. A
 * stage that yields nothing ends the draw.
 */
#include "engine/render/sprite_renderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/transform.h"
#include "engine/render/sprite_geometry.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_mask_composer.h"
#include "engine/render/sprite_material_composer.h"

namespace tulvi::engine {

// Defined here, where SpriteMaterialComposer is complete, because the unique_ptr member needs the
// full type to destroy it.
SpriteRenderer::SpriteRenderer() = default;
SpriteRenderer::~SpriteRenderer() = default;

uint64_t SpriteRenderer::MaterialComposeCount() const {
  return _materialComposer ? _materialComposer->composeCount() : 0;
}

Rect SpriteRenderer::LocalRect() const {
  if (!_sprite) return {};
  Rect r = _sprite->localRect();
  // Mirroring about the pivot negates and swaps the edges: x from -1 to 3 becomes -3 to 1, with
  // the width unchanged.
  if (flipX) r.x = -r.xMax();
  if (flipY) r.y = -r.yMax();
  return r;
}

Bounds SpriteRenderer::bounds() const {
  const Matrix4x4& m = GetTransform()->LocalToWorldMatrix();
  if (!_sprite) return {Vector3(m[3]), Vector3(0)};
  Rect r = LocalRect();
  // Under rotation any corner can be the outermost, so all four are added to the box.
  Vector3 c0(m * Vector4(r.xMin(), r.yMin(), 0, 1));
  Bounds b{c0, Vector3(0)};
  b.Encapsulate(Vector3(m * Vector4(r.xMax(), r.yMin(), 0, 1)));
  b.Encapsulate(Vector3(m * Vector4(r.xMax(), r.yMax(), 0, 1)));
  b.Encapsulate(Vector3(m * Vector4(r.xMin(), r.yMax(), 0, 1)));
  return b;
}

void SpriteRenderer::Submit(DrawList& list, const RenderView& /*view*/) {
  // Leaving before the composers run means a fully faded sprite costs no composition.
  if (!_sprite || !_sprite->texture() || _color.a <= 0.0f) return;
  const Matrix4x4& toWorld = GetTransform()->LocalToWorldMatrix();
  // Flips mirror the picture across the pivot.
  const Matrix4x4 spriteToWorld =
      glm::scale(toWorld, Vector3(flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f, 1.0f));
  SpritePtr shown = _sprite;
  if (_material) {
    if (!_materialComposer) _materialComposer = std::make_unique<SpriteMaterialComposer>();
    shown = _materialComposer->ComposeOrNull(_sprite, spriteToWorld, *_material,
                                             _propertyBlock.IsEmpty() ? nullptr : &_propertyBlock);
    if (!shown) return;
  }
  if (maskInteraction == ESpriteMaskInteraction::VisibleInsideMask) {
    SpriteMask* mask = SpriteMask::FindFor(*this);
    if (!mask) return;
    // The composed picture has the mask's shape and placement.
    const Matrix4x4& maskToWorld = mask->GetTransform()->LocalToWorldMatrix();
    SpritePtr cut = SpriteMaskComposer::Shared().ComposeOrNull(
        shown, spriteToWorld, mask->sprite(), maskToWorld, {.alphaCutoff = mask->alphaCutoff});
    if (!cut) return;
    // The flips are already baked into the cut picture through spriteToWorld; passing them again
    // would mirror it twice.
    SpriteGeometry::AppendSimple(list, {.texture = cut->texture()}, *cut, cut->localRect(), maskToWorld,
                                 Color32::From(_color));
    return;
  }
  // The flips are applied here by the mirrored LocalRect and the swapped uvs, so the matrix must
  // be the plain toWorld, not spriteToWorld.
  SpriteGeometry::AppendSimple(list, {.texture = shown->texture()}, *shown, LocalRect(), toWorld,
                               Color32::From(_color), flipX, flipY);
}

}  // namespace tulvi::engine
