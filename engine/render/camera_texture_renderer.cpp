#include "engine/render/camera_texture_renderer.h"

#include <algorithm>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/builtin_shaders.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/render_queue.h"
#include "engine/render/shader.h"

namespace tulvi::engine {

namespace {

EBlendMode ToBlend(EDrawBlend b) {
  switch (b) {
    case EDrawBlend::Additive:
      return EBlendMode::Additive;
    case EDrawBlend::Multiply:
      return EBlendMode::Multiply;
    case EDrawBlend::Alpha:
      break;
  }
  return EBlendMode::Alpha;
}

Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// World xy -> device coordinates of the viewport v, given the camera's world -> pixel map.
Matrix4x4 Projection(const Camera::PixelMap& m, const Rect& v) {
  Matrix4x4 p(0.0f);
  p[0] = {2 * m.axisX.x / v.width, 2 * m.axisX.y / v.height, 0, 0};
  p[1] = {2 * m.axisY.x / v.width, 2 * m.axisY.y / v.height, 0, 0};
  p[3] = {2 * (m.origin.x - v.x) / v.width - 1, 2 * (m.origin.y - v.y) / v.height - 1, 0, 1};
  return p;
}

}  // namespace

CameraTextureRenderer::CameraTextureRenderer()
    : _textured(BuiltinShaders::UNLIT_TEXTURE), _colored(BuiltinShaders::UNLIT_COLOR) {
  _mesh.name = "camera batch";
  _mesh.MarkDynamic();
}

CameraTextureRenderer& CameraTextureRenderer::Shared() {
  static CameraTextureRenderer renderer;
  return renderer;
}

bool CameraTextureRenderer::Render(Camera& camera, const RenderQueue& queue) {
  RenderTexture* target = camera.targetTexture().get();
  if (!target || target->width() <= 0 || target->height() <= 0 || !target->Create()) {
    Log::Warning("{}: no target texture to render into", camera.Name());
    return false;
  }
  CameraTextureRenderer& self = Shared();
  self._list.Clear();
  RenderView view{&camera, {target->width(), target->height()}, camera.pixelRect()};
  for (Renderer* r : queue.World())
    if (r->IsVisibleTo(camera)) r->Submit(self._list, view);
  self.Play(camera, self._list);
  return true;
}

void CameraTextureRenderer::Play(Camera& camera, const DrawList& list) {
  RenderTexture& target = *camera.targetTexture();
  const Rect whole{0, 0, static_cast<float>(target.width()), static_cast<float>(target.height())};
  const Rect view = Intersect(camera.pixelRect(), whole);
  if (view.width <= 0 || view.height <= 0) return;
  if (camera.clearFlags == ECameraClearFlags::SolidColor) {
    if (view == whole) {
      Graphics::ClearRenderTarget(target, camera.backgroundColor);
    } else {
      Material fill(BuiltinShaders::UNLIT_COLOR);
      fill.SetColor("_Color", camera.backgroundColor);
      fill.SetBlendMode(EBlendMode::Replace);
      Mesh quad;
      const Vector3 corners[4] = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
      const int tris[6] = {0, 1, 2, 0, 2, 3};
      quad.SetVertices(corners);
      quad.SetTriangles(tris);
      Graphics::DrawMeshNow(target, quad, Matrix4x4(1.0f), fill, 0, Matrix4x4(1.0f), Matrix4x4(1.0f), nullptr,
                            view);
    }
  }
  const Camera::PixelMap map = camera.WorldToPixelMap();
  static const int MAIN_TEX = Shader::PropertyToID("_MainTex");
  std::vector<Vector3> positions;
  std::vector<Color> colors;
  std::vector<Vector2> uvs;
  for (const DrawList::Batch& b : list.Batches()) {
    Rect clip = b.state.clip ? Intersect(view, *b.state.clip) : view;
    if (clip.width <= 0 || clip.height <= 0) continue;
    positions.clear();
    colors.clear();
    uvs.clear();
    for (uint32_t i = 0; i < b.vertexCount; ++i) {
      const DrawVertex& v = list.Vertices()[b.firstVertex + i];
      positions.emplace_back(v.position, 0.0f);
      colors.push_back(v.color.ToColor());
      uvs.push_back(v.uv);
    }
    _mesh.SetVertices(positions);
    _mesh.SetColors(colors);
    _mesh.SetUVs(0, uvs);
    _mesh.SetTriangles(std::span<const int>(list.Indices().data() + b.firstIndex, b.indexCount));
    Material& material = b.state.texture ? _textured : _colored;
    material.SetBlendMode(ToBlend(b.state.blend));
    _block.Clear();
    if (b.state.texture) _block.SetTexture(MAIN_TEX, std::const_pointer_cast<Texture>(b.state.texture));
    Graphics::DrawMeshNow(target, _mesh, Matrix4x4(1.0f), material, 0, Matrix4x4(1.0f), Projection(map, clip),
                          &_block, clip);
  }
}

}  // namespace tulvi::engine
