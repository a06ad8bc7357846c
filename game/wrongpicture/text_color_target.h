#pragma once
// TextColorTarget: lets frame animations fade a text label (the count-down's numbers), as they fade
// sprites and images: the animated colour is the label's colour; sprites are ignored.
#include "engine/core/component.h"
#include "engine/animation/sprite_target.h"

namespace tulvi::game::wrongpicture {

class TextColorTarget : public engine::Component, public engine::ISpriteTarget {
 public:
  void SetAnimatedSprite(engine::SpritePtr sprite) override;
  engine::SpritePtr AnimatedSprite() const override { return nullptr; }
  void SetAnimatedColor(const engine::Color& color) override;
  engine::Color AnimatedColor() const override;
};

}  // namespace tulvi::game::wrongpicture
