/*
 * Turns the mask's mesh into world-space triangles and adds them to the draw list with one
 * texture. Texture and tiling are looked up separately, so one may come from the property block
 * and the other from the material.
 */
#include "game/mask/mask_quad_renderer.h"

#include <vector>

#include "engine/core/transform.h"
#include "engine/render/shader.h"
#include "game/mask/alpha_mask_shader.h"

namespace tulvi::game::mask {

using engine::Vector2;
using engine::Vector4;

void MaskQuadRenderer::Submit(engine::DrawList& list, const engine::RenderView& /*view*/) {
  if (!_mesh || _mesh->triangles().empty()) return;
  static const int MAIN_TEX = engine::Shader::PropertyToID(AlphaMaskShader::MAIN_TEX);
  static const int MAIN_TEX_ST = engine::Shader::PropertyToID(AlphaMaskShader::MAIN_TEX_ST);
  engine::TexturePtr texture;
  // An entry in the block wins even when its texture is null; the material is asked only when
  // there is no entry.
  if (const engine::TextureProperty* t = _block.FindTexture(MAIN_TEX))
    texture = t->texture;
  else if (_material)
    texture = _material->GetTexture(MAIN_TEX);
  Vector4 st(1, 1, 0, 0);
  if (const Vector4* v = _block.FindVector(MAIN_TEX_ST))
    st = *v;
  else if (_material && _material->HasProperty(MAIN_TEX_ST))
    st = _material->GetVector(MAIN_TEX_ST);

  const engine::Matrix4x4& toWorld = GetTransform()->LocalToWorldMatrix();
  const auto& positions = _mesh->vertices();
  const auto& uvs = _mesh->uv(0);
  std::vector<engine::DrawVertex> vertices(positions.size());
  for (size_t i = 0; i < positions.size(); ++i) {
    const Vector4 w = toWorld * Vector4(positions[i], 1.0f);
    // Vertices beyond the end of the UV list get zero, so a mesh with too few UVs is not read out
    // of range.
    const Vector4 uv = i < uvs.size() ? uvs[i] : Vector4(0.0f);
    // Scales first, then offsets: u = 1 with scale 2 and offset 0.5 becomes 2.5.
    vertices[i] = {{w.x, w.y}, {255, 255, 255, 255}, {uv.x * st.x + st.z, uv.y * st.y + st.w}};
  }
  const auto& triangles = _mesh->triangles();
  std::vector<int> indices(triangles.begin(), triangles.end());
  list.AddTriangles({.texture = texture}, vertices, indices);
}

}  // namespace tulvi::game::mask
