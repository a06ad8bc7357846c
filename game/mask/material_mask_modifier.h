#pragma once
// InspectorMaterialModifier: masks one material instead of a set of sprites. It keeps its own modified
// copy of a base material (named "<base> modified") carrying the mask's values: "_WorldToMask",
// "_AlphaTex", "_AlphaTex_ST" and "_Enabled". The base material is never changed.
//
//   InspectorMaterialModifier modifier(masking->PreWorldToMask(), {1, 1, 0, 0}, maskTexture);
//   renderer->SetSharedMaterial(modifier.GetModifiedMaterial(baseMaterial));
//
// A copy of the modifier starts without a modified material, so two modifiers never share one; the
// modifier's copy dies with it. Main thread.
#include "engine/core/math.h"
#include "engine/render/material.h"

namespace tulvi::game::mask {

class InspectorMaterialModifier {
 public:
  InspectorMaterialModifier(const engine::Matrix4x4& maskMatrix, const engine::Vector4& tilingAndOffset,
                            engine::TexturePtr alphaTexture, bool maskingEnabled = true);
  InspectorMaterialModifier(const InspectorMaterialModifier& other);
  InspectorMaterialModifier& operator=(const InspectorMaterialModifier& other);
  ~InspectorMaterialModifier() = default;

  // The modified copy of baseMaterial with the mask's values applied: made on first use, refilled from
  // the base when a different base is given. Null for a null base.
  engine::MaterialPtr GetModifiedMaterial(const engine::MaterialPtr& baseMaterial);
  // Writes the mask's values into target (the modified copy when null).
  void ApplyMaterialProperties(engine::Material* target = nullptr);

  void SetMaskMatrix(const engine::Matrix4x4& m) { _maskMatrix = m; }
  void SetTilingAndOffset(const engine::Vector4& v) { _tilingAndOffset = v; }
  void SetAlphaTexture(engine::TexturePtr texture) { _alphaTexture = std::move(texture); }
  void SetMaskingEnabled(bool enabled) { _maskingEnabled = enabled; }
  const engine::MaterialPtr& ModifiedMaterial() const { return _modifiedMaterial; }

 private:
  engine::Matrix4x4 _maskMatrix{1.0f};
  engine::Vector4 _tilingAndOffset{1, 1, 0, 0};
  engine::TexturePtr _alphaTexture;
  bool _maskingEnabled = true;
  engine::MaterialPtr _modifiedMaterial;
  std::weak_ptr<engine::Material> _lastBaseMaterial;
};

}  // namespace tulvi::game::mask
