/*
 * Sizes a panel around an icon, a message and a button, and stacks them from the top by measured
 * heights. Awake stores the rectangles without laying anything out; ResetPadding works on them
 * from Update while isUpdateRefresh is set.
 */
#include "game/popup/exception.h"

#include "engine/ui/rect_transform.h"
#include "game/common/ui_button.h"
#include "game/popup/popup_layout.h"

namespace tulvi::game::popup {

void Exception::Awake() {
  _iconRect = PopupLayout::RectOf(titleImage.Get());
  _titleRect = PopupLayout::RectOf(titleText.Get());
  _buttonRect = PopupLayout::RectOf(confirmButton.Get());
}

// Laid out from the first frame on (the rectangles are taken when created).
void Exception::Update() {
  if (isUpdateRefresh) ResetPadding();
}

void Exception::ResetPadding() {
  auto* icon = _iconRect.Get();
  auto* title = _titleRect.Get();
  auto* button = _buttonRect.Get();
  const engine::Vector2 t = PopupLayout::MeasuredSize(title);
  const float iconH = icon ? icon->Size().y : 0;
  // Fitted first, since b feeds both the panel height and the button's place.
  const float b = PopupLayout::FitButtonToLabel(button, PopupLayout::RectOf(confirmText.Get()));
  // A 300 by 40 title with a 100 high icon and b = 80 gives a panel of 560 by 424.
  const engine::Vector2 panel{t.x + 260, t.y + iconH + 204 + b};
  PopupLayout::SetSize(PopupLayout::RectOf(backgroundImage.Get()), panel);
  PopupLayout::SetY(icon, -67);
  // 109 is the icon's 67 plus a gap of 42; with a 100 high icon the title goes to -209.
  PopupLayout::SetY(title, -109 - iconH);
  PopupLayout::PlaceButtonAtBottom(button, panel.y, b);
}

void Exception::SetTitleText(const std::string& text) {
  if (auto* t = titleText.Get()) t->SetText(text);
}

void Exception::SetSprite(engine::SpritePtr sprite) {
  PopupLayout::SetPicture(titleImage.Get(), std::move(sprite), maxIconSize);
}

void Exception::AddListenerButton1(PopupCallback callback) {
  AddCompletionListener(confirmButton.Get(), std::move(callback));
}

void Exception::SetButton1Text(const std::string& text) {
  if (auto* t = confirmText.Get()) t->SetText(text);
}

void Exception::SetExitButton(PopupCallback callback) {
  AddCompletionListener(exitButton.Get(), std::move(callback));
}

}  // namespace tulvi::game::popup
