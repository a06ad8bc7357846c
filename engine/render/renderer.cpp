/*
 * Answers two questions for the draw pass: layer visibility against a camera's mask, and world z
 * as depth.
 */
#include "engine/render/renderer.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"

namespace tulvi::engine {

bool Renderer::IsVisibleTo(const Camera& camera) const {
  return camera.CullsIn(GetGameObject()->Layer());
}

float Renderer::SortDepth() const {
  return GetTransform()->Position().z;
}

}  // namespace tulvi::engine
