/*
 * Picks the mask for a renderer by climbing its ancestors to a scope object, then taking the first
 * usable mask found beneath that scope.
 */
#include "engine/render/sprite_mask.h"

#include "engine/core/game_object.h"
#include "engine/render/renderer.h"
#include "engine/render/sorting_group.h"

namespace tulvi::engine {

SpriteMask* SpriteMask::FindFor(const Renderer& renderer) {
  Transform* self = renderer.GetTransform();
  Transform* scope = nullptr;
  for (Transform* t = self; t && !scope; t = t->Parent()) {
    auto* group = t->GetGameObject()->GetComponent<SortingGroup>();
    if (group && group->Enabled()) scope = t;
  }
  // A root object without a group has no parent to search from, so it becomes its own scope.
  if (!scope) scope = self->Parent() ? self->Parent() : self;
  for (SpriteMask* mask : scope->GetComponentsInChildren<SpriteMask>())
    if (mask->Enabled() && !mask->IsDestroyed() && mask->_sprite) return mask;
  return nullptr;
}

}  // namespace tulvi::engine
