/*
 * Resolves a material's shader on demand and reads its properties with fallbacks. Values held by
 * the base property block win; numbers, vectors and matrices then fall back to the default the
 * shader declares, and a fixed neutral value comes last. Setting a value, the shader or the blend
 * mode moves the inherited version, while the instance id stays fixed for the object's life, so a
 * cache needs both to recognise a material's state.
 */
#include "engine/render/material.h"

#include <atomic>

namespace tulvi::engine {

int Material::NextInstanceId() {
  static std::atomic<int> next{1};
  return next.fetch_add(1);
}

Material::Material(std::string_view shaderName) : _shaderName(shaderName), _instanceId(NextInstanceId()) {}

Material::Material(const Shader& shader)
    : _shaderName(shader.name()), _shader(&shader), _instanceId(NextInstanceId()) {}

// The base copy keeps other's version, so only the new instance id tells a fresh copy from its
// source.
Material::Material(const Material& other)
    : MaterialPropertyBlock(other),
      name(other.name),
      _shaderName(other._shaderName),
      _shader(other._shader),
      _instanceId(NextInstanceId()),
      _blendOverride(other._blendOverride) {}

Material& Material::operator=(const Material& other) {
  if (this == &other) return *this;
  MaterialPropertyBlock::operator=(other);
  name = other.name;
  _shaderName = other._shaderName;
  _shader = other._shader;
  _blendOverride = other._blendOverride;
  return *this;  // keeps its own instance id
}

const Shader* Material::shader() const {
  // A failed lookup leaves _shader null, so the next call searches again and can find a shader
  // registered since.
  if (!_shader) _shader = Shader::Find(_shaderName);
  return _shader;
}

void Material::SetShader(std::string_view shaderName) {
  _shaderName = shaderName;
  _shader = nullptr;
  Changed();
}

const ShaderProperty* Material::Declared(int id) const {
  const Shader* s = shader();
  return s ? s->FindProperty(id) : nullptr;
}

float Material::GetFloat(int id) const {
  if (const float* v = FindFloat(id)) return *v;
  // A value stored as a vector under this id is not seen here; the default is the x of the
  // shader's four components.
  const ShaderProperty* p = Declared(id);
  return p ? p->defaultValue.x : 0.0f;
}

Vector4 Material::GetVector(int id) const {
  if (const Vector4* v = FindVector(id)) return *v;
  const ShaderProperty* p = Declared(id);
  return p ? p->defaultValue : Vector4(0.0f);
}

Color Material::GetColor(int id) const {
  Vector4 v = GetVector(id);
  return {v.x, v.y, v.z, v.w};
}

Matrix4x4 Material::GetMatrix(int id) const {
  if (const Matrix4x4* m = FindMatrix(id)) return *m;
  const ShaderProperty* p = Declared(id);
  return p ? p->defaultMatrix : Matrix4x4(1.0f);
}

TexturePtr Material::GetTexture(int id) const {
  const TextureProperty* t = FindTexture(id);
  return t ? t->texture : nullptr;
}

Vector2 Material::GetTextureScale(int id) const {
  const TextureProperty* t = FindTexture(id);
  return t ? t->scale : Vector2(1.0f);
}

Vector2 Material::GetTextureOffset(int id) const {
  const TextureProperty* t = FindTexture(id);
  return t ? t->offset : Vector2(0.0f);
}

bool Material::HasProperty(int id) const {
  return Has(id) || Declared(id) != nullptr;
}

void Material::CopyPropertiesFromMaterial(const Material& other) {
  if (this == &other) return;
  // Assigns the base part alone: name, shader and blend override stay, and the version moves.
  MaterialPropertyBlock::operator=(other);
}

}  // namespace tulvi::engine
