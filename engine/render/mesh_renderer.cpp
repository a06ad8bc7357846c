/*
 * Resolves texture and tiling from the property block or the material, moves the mesh's vertices
 * into world space and adds the triangles to the draw list.
 */
#include "engine/render/mesh_renderer.h"

#include <vector>

#include "engine/core/transform.h"
#include "engine/render/shader.h"

namespace tulvi::engine {

void MeshRenderer::Submit(DrawList& list, const RenderView& /*view*/) {
  if (!_mesh || _mesh->triangles().empty()) return;
  static const int MAIN_TEX = Shader::PropertyToID("_MainTex");
  static const int MAIN_TEX_ST = Shader::PropertyToID("_MainTex_ST");
  TexturePtr texture;
  // An entry in the block wins even if its texture is null; the material is then not asked.
  if (const TextureProperty* t = _block.FindTexture(MAIN_TEX))
    texture = t->texture;
  else if (_material)
    texture = _material->GetTexture(MAIN_TEX);
  // The identity tiling stays when nobody has the property. Asking the material without the check
  // would give a zero vector, and every vertex would read the same texel.
  Vector4 st(1, 1, 0, 0);
  if (const Vector4* v = _block.FindVector(MAIN_TEX_ST))
    st = *v;
  else if (_material && _material->HasProperty(MAIN_TEX_ST))
    st = _material->GetVector(MAIN_TEX_ST);

  const Matrix4x4& toWorld = GetTransform()->LocalToWorldMatrix();
  const auto& positions = _mesh->vertices();
  const auto& colors = _mesh->colors();
  const auto& uvs = _mesh->uv(0);
  std::vector<DrawVertex> vertices(positions.size());
  for (size_t i = 0; i < positions.size(); ++i) {
    const Vector4 w = toWorld * Vector4(positions[i], 1.0f);
    const Vector4 uv = i < uvs.size() ? uvs[i] : Vector4(0.0f);
    const Color32 tint = i < colors.size() ? Color32::From(colors[i]) : Color32{255, 255, 255, 255};
    // Only world x and y are kept. With scale 2 and offset 0.25, u = 0.5 becomes 1.25.
    vertices[i] = {{w.x, w.y}, tint, {uv.x * st.x + st.z, uv.y * st.y + st.w}};
  }
  const auto& triangles = _mesh->triangles();
  std::vector<int> indices(triangles.begin(), triangles.end());
  list.AddTriangles({.texture = texture}, vertices, indices);
}

}  // namespace tulvi::engine
