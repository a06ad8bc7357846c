/*
 * Keeps the stickers as child objects of this component's own transform, so the child list is the
 * record of what is on the page. CreateStamp gives each child a sprite, a rising sorting order and
 * a collider fitted to that sprite; RemoveStamp reads the collider and the order back to find the
 * topmost sticker at a point. Stickers reports names and positions, and a name is enough to look
 * the picture up again because each sticker is named after its texture.
 */
#include "game/sketchbook/tools/sticker_layer_controller.h"

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/sketchbook/brush/line_config.h"

namespace tulvi::game::sketchbook {

void StickerLayerController::Start() {
  if (!lineConfig) engine::Log::Error("ERROR : LineConfig is null");
}

engine::GameObject* StickerLayerController::CreateStamp(engine::Vector3 worldPosition) {
  LineConfig* config = lineConfig.Get();
  if (!config) {
    engine::Log::Error("ERROR : LineConfig is null");
    return nullptr;
  }
  auto texture = std::dynamic_pointer_cast<engine::Texture2D>(config->texture);
  if (!texture) {
    engine::Log::Warning("no sticker is chosen");
    return nullptr;
  }
  return CreateStamp(texture, worldPosition);
}

engine::GameObject* StickerLayerController::CreateStamp(const engine::Texture2DPtr& texture,
                                                        engine::Vector3 worldPosition) {
  if (!texture) return nullptr;
  engine::GameObject* sticker = engine::GameObject::Create(texture->name, GetTransform());
  sticker->SetLayer(renderLayer);
  engine::Transform* t = sticker->GetTransform();
  // Only x and y come from the caller; z is the layer's own, so a position with another depth
  // still lands in the layer's plane.
  t->SetPosition({worldPosition.x, worldPosition.y, GetTransform()->Position().z});
  t->SetLocalScale({1, 1, 1});
  auto* renderer = sticker->AddComponent<engine::SpriteRenderer>();
  // One texel per canvas unit, as the paint.
  const engine::Rect rect{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  renderer->SetSprite(engine::Sprite::Create(texture, rect, {0.5f, 0.5f}, 1.0f));
  // Removing stickers does not wind the counter back, so a new sticker's order is higher than that
  // of every sticker placed here before it.
  renderer->SetSortingOrder(_sortingOrder++);
  // The collider takes its size from the sprite, so it is added after SetSprite.
  sticker->AddComponent<engine::BoxCollider2D>()->FitToSprite();
  return sticker;
}

bool StickerLayerController::RemoveStamp(engine::Vector3 worldPosition) {
  engine::Transform* layer = GetTransform();
  engine::GameObject* top = nullptr;
  int topOrder = 0;
  for (int i = 0; i < layer->ChildCount(); ++i) {
    engine::GameObject* sticker = layer->GetChild(i)->GetGameObject();
    auto* collider = sticker->GetComponent<engine::BoxCollider2D>();
    auto* renderer = sticker->GetComponent<engine::SpriteRenderer>();
    if (!collider || !renderer || !collider->OverlapPoint({worldPosition.x, worldPosition.y})) continue;
    // Orders 3, 7 and 5 under the point pick 7; on a tie the later child wins.
    if (!top || renderer->sortingOrder() >= topOrder) {
      top = sticker;
      topOrder = renderer->sortingOrder();
    }
  }
  if (!top) return false;
  engine::Object::Destroy(top);
  return true;
}

void StickerLayerController::RemoveAll() {
  GetTransform()->DestroyChildren();
}

int StickerLayerController::StickerCount() const {
  return GetTransform()->ChildCount();
}

std::vector<CanvasKeeper::Sticker> StickerLayerController::Stickers() const {
  std::vector<CanvasKeeper::Sticker> stickers;
  const engine::Transform* layer = GetTransform();
  for (int i = 0; i < layer->ChildCount(); ++i) {
    const engine::Transform* t = layer->GetChild(i);
    const engine::Vector3 p = t->Position();
    stickers.push_back({t->GetGameObject()->Name(), {p.x, p.y}});
  }
  return stickers;
}

}  // namespace tulvi::game::sketchbook
