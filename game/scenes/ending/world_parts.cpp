/*
 * Two small factories that create a named object under a parent: one also attaches and fills a
 * sprite renderer, the other only places the object.
 */
#include "game/scenes/ending/world_parts.h"

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"

namespace tulvi::game::scenes {

// Sets no position, so a caller that wants one moves the returned renderer's object afterwards.
engine::SpriteRenderer* WorldSprite(const std::string& name, engine::Transform* parent, engine::SpritePtr sprite,
                                    const char* layer, int order) {
  auto* renderer = engine::GameObject::Create(name, parent)->AddComponent<engine::SpriteRenderer>();
  renderer->SetSprite(std::move(sprite));
  renderer->SetSortingLayerName(layer);
  renderer->SetSortingOrder(order);
  return renderer;
}

engine::GameObject* Marker(const std::string& name, engine::Transform* parent, engine::Vector3 localPosition) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  go->GetTransform()->SetLocalPosition(localPosition);
  return go;
}

}  // namespace tulvi::game::scenes
