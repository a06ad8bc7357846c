/*
 * Sizes the button to its label, then places it relative to the picture's height.
 */
#include "game/popup/picture_layout.h"

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/popup/popup_layout.h"

namespace tulvi::game::popup {

void PictureLayout::Apply(engine::Image* picture, engine::RectTransform* button, engine::Text* label) {
  const float pictureH = picture ? PopupLayout::RectOf(picture)->Size().y : 0;
  const float b = PopupLayout::FitButtonToLabel(button, PopupLayout::RectOf(label));
  // A button measure of 100 and a picture 600 high give -(50 + 300 - 20) = -330.
  PopupLayout::SetY(button, -(b * 0.5f + pictureH * 0.5f - 20));
}

}  // namespace tulvi::game::popup
