#pragma once
// MeshRenderer: draws a mesh in the object's local space with the texture "_MainTex" and its tiling and
// offset "_MainTex_ST" (x, y scale, z, w offset) at uv0, and the mesh's vertex colours (white when it has
// none). The property block is read before the material. The alpha mask's own quad is one.
#include "engine/render/material.h"
#include "engine/render/material_property_block.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace tulvi::engine {

class MeshRenderer : public Renderer {
 public:
  const MeshPtr& mesh() const { return _mesh; }
  void SetMesh(MeshPtr mesh) { _mesh = std::move(mesh); }
  const MaterialPtr& sharedMaterial() const { return _material; }
  void SetSharedMaterial(MaterialPtr material) { _material = std::move(material); }
  void GetPropertyBlock(MaterialPropertyBlock& out) const { out = _block; }
  void SetPropertyBlock(const MaterialPropertyBlock& block) { _block = block; }

  void Submit(DrawList& list, const RenderView& view) override;

 private:
  MeshPtr _mesh;
  MaterialPtr _material;
  MaterialPropertyBlock _block;
};

}  // namespace tulvi::engine
