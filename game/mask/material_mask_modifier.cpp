/*
 * Keeps one private copy of a base material and writes the mask's four values into it.
 * GetModifiedMaterial makes or refills the copy when needed and then always ends in
 * ApplyMaterialProperties, so a value changed through a setter reaches the copy only at the next
 * call of either method. The base is remembered weakly, just to tell whether the same one came
 * back.
 */
#include "game/mask/material_mask_modifier.h"

#include "engine/render/shader.h"
#include "game/mask/alpha_mask_shader.h"

namespace tulvi::game::mask {

InspectorMaterialModifier::InspectorMaterialModifier(const engine::Matrix4x4& maskMatrix,
                                                     const engine::Vector4& tilingAndOffset,
                                                     engine::TexturePtr alphaTexture, bool maskingEnabled)
    : _maskMatrix(maskMatrix),
      _tilingAndOffset(tilingAndOffset),
      _alphaTexture(std::move(alphaTexture)),
      _maskingEnabled(maskingEnabled) {}

// Leaves out the modified copy and the remembered base: a memberwise copy would have both
// modifiers writing their mask values into one shared material.
InspectorMaterialModifier::InspectorMaterialModifier(const InspectorMaterialModifier& other)
    : _maskMatrix(other._maskMatrix),
      _tilingAndOffset(other._tilingAndOffset),
      _alphaTexture(other._alphaTexture),
      _maskingEnabled(other._maskingEnabled) {}

InspectorMaterialModifier& InspectorMaterialModifier::operator=(const InspectorMaterialModifier& other) {
  if (this == &other) return *this;
  _maskMatrix = other._maskMatrix;
  _tilingAndOffset = other._tilingAndOffset;
  _alphaTexture = other._alphaTexture;
  _maskingEnabled = other._maskingEnabled;
  // A renderer still holding the old copy keeps it alive, but this modifier no longer updates it;
  // the next GetModifiedMaterial builds a new one.
  _modifiedMaterial.reset();
  _lastBaseMaterial.reset();
  return *this;
}

engine::MaterialPtr InspectorMaterialModifier::GetModifiedMaterial(const engine::MaterialPtr& baseMaterial) {
  if (!baseMaterial) return nullptr;
  // A base that has died locks to null and so counts as different. While the same base comes back
  // the refill is skipped, so later edits to that base are not copied over.
  if (_lastBaseMaterial.lock() != baseMaterial || !_modifiedMaterial) {
    if (!_modifiedMaterial) {
      _modifiedMaterial = std::make_shared<engine::Material>(*baseMaterial);
    } else {
      // Refilling the existing object keeps earlier returned pointers current, so renderers using
      // them follow the new base.
      _modifiedMaterial->SetShader(baseMaterial->shaderName());
      _modifiedMaterial->CopyPropertiesFromMaterial(*baseMaterial);
    }
    _modifiedMaterial->name = baseMaterial->name + " modified";
    _lastBaseMaterial = baseMaterial;
  }
  ApplyMaterialProperties();
  return _modifiedMaterial;
}

void InspectorMaterialModifier::ApplyMaterialProperties(engine::Material* target) {
  engine::Material* m = target ? target : _modifiedMaterial.get();
  if (!m) return;
  static const int WORLD_TO_MASK = engine::Shader::PropertyToID(AlphaMaskShader::WORLD_TO_MASK);
  static const int ALPHA_TEX = engine::Shader::PropertyToID(AlphaMaskShader::ALPHA_TEX);
  static const int ALPHA_TEX_ST = engine::Shader::PropertyToID(AlphaMaskShader::ALPHA_TEX_ST);
  static const int ENABLED = engine::Shader::PropertyToID(AlphaMaskShader::ENABLED);
  m->SetMatrix(WORLD_TO_MASK, _maskMatrix);
  m->SetTexture(ALPHA_TEX, _alphaTexture);
  m->SetVector(ALPHA_TEX_ST, _tilingAndOffset);
  m->SetFloat(ENABLED, _maskingEnabled ? 1.0f : 0.0f);
}

}  // namespace tulvi::game::mask
