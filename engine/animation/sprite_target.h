#pragma once
// SpriteTarget: what a frame animation draws with on its object: its ISpriteTarget component (a
// SpriteRenderer, a UI Image, or any component implementing it: tests, a text's colour).
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"

namespace tulvi::engine {

class Component;
class GameObject;

class SpriteTarget {
 public:
  // The object's ISpriteTarget component of the lowest rank (ISpriteTarget::SpriteTargetRank), the first
  // of equals; an empty target when it has none.
  static SpriteTarget Find(const GameObject& object);

  // The component is still there.
  bool IsValid() const { return static_cast<bool>(_component); }
  void SetSprite(SpritePtr sprite) const;
  SpritePtr GetSprite() const;
  void SetColor(const Color& color) const;
  Color GetColor() const;

 private:
  ISpriteTarget* Target() const;

  Ref<Component> _component;
};

}  // namespace tulvi::engine
