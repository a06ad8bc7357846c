/*
 * Picks the texture the canvas plane shows and hands it to the mesh renderer through a property
 * block. Init has to come first, since the other calls do nothing until the plane and the canvas
 * are set.
 */
#include "game/sketchbook/canvas/back_layer_controller.h"

#include "engine/core/game_object.h"
#include "engine/render/material_property_block.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "game/sketchbook/brush/canvas_surface.h"
#include "game/sketchbook/brush/render/mesh_util.h"

namespace tulvi::game::sketchbook {

void BackLayerController::Init(CanvasSurface* canvas) {
  _canvas = canvas;
  engine::MeshRenderer* plane = GetComponent<engine::MeshRenderer>();
  if (!plane) plane = GetGameObject()->AddComponent<engine::MeshRenderer>();
  _plane = plane;
  SetNewSize();
}

void BackLayerController::SetNewSize() {
  engine::MeshRenderer* plane = _plane.Get();
  CanvasSurface* canvas = _canvas.Get();
  if (!plane || !canvas) return;
  plane->SetMesh(MeshUtil::CreatePlaneMesh(CanvasSurface::Size()));
  ShowPaint();
}

// LateUpdate comes through here every frame, so a texture that is already shown leaves the
// renderer untouched.
void BackLayerController::Show(const std::shared_ptr<engine::Texture>& texture) {
  engine::MeshRenderer* plane = _plane.Get();
  if (!plane) return;
  static const int MAIN_TEX = engine::Shader::PropertyToID("_MainTex");
  engine::MaterialPropertyBlock block;
  // The renderer's present block is read first, so its other properties stay as they were.
  plane->GetPropertyBlock(block);
  if (const engine::TextureProperty* shown = block.FindTexture(MAIN_TEX); shown && shown->texture == texture)
    return;
  block.SetTexture(MAIN_TEX, texture);
  plane->SetPropertyBlock(block);
}

// Lasts only until the next LateUpdate, which chooses the preview again if one is still showing.
void BackLayerController::ShowPaint() {
  if (CanvasSurface* canvas = _canvas.Get()) Show(canvas->GetBackLayer().RenderTexture());
}

void BackLayerController::LateUpdate() {
  CanvasSurface* canvas = _canvas.Get();
  if (!canvas) return;
  const PreviewLayer& preview = canvas->GetPreviewLayer();
  Show(preview.IsShowing() ? preview.Texture() : canvas->GetBackLayer().RenderTexture());
}

}  // namespace tulvi::game::sketchbook
