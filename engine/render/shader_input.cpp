/*
 * Resolves a property for one draw by asking the property block first and the material second. The
 * block answers with a pointer, so a zero set there still overrides the material, and a null block
 * is passed over.
 */
#include "engine/render/shader_input.h"

namespace tulvi::engine {

float ShaderInput::GetFloat(int id) const {
  if (_block)
    if (const float* v = _block->FindFloat(id)) return *v;
  return _material.GetFloat(id);
}

Vector4 ShaderInput::GetVector(int id) const {
  if (_block)
    if (const Vector4* v = _block->FindVector(id)) return *v;
  return _material.GetVector(id);
}

Color ShaderInput::GetColor(int id) const {
  Vector4 v = GetVector(id);
  return {v.x, v.y, v.z, v.w};
}

Matrix4x4 ShaderInput::GetMatrix(int id) const {
  if (_block)
    if (const Matrix4x4* m = _block->FindMatrix(id)) return *m;
  return _material.GetMatrix(id);
}

const TextureProperty* ShaderInput::GetTextureProperty(int id) const {
  if (_block)
    if (const TextureProperty* t = _block->FindTexture(id)) return t;
  return _material.FindTexture(id);
}

const Texture* ShaderInput::GetTexture(int id) const {
  const TextureProperty* t = GetTextureProperty(id);
  return t ? t->texture.get() : nullptr;
}

TextureSampler ShaderInput::Sampler(int id) const {
  EDefaultTexture fallback = EDefaultTexture::White;
  if (const Shader* s = _material.shader())
    if (const ShaderProperty* p = s->FindProperty(id)) fallback = p->defaultTexture;
  const TextureProperty* t = GetTextureProperty(id);
  // With no property set, this scale and offset leave the coordinates unchanged. A property that
  // exists but holds a null texture goes on to the last return and keeps its own scale and offset.
  if (!t) return TextureSampler(nullptr, Vector4(1, 1, 0, 0), fallback);
  return TextureSampler(t->texture.get(), t->ScaleOffset(), fallback);
}

}  // namespace tulvi::engine
