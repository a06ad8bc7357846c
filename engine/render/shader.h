#pragma once
// Shaders of the CPU rasterizer: C++ fragment programs registered by name, each with one or more passes,
// the properties it declares (with defaults) and tags. Property names are turned into integer ids once
// (PropertyToID) so that drawing never looks a string up.
//
// A pass is built from a program type S (see shader_program.h for what S provides) with AddPass<S>();
// include "engine/render/shader_program.h" where AddPass is called.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/blend_mode.h"

namespace tulvi::engine {

struct DrawBatch;
using PassDrawFn = void (*)(const DrawBatch& batch);

enum class EShaderPropertyType { Float, Vector, Matrix, Texture };
// What a texture property reads when no texture is bound.
enum class EDefaultTexture { White, Black, Clear, Gray };

struct ShaderProperty {
  int id = 0;
  EShaderPropertyType type = EShaderPropertyType::Float;
  Vector4 defaultValue{0.0f};  // a float property keeps its default in x
  Matrix4x4 defaultMatrix{1.0f};
  EDefaultTexture defaultTexture = EDefaultTexture::White;
};

struct ShaderPass {
  std::string name;
  EBlendMode blend = EBlendMode::Alpha;
  std::array<PassDrawFn, BLEND_MODE_COUNT> draw{};  // one per blend mode, so a material may override it
};

class Shader {
 public:
  // The id of a property name; the same name always gives the same id. Safe from any thread.
  static int PropertyToID(std::string_view name);
  static std::string PropertyName(int id);

  // Registers a shader under name, or resets the one registered there (its pointer stays valid).
  static Shader& Define(std::string_view name);
  // The registered shader, or nullptr (logged once per name) when there is none.
  static const Shader* Find(std::string_view name);
  // Like Find but silent.
  static const Shader* FindQuiet(std::string_view name);

  const std::string& name() const { return _name; }

  template <class S>
  Shader& AddPass(EBlendMode blend, std::string passName = {});  // defined in shader_program.h
  int passCount() const { return static_cast<int>(_passes.size()); }
  // nullptr for an index out of range.
  const ShaderPass* pass(int index) const;
  // Index of a pass by name, -1 when none.
  int FindPass(std::string_view passName) const;

  Shader& DeclareFloat(std::string_view property, float defaultValue = 0.0f);
  Shader& DeclareColor(std::string_view property, Color defaultValue = Color::White());
  Shader& DeclareVector(std::string_view property, Vector4 defaultValue = Vector4(0.0f));
  Shader& DeclareMatrix(std::string_view property, const Matrix4x4& defaultValue = Matrix4x4(1.0f));
  Shader& DeclareTexture(std::string_view property, EDefaultTexture defaultTexture = EDefaultTexture::White);
  // nullptr when the shader does not declare the property.
  const ShaderProperty* FindProperty(int id) const;
  bool HasProperty(int id) const { return FindProperty(id) != nullptr; }
  const std::vector<ShaderProperty>& properties() const { return _properties; }

  Shader& SetTag(std::string_view key, std::string_view value);
  // The tag's value, empty when the shader has no such tag.
  std::string GetTag(std::string_view key) const;

 private:
  explicit Shader(std::string name) : _name(std::move(name)) {}
  Shader& Declare(const ShaderProperty& property);
  Shader& AddPassFunctions(EBlendMode blend, std::string passName,
                           const std::array<PassDrawFn, BLEND_MODE_COUNT>& draw);

  std::string _name;
  std::vector<ShaderPass> _passes;
  std::vector<ShaderProperty> _properties;
  std::vector<std::pair<std::string, std::string>> _tags;
};

}  // namespace tulvi::engine
