/*
 * Finds the SpriteRenderer on the component's object and passes on its rectangle, after checking
 * that a sprite is set.
 */
#include "engine/physics2d/sprite_outline.h"

#include "engine/core/component.h"
#include "engine/render/sprite_renderer.h"

namespace tulvi::engine {

std::optional<Rect> SpriteOutline::LocalRect(const Component& onObject) {
  auto* renderer = onObject.GetComponent<SpriteRenderer>();
  if (!renderer || !renderer->sprite()) return std::nullopt;
  return renderer->LocalRect();
}

}  // namespace tulvi::engine
