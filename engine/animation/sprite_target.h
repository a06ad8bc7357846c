#pragma once
// SpriteTarget: what a frame animation draws with on its object: the picture and colour of a
// SpriteRenderer, a UI Image, or any component implementing ISpriteTarget (tests, custom renderers).
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"

namespace tulvi::engine {

class Component;
class GameObject;

class ISpriteTarget {
 public:
  virtual ~ISpriteTarget() = default;
  virtual void SetAnimatedSprite(SpritePtr sprite) = 0;
  virtual SpritePtr AnimatedSprite() const = 0;
  virtual void SetAnimatedColor(const Color& color) = 0;
  virtual Color AnimatedColor() const = 0;
};

class SpriteTarget {
 public:
  // The first ISpriteTarget component of the object, else its SpriteRenderer, else its Image; an empty
  // target when it has none.
  static SpriteTarget Find(const GameObject& object);

  // The component is still there.
  bool IsValid() const { return static_cast<bool>(_component); }
  void SetSprite(SpritePtr sprite) const;
  SpritePtr GetSprite() const;
  void SetColor(const Color& color) const;
  Color GetColor() const;

 private:
  enum class EKind { None, Custom, SpriteRenderer, Image };
  Ref<Component> _component;
  EKind _kind = EKind::None;
};

}  // namespace tulvi::engine
