#pragma once
// MaskQuadRenderer: draws the alpha mask's own quad (a mesh in the object's local space) with the
// texture "_MainTex" and its tiling and offset "_MainTex_ST" (x, y scale, z, w offset), so a scene
// author can see where the mask lies. The property block is read before the material. Hidden while the
// game runs unless the mask is asked to display it.
#include "engine/render/material.h"
#include "engine/render/material_property_block.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace tulvi::game::mask {

class MaskQuadRenderer : public engine::Renderer {
 public:
  const engine::MeshPtr& mesh() const { return _mesh; }
  void SetMesh(engine::MeshPtr mesh) { _mesh = std::move(mesh); }
  const engine::MaterialPtr& sharedMaterial() const { return _material; }
  void SetSharedMaterial(engine::MaterialPtr material) { _material = std::move(material); }
  void GetPropertyBlock(engine::MaterialPropertyBlock& out) const { out = _block; }
  void SetPropertyBlock(const engine::MaterialPropertyBlock& block) { _block = block; }

  void Submit(engine::DrawList& list, const engine::RenderView& view) override;

 private:
  engine::MeshPtr _mesh;
  engine::MaterialPtr _material;
  engine::MaterialPropertyBlock _block;
};

}  // namespace tulvi::game::mask
