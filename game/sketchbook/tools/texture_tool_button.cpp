/*
 * Slides and scales a tool button when its selection changes, and repaints its tip when a colour
 * or swatch is reported. Those reports carry a tool index, and a button ignores the ones that do
 * not match its brushIndex. The resting and slid-out positions are measured once, by whichever of
 * Start and ShowSelection runs first, and the slide then runs between these two fixed points.
 */
#include "game/sketchbook/tools/texture_tool_button.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"

namespace tulvi::game::sketchbook {

void TextureToolButton::Start() {
  ToolButton::Start();
  if (useColorBrush && !objColorBrush) {
    engine::Log::Error("Color Brush is Null {0}", GetGameObject()->Name());
    _inert = true;
  }
  Place();
}

void TextureToolButton::Place() {
  auto* rect = GetComponent<engine::RectTransform>();
  // Measuring again in mid-slide would turn a shifted position into the resting one and let the
  // button drift.
  if (!rect || _placed) return;
  _normalPosition = rect->AnchoredPosition();
  // A resting x of 100 with movingValue 24 gives a selected x of 76.
  _selectedPosition = _normalPosition - engine::Vector2(movingValue, 0);
  _placed = true;
}

void TextureToolButton::ShowSelection(bool isSelect) {
  auto* rect = GetComponent<engine::RectTransform>();
  if (!rect) return ToolButton::ShowSelection(isSelect);
  Place();
  // Ends a slide still running, so that a quick change of selection does not leave two tweens
  // moving the same rectangle.
  engine::DOKill(*rect);
  const float scale = isSelect ? SELECTED_SCALE : 1.0f;
  engine::DOScale(*rect, {scale, scale, 1}, animationSpeed).SetEase(engine::EEase::Linear);
  engine::Ref<TextureToolButton> self(this);
  engine::DOAnchorPos(*rect, isSelect ? _selectedPosition : _normalPosition, animationSpeed)
      .SetEase(engine::EEase::Linear)
      .OnComplete([self] {
        // Reads the selection as it stands when the slide ends, not the value this call was given.
        if (TextureToolButton* button = self.Get()) button->EffectScriptEnable(button->IsSelected());
      });
}

void TextureToolButton::GetBrushColor(const engine::Color& color, int index) {
  if (index != brushIndex) return;
  engine::Image* mask = objMask.Get();
  if (color.a == 0) {
    if (!mask) {
      engine::Log::Error("ERROR : Rainbow Mask is NULL, \n{0}", GetGameObject()->Name());
    } else {
      mask->GetGameObject()->SetActive(true);
    }
    if (engine::Image* tip = objColorBrush.Get()) tip->SetColor(engine::Color::White());
    SetRecoverMaterial();
    return;
  }
  if (mask) mask->GetGameObject()->SetActive(false);
  if (engine::Image* tip = objColorBrush.Get()) tip->SetColor({color.r, color.g, color.b, 1});
  SetNormalMaterial();
}

void TextureToolButton::GetBrushTexture(const engine::SpritePtr& swatch, int index) {
  if (index != brushIndex) return;
  if (engine::Image* mask = objMask.Get()) {
    mask->SetSprite(swatch);
    mask->GetGameObject()->SetActive(swatch != nullptr);
  }
}

}  // namespace tulvi::game::sketchbook
