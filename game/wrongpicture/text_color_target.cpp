/*
 * Passes an animated colour on to the text label of the same object and reads it back, giving
 * white when there is no label.
 */
#include "game/wrongpicture/text_color_target.h"

#include "engine/ui/text.h"

namespace tulvi::game::wrongpicture {

void TextColorTarget::SetAnimatedSprite(engine::SpritePtr /*sprite*/) {}

void TextColorTarget::SetAnimatedColor(const engine::Color& color) {
  if (auto* text = GetComponent<engine::Text>()) text->SetColor(color);
}

engine::Color TextColorTarget::AnimatedColor() const {
  const auto* text = GetComponent<engine::Text>();
  return text ? text->GetColor() : engine::Color::White();
}

}  // namespace tulvi::game::wrongpicture
