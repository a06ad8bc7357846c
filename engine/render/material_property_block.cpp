/*
 * Stores shader inputs in four lists, one per kind of value, and stamps the block with a new
 * version whenever it is written. The setters by name turn the name into an id and forward to the
 * setters by id, which overwrite the entry for that id or append one. A copy-constructed block
 * keeps its source's version until it is written itself.
 */
#include "engine/render/material_property_block.h"

#include "engine/render/shader.h"

#include <atomic>

namespace tulvi::engine {

void MaterialPropertyBlock::Changed() {
  // Starts at 1, because 0 is the version of a block never written.
  static std::atomic<uint64_t> counter{1};
  _version = counter.fetch_add(1);
}

MaterialPropertyBlock& MaterialPropertyBlock::operator=(const MaterialPropertyBlock& other) {
  if (this == &other) return *this;
  _floats = other._floats;
  _vectors = other._vectors;
  _matrices = other._matrices;
  _textures = other._textures;
  // A fresh version, not other's: a Material's version also stands for its shader and blend mode,
  // which this assignment does not take over.
  Changed();
  return *this;
}

void MaterialPropertyBlock::SetFloat(int id, float value) {
  Slot(_floats, id) = value;
  Changed();
}

void MaterialPropertyBlock::SetVector(int id, const Vector4& value) {
  Slot(_vectors, id) = value;
  Changed();
}

void MaterialPropertyBlock::SetMatrix(int id, const Matrix4x4& value) {
  Slot(_matrices, id) = value;
  Changed();
}

void MaterialPropertyBlock::SetTexture(int id, TexturePtr texture) {
  Slot(_textures, id).texture = std::move(texture);
  Changed();
}

void MaterialPropertyBlock::SetTextureScale(int id, Vector2 scale) {
  // May create the entry with a null texture, so FindTexture can return a property that has no
  // texture yet.
  Slot(_textures, id).scale = scale;
  Changed();
}

void MaterialPropertyBlock::SetTextureOffset(int id, Vector2 offset) {
  Slot(_textures, id).offset = offset;
  Changed();
}

void MaterialPropertyBlock::SetFloat(std::string_view name, float value) {
  SetFloat(Shader::PropertyToID(name), value);
}
void MaterialPropertyBlock::SetInt(std::string_view name, int value) {
  SetInt(Shader::PropertyToID(name), value);
}
void MaterialPropertyBlock::SetVector(std::string_view name, const Vector4& value) {
  SetVector(Shader::PropertyToID(name), value);
}
void MaterialPropertyBlock::SetColor(std::string_view name, const Color& value) {
  SetColor(Shader::PropertyToID(name), value);
}
void MaterialPropertyBlock::SetMatrix(std::string_view name, const Matrix4x4& value) {
  SetMatrix(Shader::PropertyToID(name), value);
}
void MaterialPropertyBlock::SetTexture(std::string_view name, TexturePtr texture) {
  SetTexture(Shader::PropertyToID(name), std::move(texture));
}
void MaterialPropertyBlock::SetTextureScale(std::string_view name, Vector2 scale) {
  SetTextureScale(Shader::PropertyToID(name), scale);
}
void MaterialPropertyBlock::SetTextureOffset(std::string_view name, Vector2 offset) {
  SetTextureOffset(Shader::PropertyToID(name), offset);
}

void MaterialPropertyBlock::Clear() {
  _floats.clear();
  _vectors.clear();
  _matrices.clear();
  _textures.clear();
  // Clearing an already empty block still moves the version.
  Changed();
}

}  // namespace tulvi::engine
