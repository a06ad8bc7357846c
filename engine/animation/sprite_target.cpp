/*
 * Lets an animation read and write a picture and colour without knowing which component holds
 * them. Find chooses the component once and records its kind beside it. Each accessor then
 * resolves the Ref and switches on that kind to pick the cast, so the two fields must always
 * agree.
 */
#include "engine/animation/sprite_target.h"

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"

namespace tulvi::engine {

SpriteTarget SpriteTarget::Find(const GameObject& object) {
  SpriteTarget t;
  for (int i = 0; i < object.ComponentCount(); ++i) {
    Component* c = object.GetComponentAt(i);
    if (dynamic_cast<ISpriteTarget*>(c)) {
      // Kept as a Component so one Ref serves all three kinds; the interface is cast back at each
      // use.
      t._component = c;
      t._kind = EKind::Custom;
      return t;
    }
  }
  if (auto* renderer = object.GetComponent<SpriteRenderer>()) {
    t._component = renderer;
    t._kind = EKind::SpriteRenderer;
  } else if (auto* image = object.GetComponent<Image>()) {
    t._component = image;
    t._kind = EKind::Image;
  }
  return t;
}

void SpriteTarget::SetSprite(SpritePtr sprite) const {
  Component* c = _component.Get();
  if (!c) return;
  switch (_kind) {
    case EKind::Custom:
      // ISpriteTarget does not derive from Component, so this sideways cast must be dynamic; the
      // other kinds can use static_cast because Find established their type.
      dynamic_cast<ISpriteTarget*>(c)->SetAnimatedSprite(std::move(sprite));
      break;
    case EKind::SpriteRenderer:
      static_cast<SpriteRenderer*>(c)->SetSprite(std::move(sprite));
      break;
    case EKind::Image:
      static_cast<Image*>(c)->SetSprite(std::move(sprite));
      break;
    // Find sets kind and component together, so a None target has an empty Ref and already
    // returned above.
    case EKind::None:
      break;
  }
}

SpritePtr SpriteTarget::GetSprite() const {
  Component* c = _component.Get();
  if (!c) return nullptr;
  switch (_kind) {
    case EKind::Custom:
      return dynamic_cast<ISpriteTarget*>(c)->AnimatedSprite();
    case EKind::SpriteRenderer:
      return static_cast<SpriteRenderer*>(c)->sprite();
    case EKind::Image:
      return static_cast<Image*>(c)->GetSprite();
    case EKind::None:
      break;
  }
  return nullptr;
}

void SpriteTarget::SetColor(const Color& color) const {
  Component* c = _component.Get();
  if (!c) return;
  switch (_kind) {
    case EKind::Custom:
      dynamic_cast<ISpriteTarget*>(c)->SetAnimatedColor(color);
      break;
    case EKind::SpriteRenderer:
      static_cast<SpriteRenderer*>(c)->SetColor(color);
      break;
    case EKind::Image:
      static_cast<Image*>(c)->SetColor(color);
      break;
    case EKind::None:
      break;
  }
}

Color SpriteTarget::GetColor() const {
  Component* c = _component.Get();
  // White is also a possible real colour; IsValid tells the two cases apart.
  if (!c) return Color::White();
  switch (_kind) {
    case EKind::Custom:
      return dynamic_cast<ISpriteTarget*>(c)->AnimatedColor();
    case EKind::SpriteRenderer:
      return static_cast<SpriteRenderer*>(c)->color();
    case EKind::Image:
      return static_cast<Image*>(c)->GetColor();
    case EKind::None:
      break;
  }
  return Color::White();
}

}  // namespace tulvi::engine
