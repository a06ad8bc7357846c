/*
 * Sizes and wires a popup with one message and one button. Layout runs on Awake and again in
 * Update while isUpdateRefresh is set, so later text changes are picked up then.
 */
#include "game/popup/simple_one_button.h"

#include "engine/ui/rect_transform.h"
#include "game/common/ui_button.h"
#include "game/popup/popup_layout.h"

namespace tulvi::game::popup {

void SimpleOneButton::Awake() {
  ResetPadding();
}

void SimpleOneButton::Update() {
  if (isUpdateRefresh) ResetPadding();
}

void SimpleOneButton::ResetPadding() {
  auto* title = PopupLayout::RectOf(titleText.Get());
  auto* button = PopupLayout::RectOf(confirmButton.Get());
  const engine::Vector2 t = PopupLayout::MeasuredSize(title);
  // The button is fitted first because its height b is part of the panel's height. A 500 x 80
  // title with b = 90 gives a 760 x 332 panel.
  const float b = PopupLayout::FitButtonToLabel(button, PopupLayout::RectOf(confirmText.Get()));
  const engine::Vector2 panel{t.x + 260, t.y + b + 162};
  PopupLayout::SetSize(PopupLayout::RectOf(backgroundImage.Get()), panel);
  PopupLayout::SetY(title, -67);
  // Needs the final panel height, so it comes after the panel size.
  PopupLayout::PlaceButtonAtBottom(button, panel.y, b);
}

void SimpleOneButton::SetTitleText(const std::string& text) {
  if (auto* t = titleText.Get()) t->SetText(text);
}

void SimpleOneButton::AddListenerButton1(PopupCallback callback) {
  AddCompletionListener(confirmButton.Get(), std::move(callback));
}

void SimpleOneButton::SetButton1Text(const std::string& text) {
  if (auto* t = confirmText.Get()) t->SetText(text);
}

void SimpleOneButton::SetExitButton(PopupCallback callback) {
  AddCompletionListener(exitButton.Get(), std::move(callback));
}

}  // namespace tulvi::game::popup
