/*
 * Renders one camera into its target texture on the CPU. The visible world renderers submit
 * triangles to a draw list, then the camera's rectangle is cleared if its flags ask for it and the
 * list is played over it. One static instance lends every call the same list and player, so calls
 * must not nest or overlap.
 */
#include "engine/render/camera_texture_renderer.h"

#include <algorithm>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/builtin_shaders.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/raster/rasterizer.h"
#include "engine/render/render_queue.h"
#include "engine/render/shader.h"

namespace tulvi::engine {

CameraTextureRenderer::CameraTextureRenderer() = default;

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
  // Queue order becomes drawing order, since the list plays in the order of submission.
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
    // ClearRenderTarget takes no rectangle, so it serves only a view covering the whole texture; a
    // smaller view is filled by a quad that leaves the pixels around it alone.
    if (view == whole) {
      Graphics::ClearRenderTarget(target, camera.backgroundColor);
    } else {
      Material fill(BuiltinShaders::UNLIT_COLOR);
      fill.SetColor("_Color", camera.backgroundColor);
      // Replace stores the background's own alpha instead of blending with the old pixels.
      fill.SetBlendMode(EBlendMode::Replace);
      Mesh quad;
      // With identity matrices these are device coordinates, so the quad spans exactly the
      // viewport.
      const Vector3 corners[4] = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
      const int tris[6] = {0, 1, 2, 0, 2, 3};
      quad.SetVertices(corners);
      quad.SetTriangles(tris);
      Graphics::DrawMeshNow(target, quad, Matrix4x4(1.0f), fill, 0, Matrix4x4(1.0f), Matrix4x4(1.0f), nullptr,
                            view);
    }
  }
  _player.Play(target, list, camera.WorldToPixelMap(), view, false);
}

}  // namespace tulvi::engine
