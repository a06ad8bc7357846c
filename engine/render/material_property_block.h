#pragma once
// Named shader inputs keyed by property id: numbers, vectors (colours are vectors), matrices and textures
// with their scale and offset. A Material keeps its own; a draw may add one on top without touching the
// shared material.
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace tulvi::engine {

using TexturePtr = std::shared_ptr<Texture>;

struct TextureProperty {
  TexturePtr texture;
  Vector2 scale{1.0f, 1.0f};
  Vector2 offset{0.0f, 0.0f};
  // (scale.x, scale.y, offset.x, offset.y): the form shaders read as "_Name_ST".
  Vector4 ScaleOffset() const { return {scale.x, scale.y, offset.x, offset.y}; }
};

class MaterialPropertyBlock {
 public:
  MaterialPropertyBlock() = default;
  MaterialPropertyBlock(const MaterialPropertyBlock& other) = default;
  // Takes other's values; counts as a change of this block.
  MaterialPropertyBlock& operator=(const MaterialPropertyBlock& other);
  virtual ~MaterialPropertyBlock() = default;

  void SetFloat(int id, float value);
  void SetInt(int id, int value) { SetFloat(id, static_cast<float>(value)); }
  void SetVector(int id, const Vector4& value);
  void SetColor(int id, const Color& value) { SetVector(id, value.ToVector()); }
  void SetMatrix(int id, const Matrix4x4& value);
  // Keeps the scale and offset already set for the property.
  void SetTexture(int id, TexturePtr texture);
  void SetTextureScale(int id, Vector2 scale);
  void SetTextureOffset(int id, Vector2 offset);

  void SetFloat(std::string_view name, float value);
  void SetInt(std::string_view name, int value);
  void SetVector(std::string_view name, const Vector4& value);
  void SetColor(std::string_view name, const Color& value);
  void SetMatrix(std::string_view name, const Matrix4x4& value);
  void SetTexture(std::string_view name, TexturePtr texture);
  void SetTextureScale(std::string_view name, Vector2 scale);
  void SetTextureOffset(std::string_view name, Vector2 offset);

  // nullptr when the property is not set here.
  const float* FindFloat(int id) const { return Find(_floats, id); }
  const Vector4* FindVector(int id) const { return Find(_vectors, id); }
  const Matrix4x4* FindMatrix(int id) const { return Find(_matrices, id); }
  const TextureProperty* FindTexture(int id) const { return Find(_textures, id); }
  bool Has(int id) const { return FindFloat(id) || FindVector(id) || FindMatrix(id) || FindTexture(id); }

  bool IsEmpty() const {
    return _floats.empty() && _vectors.empty() && _matrices.empty() && _textures.empty();
  }
  void Clear();
  // Moves on every change; values are unique across all blocks, so a copy that changes never meets its
  // source's value again.
  uint64_t version() const { return _version; }

 protected:
  void Changed();

 private:
  template <class T>
  static const T* Find(const std::vector<std::pair<int, T>>& v, int id) {
    for (const auto& [k, value] : v)
      if (k == id) return &value;
    return nullptr;
  }
  template <class T>
  static T& Slot(std::vector<std::pair<int, T>>& v, int id) {
    for (auto& [k, value] : v)
      if (k == id) return value;
    return v.emplace_back(id, T{}).second;
  }

  std::vector<std::pair<int, float>> _floats;
  std::vector<std::pair<int, Vector4>> _vectors;
  std::vector<std::pair<int, Matrix4x4>> _matrices;
  std::vector<std::pair<int, TextureProperty>> _textures;
  uint64_t _version = 0;
};

}  // namespace tulvi::engine
