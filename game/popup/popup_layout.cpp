/*
 * Measures rectangles and writes the sizes and positions of panels that wrap their texts. A caller
 * measures its texts first, derives the panel height from them and places the button last, because
 * that step needs both heights. A missing rectangle is tolerated throughout, so a popup lacking
 * one part still lays out the rest.
 */
#include "game/popup/popup_layout.h"

#include <algorithm>

#include "engine/ui/image.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"

namespace tulvi::game::popup {

using engine::RectTransform;
using engine::Vector2;

RectTransform* PopupLayout::RectOf(const engine::Component* component) {
  return component ? dynamic_cast<RectTransform*>(component->GetTransform()) : nullptr;
}

Vector2 PopupLayout::MeasuredSize(RectTransform* rect) {
  if (!rect) return {0, 0};
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
  return rect->Size();
}

// Writes only on a difference, as SetX and SetY do, so a layout repeated every frame leaves a
// settled rectangle untouched.
void PopupLayout::SetSize(RectTransform* rect, Vector2 size) {
  if (rect && rect->SizeDelta() != size) rect->SetSizeDelta(size);
}

void PopupLayout::SetY(RectTransform* rect, float y) {
  if (!rect) return;
  Vector2 p = rect->AnchoredPosition();
  if (p.y != y) rect->SetAnchoredPosition({p.x, y});
}

void PopupLayout::SetX(RectTransform* rect, float x) {
  if (!rect) return;
  Vector2 p = rect->AnchoredPosition();
  if (p.x != x) rect->SetAnchoredPosition({x, p.y});
}

float PopupLayout::FitButtonToLabel(RectTransform* button, RectTransform* label) {
  if (!button) return 0;
  const float height = button->Size().y;
  if (label) SetSize(button, {MeasuredSize(label).x + BUTTON_LABEL_PADDING, height});
  return height;
}

void PopupLayout::SetPicture(engine::Image* picture, engine::SpritePtr sprite, Vector2 maxSize) {
  if (!picture) return;
  const bool hasSprite = sprite != nullptr;
  picture->SetSprite(std::move(sprite));
  if (!hasSprite) return;
  picture->SetNativeSize();
  RectTransform* rect = RectOf(picture);
  if (!rect || maxSize.x <= 0 || maxSize.y <= 0) return;
  const Vector2 size = rect->Size();
  // The 1.0 stops small sprites from being enlarged, and the floor of 1 avoids dividing by zero. A
  // 800x400 sprite in 400x300 gives min(1, 0.5, 0.75) = 0.5, so 400x200.
  const float scale =
      std::min({1.0f, maxSize.x / std::max(size.x, 1.0f), maxSize.y / std::max(size.y, 1.0f)});
  if (scale < 1) SetSize(rect, size * scale);
}

void PopupLayout::PlaceButtonAtBottom(RectTransform* button, float panelHeight, float buttonHeight) {
  // Panel 400 and button 100 give -(200 - 50 - 53) = -97.
  SetY(button, -(panelHeight * 0.5f - buttonHeight * 0.5f - BUTTON_BOTTOM_MARGIN));
}

}  // namespace tulvi::game::popup
