#pragma once
// A shader plus the values of its named properties. Copying a material copies its values (textures are
// shared, not duplicated) and gives the copy its own instance id; changing the copy never touches the
// original.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/material_property_block.h"
#include "engine/render/shader.h"

namespace tulvi::engine {

class Material : public MaterialPropertyBlock {
 public:
  // The shader is looked up by name when first needed, so it may be registered after the material exists.
  explicit Material(std::string_view shaderName);
  explicit Material(const Shader& shader);
  Material(const Material& other);
  Material& operator=(const Material& other);
  ~Material() = default;

  std::string name;

  // nullptr (logged once) when no shader of that name is registered.
  const Shader* shader() const;
  const std::string& shaderName() const { return _shaderName; }
  void SetShader(std::string_view shaderName);

  // A process-unique number, new for every material and every copy.
  int instanceId() const { return _instanceId; }

  // Set here, else the shader's declared default, else zero (a texture: none).
  float GetFloat(int id) const;
  int GetInt(int id) const { return static_cast<int>(GetFloat(id)); }
  Vector4 GetVector(int id) const;
  Color GetColor(int id) const;
  Matrix4x4 GetMatrix(int id) const;
  TexturePtr GetTexture(int id) const;
  Vector2 GetTextureScale(int id) const;
  Vector2 GetTextureOffset(int id) const;
  float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
  int GetInt(std::string_view name) const { return GetInt(Shader::PropertyToID(name)); }
  Vector4 GetVector(std::string_view name) const { return GetVector(Shader::PropertyToID(name)); }
  Color GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
  Matrix4x4 GetMatrix(std::string_view name) const { return GetMatrix(Shader::PropertyToID(name)); }
  TexturePtr GetTexture(std::string_view name) const { return GetTexture(Shader::PropertyToID(name)); }

  // True when the shader declares the property or a value was set on this material.
  bool HasProperty(int id) const;
  bool HasProperty(std::string_view name) const { return HasProperty(Shader::PropertyToID(name)); }

  // Takes every property value of other (the shader stays).
  void CopyPropertiesFromMaterial(const Material& other);

  // Overrides the blend mode of every pass; std::nullopt returns to the passes' own.
  void SetBlendMode(std::optional<EBlendMode> mode) {
    _blendOverride = mode;
    Changed();
  }
  std::optional<EBlendMode> blendMode() const { return _blendOverride; }

 private:
  static int NextInstanceId();
  const ShaderProperty* Declared(int id) const;

  std::string _shaderName;
  mutable const Shader* _shader = nullptr;
  int _instanceId = 0;
  std::optional<EBlendMode> _blendOverride;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace tulvi::engine
