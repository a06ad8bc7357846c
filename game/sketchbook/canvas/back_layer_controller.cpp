#include "game/sketchbook/canvas/back_layer_controller.h"

#include "engine/core/game_object.h"
#include "engine/render/texture_quad_renderer.h"
#include "game/sketchbook/brush/canvas_surface.h"

namespace tulvi::game::sketchbook {

void BackLayerController::Init(CanvasSurface* canvas) {
  _canvas = canvas;
  engine::TextureQuadRenderer* quad = GetComponent<engine::TextureQuadRenderer>();
  if (!quad) quad = GetGameObject()->AddComponent<engine::TextureQuadRenderer>();
  _quad = quad;
  SetNewSize();
}

void BackLayerController::SetNewSize() {
  engine::TextureQuadRenderer* quad = _quad.Get();
  CanvasSurface* canvas = _canvas.Get();
  if (!quad || !canvas) return;
  quad->size = CanvasSurface::Size();
  quad->SetTexture(canvas->GetBackLayer().RenderTexture());
}

void BackLayerController::ShowPaint() {
  engine::TextureQuadRenderer* quad = _quad.Get();
  CanvasSurface* canvas = _canvas.Get();
  if (quad && canvas) quad->SetTexture(canvas->GetBackLayer().RenderTexture());
}

void BackLayerController::LateUpdate() {
  engine::TextureQuadRenderer* quad = _quad.Get();
  CanvasSurface* canvas = _canvas.Get();
  if (!quad || !canvas) return;
  const PreviewLayer& preview = canvas->GetPreviewLayer();
  quad->SetTexture(preview.IsShowing() ? preview.Texture() : canvas->GetBackLayer().RenderTexture());
}

}  // namespace tulvi::game::sketchbook
