/*
 * Builds a scene object from a picture template: a root with a sorting group and one sprite child
 * per entry in layers. The position in that list alone decides what covers what, since the
 * children take sorting orders 0, 1, 2 and so on.
 */
#include "game/wrongpicture/layered_picture.h"

#include "engine/core/game_object.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite_renderer.h"

namespace tulvi::game::wrongpicture {

namespace {
constexpr const char* PICTURE_SORTING_LAYER = "Default";
}

engine::GameObject* LayeredPicture::Instantiate(engine::Transform* parent, engine::Vector3 position) const {
  engine::GameObject* root = engine::GameObject::Create(name.empty() ? "Picture" : name, parent);
  root->GetTransform()->SetPosition(position);
  root->AddComponent<engine::SortingGroup>()->SetSortingLayerName(PICTURE_SORTING_LAYER);
  int order = 0;
  for (const Layer& layer : layers) {
    engine::GameObject* go = engine::GameObject::Create(layer.name, root->GetTransform());
    // Local to the root, so the layers move with it; z stays 0 because depth comes from the
    // sorting order.
    go->GetTransform()->SetLocalPosition({layer.position.x, layer.position.y, 0});
    auto* renderer = go->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(layer.sprite);
    renderer->SetSortingLayerName(PICTURE_SORTING_LAYER);
    renderer->SetSortingOrder(order++);
  }
  return root;
}

}  // namespace tulvi::game::wrongpicture
