/*
 * Draws triangles through a material into an offscreen target and copies the result into a picture
 * kept for reuse. A call first checks that the material can draw, then compares its inputs with
 * those of the last drawing and returns the kept picture if nothing differs. Otherwise it maps the
 * local bounds onto the target, draws, reads the pixels back and stores the inputs as the new key.
 */
#include "engine/render/material_picture_composer.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"

namespace tulvi::engine {

Texture2DPtr MaterialPictureComposer::ComposeOrNull(const MaterialPictureMesh& mesh, const Rect& localBounds,
                                                    Vector2Int size, const Matrix4x4& localToSpace,
                                                    const std::shared_ptr<const Texture>& mainTexture,
                                                    const Material& material,
                                                    const MaterialPropertyBlock* block) {
  const Shader* shader = material.shader();
  if (!shader || shader->passCount() == 0) {
    // Instance ids start at 1, so the initial 0 matches no material; repeats of the last failing
    // id are not logged.
    if (_failedMaterialId != material.instanceId())
      Log::Error("MaterialPictureComposer: material '{0}' has no shader pass to draw with", material.name);
    _failedMaterialId = material.instanceId();
    return nullptr;
  }
  size = {std::clamp(size.x, 1, MAX_SIZE), std::clamp(size.y, 1, MAX_SIZE)};
  const uint64_t textureVersion = mainTexture ? mainTexture->version() : 0;
  const uint64_t blockVersion = block ? block->version() : 0;
  // An expired weak pointer also locks to null, so _hadTexture keeps a destroyed texture from
  // passing for no texture. Likewise _hadBlock separates a null block from one never written, both
  // version 0.
  if (_picture && _composeCount > 0 && _size == size && _bounds == localBounds &&
      _placement == localToSpace && _hadTexture == (mainTexture != nullptr) &&
      _texture.lock() == mainTexture && _textureVersion == textureVersion &&
      _materialId == material.instanceId() && _materialVersion == material.version() &&
      _hadBlock == (block != nullptr) && _blockVersion == blockVersion && _mesh == mesh)
    return _picture;

  if (!_target || _target->width() != size.x || _target->height() != size.y) {
    _target = RenderTexture::CreateOrNull(size.x, size.y, "material picture");
    if (!_target) return nullptr;
    // Redraws of the same size write into the picture already handed out; a new size gets a new
    // one.
    _picture = std::make_shared<Texture2D>(size.x, size.y);
  }
  Graphics::ClearRenderTarget(*_target, Color(0, 0, 0, 0));

  // Local bounds onto the whole target (device coordinates -1..1); uv1 carries the drawing-space point.
  const size_t n = mesh.positions.size();
  std::vector<Vector3> device(n);
  std::vector<Vector2> uv0(n), uv1(n);
  std::vector<Color> colors(n, Color::White());
  const float w = std::max(localBounds.width, 1e-6f), h = std::max(localBounds.height, 1e-6f);
  for (size_t i = 0; i < n; ++i) {
    const Vector2 p = mesh.positions[i];
    // With bounds x = 10 and width 20, points at 10, 20 and 30 map to -1, 0 and 1.
    device[i] = {(p.x - localBounds.x) / w * 2 - 1, (p.y - localBounds.y) / h * 2 - 1, 0};
    uv0[i] = i < mesh.uvs.size() ? mesh.uvs[i] : Vector2(0.0f);
    const Vector4 s = localToSpace * Vector4(p, 0, 1);
    uv1[i] = {s.x, s.y};
    if (i < mesh.colors.size()) colors[i] = mesh.colors[i].ToColor();
  }
  std::vector<uint32_t> indices;
  indices.reserve(mesh.indices.size());
  for (int index : mesh.indices)
    if (index >= 0 && static_cast<size_t>(index) < n) indices.push_back(static_cast<uint32_t>(index));
  indices.resize(indices.size() / 3 * 3);
  _quad.Clear();
  _quad.SetVertices(device);
  _quad.SetUVs(0, uv0);
  _quad.SetUVs(1, uv1);
  _quad.SetColors(colors);
  _quad.SetTriangles(indices);

  // A copy, so the caller's block keeps its own _MainTex and version; a scale or offset it set for
  // _MainTex stays in force.
  MaterialPropertyBlock properties = block ? *block : MaterialPropertyBlock();
  // The shader only reads the texture.
  properties.SetTexture(Shader::PropertyToID("_MainTex"), std::const_pointer_cast<Texture>(mainTexture));
  // The blend override goes on a copy, because on the shared material it would move the version
  // and force a redraw next time.
  Material pass(material);
  pass.SetBlendMode(EBlendMode::Replace);
  Graphics::DrawMeshNow(*_target, _quad, Matrix4x4(1.0f), pass, 0, Matrix4x4(1.0f), Matrix4x4(1.0f),
                        &properties);
  _picture->ReadPixels(*_target, 0, 0, size.x, size.y);
  _picture->filterMode = mainTexture ? mainTexture->filterMode : FilterMode::Bilinear;
  ++_composeCount;

  // Stored only after drawing, so a failed target creation leaves the old key in place.
  _mesh = mesh;
  _bounds = localBounds;
  _size = size;
  _placement = localToSpace;
  _texture = mainTexture;
  _hadTexture = mainTexture != nullptr;
  _textureVersion = textureVersion;
  _materialId = material.instanceId();
  _materialVersion = material.version();
  _hadBlock = block != nullptr;
  _blockVersion = blockVersion;
  return _picture;
}

}  // namespace tulvi::engine
