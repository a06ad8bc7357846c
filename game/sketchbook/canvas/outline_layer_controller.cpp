/*
 * Puts the outline texture on a plane that the first Init builds and later calls reuse.
 */
#include "game/sketchbook/canvas/outline_layer_controller.h"

#include "engine/core/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "game/sketchbook/brush/canvas_surface.h"
#include "game/sketchbook/brush/render/mesh_util.h"

namespace tulvi::game::sketchbook {

void OutlineLayerController::Init(engine::TexturePtr outline) {
  engine::MeshRenderer* plane = _plane.Get();
  // The renderer doesn't exist before the first Init, so a caller that sets its sorting order has
  // to do so afterwards.
  if (!plane) {
    _plane = plane = GetGameObject()->AddComponent<engine::MeshRenderer>();
    plane->SetMesh(MeshUtil::CreatePlaneMesh(CanvasSurface::Size()));
  }
  static const int MAIN_TEX = engine::Shader::PropertyToID("_MainTex");
  engine::MaterialPropertyBlock block;
  block.SetTexture(MAIN_TEX, std::move(outline));
  plane->SetPropertyBlock(block);
}

}  // namespace tulvi::game::sketchbook
