/*
 * Keeps a mask object's placement and texture settings in step with the renderers it cuts. Setters
 * only store a value and raise a refresh flag; the work happens in LateUpdate, after the frame's
 * updates have moved things. There the reference quad gets its texture and tiling each frame,
 * while sprites and graphics get new property blocks only if the world-to-mask matrix differs from
 * the last one or the flag is up. A renderer added under the parent later therefore needs
 * ScheduleFullMaskRefresh to receive its values while the mask stands still.
 */
#include "game/mask/masking.h"

#include <algorithm>
#include <span>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/builtin_shaders.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/common/constants.h"
#include "game/mask/alpha_mask_shader.h"
#include "engine/render/mesh_renderer.h"

namespace tulvi::game::mask {

using engine::Matrix4x4;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

namespace {

// Left squared to save a root, so the limit is squared too: VECTOR_TOLERANCE 1e-10 stands for a
// distance of 1e-5.
float SqrDistance(Vector2 a, Vector2 b) {
  const Vector2 d = a - b;
  return d.x * d.x + d.y * d.y;
}

}  // namespace

void Masking::SetMainTex(engine::TexturePtr texture) {
  if (texture == _mainTex) return;
  _mainTex = std::move(texture);
  ScheduleFullMaskRefresh();
}

void Masking::SetMainTexTiling(Vector2 tiling) {
  // Compares with the stored value, which stays as it was on a skipped call, so many tiny steps
  // add up and register once their sum passes the tolerance.
  if (SqrDistance(tiling, _mainTexTiling) < VECTOR_TOLERANCE) return;
  _mainTexTiling = tiling;
  ScheduleFullMaskRefresh();
}

void Masking::SetMainTexOffset(Vector2 offset) {
  if (SqrDistance(offset, _mainTexOffset) < VECTOR_TOLERANCE) return;
  _mainTexOffset = offset;
  ScheduleFullMaskRefresh();
}

void Masking::SetIsMaskingEnabled(bool enabled) {
  if (enabled == _isMaskingEnabled) return;
  _isMaskingEnabled = enabled;
  ScheduleFullMaskRefresh();
}

// Looks the component up only while the cached reference yields nothing, so a quad added after the
// first call is still found. The method shares its name with the type, which is why the type is
// written with its namespace.
engine::MeshRenderer* Masking::MeshRenderer() {
  if (engine::MeshRenderer* cached = _meshRenderer.Get()) return cached;
  engine::MeshRenderer* found = GetComponent<engine::MeshRenderer>();
  _meshRenderer = found;
  return found;
}

// Being const, this cannot fill the cache as MeshRenderer() does, so a lookup made here is not
// kept.
bool Masking::DisplayMaskReference() const {
  const engine::MeshRenderer* quad = _meshRenderer.Get();
  if (!quad) quad = GetComponent<engine::MeshRenderer>();
  return quad && quad->Enabled();
}

void Masking::SetDisplayMaskReference(bool display) {
  if (engine::MeshRenderer* quad = MeshRenderer()) quad->SetEnabled(display);
}

const engine::MaterialPtr& Masking::MaskMaterial() {
  if (!_maskMaterial) {
    // The quad only shows its texture; the unlit texture shader describes that.
    _maskMaterial = std::make_shared<engine::Material>(engine::BuiltinShaders::UNLIT_TEXTURE);
    _maskMaterial->name = "Alpha-Mask-Material";
  }
  return _maskMaterial;
}

void Masking::GetMaskQuad(engine::Mesh& mesh, const engine::Rect& rect) {
  const std::vector<Vector3> vertices = {{rect.xMin(), rect.yMin(), 0},
                                         {rect.xMax(), rect.yMin(), 0},
                                         {rect.xMin(), rect.yMax(), 0},
                                         {rect.xMax(), rect.yMax(), 0}};
  // Both triangles run clockwise when x points right and y up: lower left, upper left, lower
  // right, then upper left, upper right, lower right.
  const std::vector<uint32_t> triangles = {0, 2, 1, 2, 3, 1};
  const std::vector<Vector4> uvs = {{0, 0, 0, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}, {1, 1, 0, 0}};
  if (mesh.vertices() != vertices) mesh.SetVertices(vertices);
  if (mesh.triangles() != triangles) mesh.SetTriangles(triangles);
  if (mesh.uv(0) != uvs) mesh.SetUVs(0, std::span<const Vector4>(uvs));
}

// Can be called again: an existing renderer, mesh and material are kept, and the quad is hidden
// only when it receives its first material, so a later call does not switch off a displayed
// reference.
void Masking::Initialization() {
  engine::MeshRenderer* quad = MeshRenderer();
  if (!quad) {
    quad = GetGameObject()->AddComponent<engine::MeshRenderer>();
    _meshRenderer = quad;
  }
  if (!quad) return;
  if (!editorMesh) editorMesh = std::make_shared<engine::Mesh>();
  // A square of side 1 centred on the origin, from -0.5 to 0.5, so the object's scale alone gives
  // the mask its size.
  GetMaskQuad(*editorMesh, engine::Rect{-0.5f, -0.5f, 1.0f, 1.0f});
  quad->SetMesh(editorMesh);
  if (!quad->sharedMaterial()) {
    quad->SetSharedMaterial(MaskMaterial());
    quad->SetEnabled(false);
  }
  ScheduleFullMaskRefresh();
}

void Masking::Start() {
  // The quad is for placing the mask; the running game never shows it unless asked later.
  SetDisplayMaskReference(false);
}

void Masking::LateUpdate() {
  UpdateQuadProperties();
  UpdateMasking();
}

Vector4 Masking::TilingAndOffset() const {
  return {_mainTexTiling.x, _mainTexTiling.y, _mainTexOffset.x, _mainTexOffset.y};
}

void Masking::UpdateQuadProperties() {
  engine::MeshRenderer* quad = MeshRenderer();
  if (!quad) return;
  static const int MAIN_TEX = engine::Shader::PropertyToID(AlphaMaskShader::MAIN_TEX);
  static const int MAIN_TEX_ST = engine::Shader::PropertyToID(AlphaMaskShader::MAIN_TEX_ST);
  // Starts from the block the quad already carries, so the write back below keeps its other
  // properties.
  quad->GetPropertyBlock(_maskPropertyBlock);
  if (_mainTex) _maskPropertyBlock.SetTexture(MAIN_TEX, _mainTex);
  _maskPropertyBlock.SetVector(MAIN_TEX_ST, TilingAndOffset());
  quad->SetPropertyBlock(_maskPropertyBlock);
}

void Masking::UpdateMasking() {
  engine::Transform* parent = GetTransform()->Parent();
  // Without a parent there is nothing to cut. The refresh flag stays as it is, so a pending
  // refresh is carried out once the object has a parent.
  if (!parent) return;
  engine::Transform* self = GetTransform();

  Vector3 size(1, 1, 1);
  if (auto* rect = dynamic_cast<engine::RectTransform*>(self)) {
    const engine::Rect r = rect->GetRect();
    // A rectangle's size multiplies the scale: 200 x 100 at a world scale of 0.01 gives a mask of
    // 2 x 1 units.
    size = {r.width, r.height, 1};
  }
  const Vector3 scale = self->LossyScale() * size;
  // Scale applies first, then rotation, then translation. The inverse takes a world point to the
  // unit square: with the mask at (10, 0, 0), unrotated and scaled 4 x 3, the point (12, 1.5, 0)
  // becomes (0.5, 0.5, 0), its upper right corner.
  _maskQuadMatrix = glm::translate(Matrix4x4(1.0f), self->Position()) * glm::mat4_cast(self->Rotation()) *
                    glm::scale(Matrix4x4(1.0f), scale);
  const Matrix4x4 worldToMask = glm::inverse(_maskQuadMatrix);
  // The comparison is exact, so the slightest movement counts. The flag starts out true, which
  // lets the first pass through even when the matrix equals the initial identity.
  if (worldToMask == _preWorldToMask && !_fullMaskRefresh) return;
  _fullMaskRefresh = true;
  _preWorldToMask = worldToMask;

  static const int ALPHA_TEX = engine::Shader::PropertyToID(AlphaMaskShader::ALPHA_TEX);
  static const int ALPHA_TEX_ST = engine::Shader::PropertyToID(AlphaMaskShader::ALPHA_TEX_ST);
  static const int WORLD_TO_MASK = engine::Shader::PropertyToID(AlphaMaskShader::WORLD_TO_MASK);
  static const int ENABLED = engine::Shader::PropertyToID(AlphaMaskShader::ENABLED);
  static const int IS_THIS_TEXT = engine::Shader::PropertyToID(AlphaMaskShader::IS_THIS_TEXT);

  std::vector<engine::SpriteRenderer*> sprites;
  for (engine::Renderer* r : parent->GetComponentsInChildren<engine::Renderer>(/*includeInactive*/ true)) {
    // Leaves out the mask's own quad, which must not be cut by itself, and a renderer on the
    // parent object.
    if (r->GetTransform() == parent || r->GetTransform() == self) continue;
    auto* sprite = dynamic_cast<engine::SpriteRenderer*>(r);
    if (sprite && std::find(sprites.begin(), sprites.end(), sprite) == sprites.end())
      sprites.push_back(sprite);
  }
  // The same values for every renderer that takes part; texts read their glyphs' coverage.
  auto fill = [&](engine::MaterialPropertyBlock& block, bool isText) {
    if (_mainTex) block.SetTexture(ALPHA_TEX, _mainTex);
    block.SetFloat(ENABLED, _isMaskingEnabled ? 1.0f : 0.0f);
    block.SetFloat(IS_THIS_TEXT, isText ? 1.0f : 0.0f);
    block.SetVector(ALPHA_TEX_ST, TilingAndOffset());
    block.SetMatrix(WORLD_TO_MASK, worldToMask);
  };
  for (engine::SpriteRenderer* sprite : sprites) {
    const engine::MaterialPtr& material = sprite->sharedMaterial();
    // Renderers with other shaders are passed over before their block is touched.
    if (!material || !AlphaMaskShader::TakesPart(*material)) continue;
    // One member block serves all renderers in turn. It is reloaded from each before filling, and
    // afterwards holds what the last one received.
    sprite->GetPropertyBlock(_maskBackGroundPropertyBlock);
    fill(_maskBackGroundPropertyBlock, false);
    sprite->SetPropertyBlock(_maskBackGroundPropertyBlock);
  }
  for (engine::Graphic* graphic :
       parent->GetComponentsInChildren<engine::Graphic>(/*includeInactive*/ true)) {
    if (graphic->GetTransform() == self) continue;
    const engine::MaterialPtr& material = graphic->GetMaterial();
    if (!material || !AlphaMaskShader::TakesPart(*material)) continue;
    graphic->GetPropertyBlock(_maskBackGroundPropertyBlock);
    fill(_maskBackGroundPropertyBlock, dynamic_cast<engine::Text*>(graphic) != nullptr);
    graphic->SetPropertyBlock(_maskBackGroundPropertyBlock);
  }
  ++_refreshCount;
  _fullMaskRefresh = false;
}

}  // namespace tulvi::game::mask
