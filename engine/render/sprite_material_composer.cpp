#include "engine/render/sprite_material_composer.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"

namespace tulvi::engine {

SpritePtr SpriteMaterialComposer::ComposeOrNull(const SpritePtr& sprite, const Matrix4x4& spriteToWorld,
                                                const Material& material,
                                                const MaterialPropertyBlock* block) {
  if (!sprite || !sprite->texture() || !sprite->texture()->HasPixels()) return nullptr;
  const Shader* shader = material.shader();
  if (!shader || shader->passCount() == 0) {
    if (_failedMaterialId != material.instanceId())
      Log::Error("SpriteMaterialComposer: material '{0}' has no shader pass to draw sprite '{1}' with",
                 material.name, sprite->name);
    _failedMaterialId = material.instanceId();
    return nullptr;
  }
  const uint64_t textureVersion = sprite->texture()->version();
  const uint64_t blockVersion = block ? block->version() : 0;
  if (_result && _source.lock() == sprite && _textureVersion == textureVersion &&
      _materialId == material.instanceId() && _materialVersion == material.version() &&
      _hadBlock == (block != nullptr) && _blockVersion == blockVersion && _placement == spriteToWorld)
    return _result;

  const Rect& texels = sprite->rect();
  const int w = std::max(1, static_cast<int>(std::lround(texels.width)));
  const int h = std::max(1, static_cast<int>(std::lround(texels.height)));
  if (!_target || _target->width() != w || _target->height() != h) {
    _target = RenderTexture::CreateOrNull(w, h, "sprite material picture");
    _picture = std::make_shared<Texture2D>(w, h);
    _result.reset();
    if (!_target) return nullptr;
  }
  Graphics::ClearRenderTarget(*_target, Color(0, 0, 0, 0));

  // Corners bottom-left, bottom-right, top-right, top-left: device position, sprite uv, world position.
  const Rect uv = sprite->uvRect();
  const Rect local = sprite->localRect();
  const Vector2 corner[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  Vector3 positions[4];
  Vector2 uv0[4], uv1[4];
  for (int i = 0; i < 4; ++i) {
    const Vector2 c = corner[i];
    positions[i] = {c.x * 2 - 1, c.y * 2 - 1, 0};
    uv0[i] = {uv.x + c.x * uv.width, uv.y + c.y * uv.height};
    const Vector4 world =
        spriteToWorld * Vector4(local.x + c.x * local.width, local.y + c.y * local.height, 0, 1);
    uv1[i] = {world.x, world.y};
  }
  static constexpr uint32_t TRIANGLES[6] = {0, 1, 2, 0, 2, 3};
  _quad.SetVertices(positions);
  _quad.SetUVs(0, uv0);
  _quad.SetUVs(1, uv1);
  _quad.SetTriangles(TRIANGLES);

  // The sprite comes in as "_MainTex"; the pass replaces the texels.
  MaterialPropertyBlock properties = block ? *block : MaterialPropertyBlock();
  properties.SetTexture(Shader::PropertyToID("_MainTex"), sprite->texture());
  Material pass(material);
  pass.SetBlendMode(EBlendMode::Replace);
  Graphics::DrawMeshNow(*_target, _quad, Matrix4x4(1.0f), pass, 0, Matrix4x4(1.0f), Matrix4x4(1.0f),
                        &properties);
  _picture->ReadPixels(*_target, 0, 0, w, h);
  _picture->filterMode = sprite->texture()->filterMode;
  ++_composeCount;

  if (!_result || _source.lock() != sprite) {
    _result = Sprite::Create(_picture, Rect(0, 0, static_cast<float>(w), static_cast<float>(h)),
                             sprite->pivot(), sprite->pixelsPerUnit());
    _result->name = sprite->name;
    _result->border = sprite->border;
  }
  _source = sprite;
  _textureVersion = textureVersion;
  _materialId = material.instanceId();
  _materialVersion = material.version();
  _hadBlock = block != nullptr;
  _blockVersion = blockVersion;
  _placement = spriteToWorld;
  return _result;
}

}  // namespace tulvi::engine
