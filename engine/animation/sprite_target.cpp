#include "engine/animation/sprite_target.h"

#include "engine/core/game_object.h"

namespace tulvi::engine {

SpriteTarget SpriteTarget::Find(const GameObject& object) {
  SpriteTarget t;
  const ISpriteTarget* best = nullptr;
  for (int i = 0; i < object.ComponentCount(); ++i) {
    Component* c = object.GetComponentAt(i);
    auto* target = dynamic_cast<ISpriteTarget*>(c);
    if (target && (!best || target->SpriteTargetRank() < best->SpriteTargetRank())) {
      best = target;
      t._component = c;
    }
  }
  return t;
}

ISpriteTarget* SpriteTarget::Target() const {
  return dynamic_cast<ISpriteTarget*>(_component.Get());
}

void SpriteTarget::SetSprite(SpritePtr sprite) const {
  if (ISpriteTarget* t = Target()) t->SetAnimatedSprite(std::move(sprite));
}

SpritePtr SpriteTarget::GetSprite() const {
  ISpriteTarget* t = Target();
  return t ? t->AnimatedSprite() : nullptr;
}

void SpriteTarget::SetColor(const Color& color) const {
  if (ISpriteTarget* t = Target()) t->SetAnimatedColor(color);
}

Color SpriteTarget::GetColor() const {
  ISpriteTarget* t = Target();
  return t ? t->AnimatedColor() : Color::White();
}

}  // namespace tulvi::engine
