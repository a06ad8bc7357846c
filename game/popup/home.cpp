/*
 * Lays out a picture, title, sub-title and button in a column and sizes the panel to fit,
 * measuring anew on each pass. Awake caches the rectangles and runs the first pass; Update repeats
 * it while isUpdateRefresh is set. The setters change content without calling ResetPadding.
 */
#include "game/popup/home.h"

#include "engine/ui/rect_transform.h"
#include "game/common/ui_button.h"
#include "game/popup/popup_layout.h"

namespace tulvi::game::popup {

void Home::Awake() {
  _iconRect = PopupLayout::RectOf(titleImage.Get());
  _titleRect = PopupLayout::RectOf(titleText.Get());
  _subTitleRect = PopupLayout::RectOf(subTitleText.Get());
  _buttonRect = PopupLayout::RectOf(confirmButton.Get());
  // Comes last because ResetPadding reads the rectangles cached above.
  ResetPadding();
}

void Home::Update() {
  if (isUpdateRefresh) ResetPadding();
}

void Home::ResetPadding() {
  auto* icon = _iconRect.Get();
  auto* title = _titleRect.Get();
  auto* subTitle = _subTitleRect.Get();
  auto* button = _buttonRect.Get();
  const engine::Vector2 t = PopupLayout::MeasuredSize(title);
  const engine::Vector2 s = PopupLayout::MeasuredSize(subTitle);
  const float iconH = icon ? icon->Size().y : 0;
  const float b = PopupLayout::FitButtonToLabel(button, PopupLayout::RectOf(confirmText.Get()));
  // Width follows the title alone, so a wider sub-title does not widen the panel. Title 300 by 40,
  // icon 100 high, interval 16, sub-title 30 high and b = 80 give 560 by 470.
  const engine::Vector2 panel{t.x + 260, t.y + iconH + 204 + textInterval + s.y + b};
  PopupLayout::SetSize(PopupLayout::RectOf(backgroundImage.Get()), panel);
  PopupLayout::SetY(icon, -67);
  const float titleY = -109 - iconH;
  PopupLayout::SetY(title, titleY);
  // With those numbers titleY is -209 and the sub-title goes to -209 - 40 - 16 = -265.
  PopupLayout::SetY(subTitle, titleY - t.y - textInterval);
  PopupLayout::PlaceButtonAtBottom(button, panel.y, b);
}

void Home::SetTitleText(const std::string& text) {
  if (auto* t = titleText.Get()) t->SetText(text);
}

void Home::SetSubTitleText(const std::string& text) {
  if (auto* t = subTitleText.Get()) t->SetText(text);
}

void Home::SetSprite(engine::SpritePtr sprite) {
  PopupLayout::SetPicture(titleImage.Get(), std::move(sprite), maxIconSize);
}

void Home::AddListenerButton1(PopupCallback callback) {
  AddCompletionListener(confirmButton.Get(), std::move(callback));
}

void Home::SetButton1Text(const std::string& text) {
  if (auto* t = confirmText.Get()) t->SetText(text);
}

void Home::SetExitButton(PopupCallback callback) {
  AddCompletionListener(exitButton.Get(), std::move(callback));
}

}  // namespace tulvi::game::popup
