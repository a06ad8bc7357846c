#pragma once
// Textured, coloured triangles drawn through a material on the CPU rasterizer into a picture: what a
// sprite renderer or a UI graphic with a material shows in place of its own triangles. The material's
// first pass reads the main texture as "_MainTex" at uv0, the vertex colours, and at uv1 the x and y of
// each point in the space the caller draws in (world units for sprites and camera canvases), so an effect
// may live in that space (an alpha mask laid over several sprites and texts). The pass's result replaces
// the texels (its blend mode is not applied): a discarded fragment leaves the texel transparent.
//
// One composer per renderer: it keeps its last picture and draws again only when the triangles, the main
// texture (or its version), the material (or its values), the property block or the placement changed.
// Main thread.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/mesh.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture.h"

namespace tulvi::engine {

class Material;
class MaterialPropertyBlock;

// Triangles in local units: three indices per triangle into the vertex arrays.
struct MaterialPictureMesh {
  std::vector<Vector2> positions;
  std::vector<Vector2> uvs;
  std::vector<Color32> colors;  // empty: white
  std::vector<int> indices;
  bool operator==(const MaterialPictureMesh&) const = default;
};

class MaterialPictureComposer {
 public:
  // Largest side of a picture, in texels.
  static constexpr int MAX_SIZE = 4096;

  // The triangles drawn over localBounds into a picture of size texels (clamped to 1..MAX_SIZE);
  // localToSpace places local points in the caller's drawing space (uv1). block, when given, is read
  // before the material's values. nullptr (logged once per material) when the material has no shader
  // with a pass.
  Texture2DPtr ComposeOrNull(const MaterialPictureMesh& mesh, const Rect& localBounds, Vector2Int size,
                             const Matrix4x4& localToSpace, const std::shared_ptr<const Texture>& mainTexture,
                             const Material& material, const MaterialPropertyBlock* block);

  // How many times a picture was drawn.
  uint64_t composeCount() const { return _composeCount; }

 private:
  MaterialPictureMesh _mesh;
  Rect _bounds;
  Vector2Int _size{0, 0};
  Matrix4x4 _placement{1.0f};
  std::weak_ptr<const Texture> _texture;
  bool _hadTexture = false;
  uint64_t _textureVersion = 0;
  int _materialId = 0;
  uint64_t _materialVersion = 0;
  bool _hadBlock = false;
  uint64_t _blockVersion = 0;
  int _failedMaterialId = 0;

  RenderTexturePtr _target;
  Texture2DPtr _picture;
  Mesh _quad;
  uint64_t _composeCount = 0;
};

}  // namespace tulvi::engine
