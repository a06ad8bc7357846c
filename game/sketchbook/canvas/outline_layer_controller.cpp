#include "game/sketchbook/canvas/outline_layer_controller.h"

#include "engine/core/game_object.h"
#include "engine/render/texture_quad_renderer.h"
#include "game/sketchbook/brush/canvas_surface.h"

namespace tulvi::game::sketchbook {

void OutlineLayerController::Init(engine::TexturePtr outline) {
  engine::TextureQuadRenderer* quad = _quad.Get();
  if (!quad) _quad = quad = GetGameObject()->AddComponent<engine::TextureQuadRenderer>();
  quad->size = CanvasSurface::Size();
  quad->SetTexture(std::move(outline));
}

}  // namespace tulvi::game::sketchbook
